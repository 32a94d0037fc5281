#pragma once

#include <cstdio>
#include <optional>

// The two options every GNU program has. The program takes no others: any other argument is
// ignored, as are those after "--".
//
// Returns the exit status when an argument was --help or --version (its text written to out),
// and nothing when the program should start.
std::optional<int> HandleInfoOptions(int argc, const char* const* argv, std::FILE* out);
