// The program's folder and files in the browser: the folder is the page's (its address up to
// the last '/'), and a file is fetched from its address, the program waiting for it. A file
// is one that the server answers with 200; anything else is no file at all.

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/executable_dir.h"
#include "platform/file_bytes.h"

namespace platform {

namespace {

// A fetch larger than this is refused unread: no picture of the program's comes near it.
constexpr double kLargestFetch = 256.0 * 1024 * 1024;

// The bytes at an address, in memory of the program's (malloc'd; *size set), or null.
EM_ASYNC_JS(uint8_t*, FetchBytes, (const char* address, double largest, double* size), {
  try {
    const response = await fetch(UTF8ToString(address), {cache : "no-cache"});
    if (response.status != 200) return 0;
    const declared = Number(response.headers.get("Content-Length"));
    if (declared > largest) return 0;
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length > largest) return 0;
    const at = _malloc(Math.max(1, bytes.length));
    if (!at) return 0;
    HEAPU8.set(bytes, at);
    HEAPF64[size >> 3] = bytes.length;
    return at;
  } catch (e) {
    return 0;
  }
});

}  // namespace

extern "C" char* tellumbra_page_folder(void);  // web_page.js

std::string ExecutableDir() {
  char* folder = tellumbra_page_folder();
  std::string out = folder ? folder : "";
  std::free(folder);
  return out;
}

std::optional<RegularFile> RegularFile::Open(const std::string& path) {
  double size = 0;
  uint8_t* bytes = FetchBytes(path.c_str(), kLargestFetch, &size);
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
