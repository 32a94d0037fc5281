#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image {

// The bytes of a file, or nothing when it cannot be opened or is not a regular file.
// Refuses files larger than max_bytes instead of reading them.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t max_bytes);

}  // namespace image
