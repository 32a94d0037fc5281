#include "platform/file_bytes.h"

namespace platform {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t max_bytes) {
  const auto file = RegularFile::Open(path, max_bytes);
  if (!file) return std::nullopt;
  return file->ReadPrefix(static_cast<size_t>(file->size()));
}

}  // namespace platform
