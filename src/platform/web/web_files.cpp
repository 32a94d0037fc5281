// The program's folder and files in the browser: the folder is the page's (its address up to
// the last '/'), and a file is fetched from its address (TellumbraPage.fetchFile, which may
// have begun to fetch it before the program asked), the program waiting for it. A file is one
// that the server answers with 200; anything else is no file at all.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/executable_dir.h"
#include "platform/file_bytes.h"

namespace platform {

// web_page.js
extern "C" char* tellumbra_page_folder(void);
// The bytes at an address, in memory of the program's (malloc'd; *size set), or null; null too
// for more than `largest` bytes, of which no more are fetched.
extern "C" uint8_t* tellumbra_fetch_file(const char* address, double largest, double* size);

std::string ExecutableDir() {
  char* folder = tellumbra_page_folder();
  std::string out = folder ? folder : "";
  std::free(folder);
  return out;
}

std::optional<RegularFile> RegularFile::Open(const std::string& path, uint64_t largest) {
  double size = 0;
  uint8_t* bytes = tellumbra_fetch_file(path.c_str(), static_cast<double>(largest), &size);
  if (!bytes) return std::nullopt;
  return RegularFile(reinterpret_cast<intptr_t>(bytes), static_cast<uint64_t>(size));
}

RegularFile::~RegularFile() {
  if (handle_ != -1) std::free(reinterpret_cast<void*>(handle_));
}

RegularFile::RegularFile(RegularFile&& other) noexcept : handle_(other.handle_), size_(other.size_) {
  other.handle_ = -1;
}

std::optional<std::vector<uint8_t>> RegularFile::ReadPrefix(size_t n) const {
  const auto* bytes = reinterpret_cast<const uint8_t*>(handle_);
  return std::vector<uint8_t>(bytes, bytes + std::min<uint64_t>(n, size_));
}

}  // namespace platform
