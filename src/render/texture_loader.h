#pragma once

#include <stdexcept>
#include <string>

#include "render/ogl_module.h"
#include "render/picture_limits.h"

// A picture whose buffer size does not fit a signed 32-bit integer. Fatal: the program
// reports it and ends.
class SizeOverflowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr const char* kLoadErrorPrefix = "Fehler beim Laden:";

// Reads one bitmap file into gl.BitmapHandle, gl.BitmapHeader and gl.PixelBytes, as 24-bit
// blue-green-red rows from the bottom up, each padded to 4 bytes. On failure shows
// "Fehler beim Laden:" + path, leaves the header and the rows as they were, and returns false.
// It fails, before reading the pixels, for anything but a regular file, and for a picture
// with a side longer than gl.MaxTextureSize or a buffer larger than kMaxPixelBufferBytes.
// Throws SizeOverflowError before allocating when the buffer's size overflows.
VbBool LoadBitmapFile(OGLModule& gl, platform::ErrorBox& messages, const std::string& path);

// Reads the five pictures and gives each to both contexts under its slot; generates the detail
// context's names after the first picture. A picture that either context refuses counts as
// one that could not be read, with its message. False when the first picture cannot be read;
// a later one that cannot be read leaves its slot without an image in both views.
bool LoadTextures(OGLModule& gl, platform::ErrorBox& messages, const std::string& exe_dir);
