#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

std::optional<RegularFile> RegularFile::Open(const std::string& path, uint64_t largest) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > largest) {
    ::close(fd);
    return std::nullopt;
  }
  return RegularFile(static_cast<intptr_t>(fd), static_cast<uint64_t>(st.st_size));
}

RegularFile::~RegularFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

RegularFile::RegularFile(RegularFile&& other) noexcept : handle_(other.handle_), size_(other.size_) {
  other.handle_ = -1;
}

std::optional<std::vector<uint8_t>> RegularFile::ReadPrefix(size_t n) const {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(n, size_)));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;  // an error, or the file shrank under us
    done += static_cast<size_t>(got);
  }
  return bytes;
}

}  // namespace platform
