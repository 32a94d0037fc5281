// Reading files on Windows: Unicode paths, and only regular disk files, checked before anything
// is read, so that a pipe, a device or a folder never makes the program wait.

#include "platform/file_bytes.h"

#include <algorithm>

#include "platform/win32/win32_api.h"

namespace platform {

namespace {

HANDLE HandleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::optional<RegularFile> RegularFile::Open(const std::string& path, uint64_t largest) {
  // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS: it fails here.
  const HANDLE h = CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size{};
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size) || size.QuadPart < 0 ||
      static_cast<uint64_t>(size.QuadPart) > largest) {
    CloseHandle(h);
    return std::nullopt;
  }
  return RegularFile(reinterpret_cast<intptr_t>(h), static_cast<uint64_t>(size.QuadPart));
}

RegularFile::~RegularFile() {
  if (handle_ != -1) CloseHandle(HandleOf(handle_));
}

RegularFile::RegularFile(RegularFile&& other) noexcept : handle_(other.handle_), size_(other.size_) {
  other.handle_ = -1;
}

std::optional<std::vector<uint8_t>> RegularFile::ReadPrefix(size_t n) const {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(n, size_)));
  size_t done = 0;
  while (done < bytes.size()) {
    // Read at the offset, as pread does: the handle's own position is not used.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(done & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(done) >> 32);
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(HandleOf(handle_), bytes.data() + done, want, &got, &at) || got == 0) {
      return std::nullopt;  // an error, or the file shrank under us
    }
    done += got;
  }
  return bytes;
}

}  // namespace platform
