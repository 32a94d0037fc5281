#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A regular file opened for reading. Opening never blocks: a FIFO, a device, a socket or a
// folder is refused before anything is read from it, and so is a file larger than `largest`
// bytes (where a file's bytes are fetched to open it, as in the browser, no more than that is
// fetched). Paths are UTF-8.
class RegularFile {
 public:
  static std::optional<RegularFile> Open(const std::string& path, uint64_t largest);
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&&) = delete;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  uint64_t size() const { return size_; }
  // The first n bytes (all of them when the file is shorter); nothing when reading fails or
  // the file turns out shorter than it was.
  std::optional<std::vector<uint8_t>> ReadPrefix(size_t n) const;

 private:
  RegularFile(intptr_t handle, uint64_t size) : handle_(handle), size_(size) {}
  intptr_t handle_ = -1;  // the system's descriptor or handle; -1 when there is none
  uint64_t size_ = 0;
};

// The bytes of a regular file, or nothing when it cannot be opened, is not a regular file, or
// is larger than max_bytes (it is then not read).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t max_bytes);

}  // namespace platform
