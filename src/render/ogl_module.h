#pragma once

#include "platform/gl_api.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bodies.h"
#include "core/vb_bool.h"
#include "image/bmp_decoder.h"
#include "platform/gl_surface.h"
#include "platform/error_box.h"

// Texture slots: the same index means the same picture in both views. Each body's surface has
// the slot of its object code. Slots 2, 3 and 6 get a name but never an image, so what is
// drawn with them comes out untextured.
enum TextureSlot : int {
  kSlotFlare = 0,
  kSlotSun = kObjectSun,
  kSlotMercury = kObjectMercury,
  kSlotVenus = kObjectVenus,
  kSlotEarth = kObjectEarth,
  kSlotMoon = kObjectMoon,
  kSlotEarthShell = 6,
  kSlotGlow = 7,
  kTextureSlots = 8,
};

// The fields of a bitmap description that the loader fills and the upload reads.
struct BitmapInfoHeader {
  uint32_t biSize = 0;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 0;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
};

// The shared rendering handles of both views, and the loader's state for the file in hand.
struct OGLModule {
  platform::GlSurface* MainDC = nullptr;  // the main view's surface, its pane's
  platform::GlSurface* DetailDC = nullptr;
  platform::RenderContext MainContext;
  platform::RenderContext DetailContext;
  GLuint MainTextureNames[kTextureSlots] = {};
  GLuint DetailTextureNames[kTextureSlots] = {};
  GLUquadric* SphereQuadric = nullptr;  // belongs to no context; never deleted
  // The longest texture side both contexts take; 0 until they are set up (no limit known).
  GLint MaxTextureSize = 0;

  GLfloat GreyLight[4] = {};
  GLfloat WhiteLight[4] = {};
  GLfloat Light0Position[4] = {};
  GLfloat Light1Position[4] = {};
  GLfloat Light2Position[4] = {};

  // One file at a time: the parsed bitmap and its 24-bit rows, gone once uploaded.
  std::optional<image::BmpImage> BitmapHandle;
  BitmapInfoHeader BitmapHeader;
  std::vector<uint8_t> PixelBytes;
};

// The files read at start-up, in order, with their slots.
struct TextureFile {
  const char* name;
  TextureSlot slot;
};
constexpr TextureFile kTextureFiles[] = {
    {"Flare.bmp", kSlotFlare}, {"sonne.bmp", kSlotSun},   {"erde.bmp", kSlotEarth},
    {"mond.bmp", kSlotMoon},   {"schein.bmp", kSlotGlow},
};
// With the system's own separators, as its messages show paths.
#if defined(_WIN32)
constexpr const char* kDataFolder = "\\tellumbra_data\\";
#else
constexpr const char* kDataFolder = "/tellumbra_data/";
#endif

constexpr const char* kOpenGlFailedMessage = "OpenGL Initialization Failed!";

// Sets up both views: one pixel format, one unshared context each with its drawing state and
// lights, the sphere object, eight texture names per context and the five pictures read from
// exe_dir + kDataFolder. True when all of that was done; false, after its message, when
// there is no pixel format, a surface or context cannot be made or made current, or the first
// picture cannot be read. Leaves the detail context
// current on success.
VbBool InitOpenGL(OGLModule& gl, platform::ErrorBox& messages, const std::string& exe_dir);

// Deletes both views' rendering contexts, if they exist; their textures go with them.
void DeleteViewContexts(OGLModule& gl);
