// InitOpenGL on real Mesa: the pixel format, both contexts' state and lights, and the textures.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bmp_builder.h"
#include "gl_fixture.h"
#include "render/texture_loader.h"
#include "image/bmp_decoder.h"
#include "platform/file_bytes.h"

// After gtest: Xlib defines None, which gtest uses as a name.
#include <GL/glx.h>

namespace fs = std::filesystem;

namespace {

TEST_F(GlViewsTest, SetsUpBothViewsAndLeavesTheDetailContextCurrent) {
  ASSERT_TRUE(SetUpViews());
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_NE(gl.MainContext, nullptr);
  ASSERT_NE(gl.DetailContext, nullptr);
  EXPECT_NE(gl.SphereQuadric, nullptr);
  EXPECT_EQ(glXGetCurrentContext(), static_cast<platform::x11::GlxContext*>(gl.DetailContext.get())->get());
}

TEST_F(GlViewsTest, BothViewsShareOneFormatWithoutAlpha) {
  ASSERT_TRUE(SetUpViews());
  EXPECT_EQ(main_surface.Format(), detail_surface.Format());
  // As each context sees its surface.
  for (const bool main : {true, false}) {
    main ? UseMain() : UseDetail();
    GLint red = 0, green = 0, blue = 0, alpha = -1, depth = 0;
    GLboolean double_buffer = GL_FALSE;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetBooleanv(GL_DOUBLEBUFFER, &double_buffer);
    EXPECT_TRUE(double_buffer) << main;
    EXPECT_EQ(alpha, 0) << main;  // so that GL_DST_ALPHA reads 1.0
    EXPECT_GE(depth, 16) << main;
    EXPECT_EQ(red + green + blue, 24) << main;
  }
}

TEST_F(GlViewsTest, ResizedDetailSurfaceKeepsItsContextAndDrawsAtTheNewSize) {
  ASSERT_TRUE(SetUpViews());
  ASSERT_TRUE(detail_surface.Resize(kDetailW * 2, kDetailH * 2));
  UseDetail();
  EXPECT_EQ(glXGetCurrentContext(), static_cast<platform::x11::GlxContext*>(gl.DetailContext.get())->get());
  EXPECT_TRUE(glIsTexture(gl.DetailTextureNames[kSlotSun])) << "the context's textures are still there";
  glViewport(0, 0, kDetailW * 2, kDetailH * 2);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const Pixel corner = ReadPixel(kDetailW * 2 - 1, kDetailH * 2 - 1);
  EXPECT_EQ(corner.r, 255);
  EXPECT_EQ(corner.g, 0);
  unsigned int width = 0;
  glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &width);
  EXPECT_EQ(width, static_cast<unsigned>(kDetailW * 2));
}

TEST_F(GlViewsTest, EachContextHasItsOwnLights) {
  ASSERT_TRUE(SetUpViews());
  UseMain();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
  GLfloat p[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, p);
  EXPECT_EQ((std::vector<GLfloat>(p, p + 4)), (std::vector<GLfloat>{0, 5, -40, 1}));
  glGetLightfv(GL_LIGHT1, GL_POSITION, p);
  EXPECT_EQ((std::vector<GLfloat>(p, p + 4)), (std::vector<GLfloat>{0, 1, -19, 1}));
  glGetLightfv(GL_LIGHT1, GL_SPECULAR, p);
  EXPECT_EQ(p[0], 1.0f);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, p);
  EXPECT_EQ(p[0], 0.5f);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLint blend[2];
  glGetIntegerv(GL_BLEND_SRC, &blend[0]);
  glGetIntegerv(GL_BLEND_DST, &blend[1]);
  EXPECT_EQ(blend[0], GL_SRC_ALPHA);
  EXPECT_EQ(blend[1], GL_DST_ALPHA);
  GLfloat shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_EQ(shininess, 1.0f);

  UseDetail();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  glGetLightfv(GL_LIGHT2, GL_POSITION, p);
  EXPECT_EQ((std::vector<GLfloat>(p, p + 4)), (std::vector<GLfloat>{0, 0, -2, 1}));
}

TEST_F(GlViewsTest, ClearsToDarkGreyInTheMainViewAndBlackInTheDetailView) {
  ASSERT_TRUE(SetUpViews());
  UseMain();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{kMainW / 2, kMainH / 2}, std::pair{kMainW - 1, kMainH - 1}}) {
    const Pixel p = ReadPixel(x, y);
    EXPECT_NEAR(p.r, 26, 1);
    EXPECT_NEAR(p.g, 26, 1);
    EXPECT_NEAR(p.b, 26, 1);
  }
  UseDetail();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Pixel d = ReadPixel(kDetailW / 2, kDetailH / 2);
  EXPECT_EQ(d.r + d.g + d.b, 0);
}

TEST_F(GlViewsTest, ContextsShareNoTextures) {
  ASSERT_TRUE(SetUpViews());
  UseMain();
  GLuint only_in_main = 0;
  glGenTextures(1, &only_in_main);  // both contexts handed out 1 to 8; this is the 9th here
  glBindTexture(GL_TEXTURE_2D, only_in_main);
  EXPECT_TRUE(glIsTexture(only_in_main));
  UseDetail();
  EXPECT_FALSE(glIsTexture(only_in_main));
}

struct SlotImage {
  int width = 0, height = 0;
};

SlotImage ImageIn(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  SlotImage s;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &s.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &s.height);
  return s;
}

TEST_F(GlViewsTest, EveryPictureIsInBothContextsUnderItsSlot) {
  ASSERT_TRUE(SetUpViews());
  EXPECT_FALSE(gl.BitmapHandle.has_value());
  EXPECT_TRUE(gl.PixelBytes.empty());
  for (const TextureFile& file : kTextureFiles) {
    std::string why;
    const auto bmp = image::DecodeBmp(
        *platform::ReadWholeFile(ProgramDir() + kDataFolder + file.name, 64 << 20), &why);
    ASSERT_TRUE(bmp) << file.name << ": " << why;
    for (bool main : {true, false}) {
      main ? UseMain() : UseDetail();
      const GLuint name = (main ? gl.MainTextureNames : gl.DetailTextureNames)[file.slot];
      const SlotImage img = ImageIn(name);
      EXPECT_EQ(img.width, bmp->info.width) << file.name;
      EXPECT_EQ(img.height, bmp->info.height) << file.name;
      // Texel row 0 is the picture's bottom row.
      std::vector<unsigned char> texels(static_cast<size_t>(img.width) * img.height * 3);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE, texels.data());
      EXPECT_TRUE(std::equal(texels.begin(), texels.begin() + img.width * 3, bmp->rows.begin()))
          << file.name;
    }
  }
}

TEST_F(GlViewsTest, SlotsWithoutFilesHaveNamesButNoImage) {
  ASSERT_TRUE(SetUpViews());
  for (bool main : {true, false}) {
    main ? UseMain() : UseDetail();
    const GLuint* names = main ? gl.MainTextureNames : gl.DetailTextureNames;
    for (int slot : {kSlotMercury, kSlotVenus, kSlotEarthShell}) {
      EXPECT_NE(names[slot], 0u);
      EXPECT_EQ(ImageIn(names[slot]).width, 0) << "slot " << slot;
    }
  }
}

// A copy of the data folder with one file taken out.
std::string DataWithout(const std::string& missing) {
  char pattern[] = "/tmp/tellumbra-gl-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  fs::create_directory(dir + "/tellumbra_data");
  for (const TextureFile& file : kTextureFiles) {
    if (missing != file.name) {
      fs::copy_file(std::string(TELLUMBRA_BUILD_DIR) + kDataFolder + file.name,
                    dir + kDataFolder + file.name);
    }
  }
  return dir;
}

TEST_F(GlViewsTest, MissingFirstPictureEndsSetUpWithOneMessage) {
  const std::string dir = DataWithout("Flare.bmp");
  EXPECT_FALSE(SetUpViews(dir));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Fehler beim Laden:" + dir + "/tellumbra_data/Flare.bmp");
  UseMain();
  for (GLuint name : gl.MainTextureNames) EXPECT_EQ(ImageIn(name).width, 0);
  for (GLuint name : gl.DetailTextureNames) EXPECT_EQ(name, 0u);  // never generated
  fs::remove_all(dir);
}

TEST_F(GlViewsTest, MissingLaterPictureLeavesItsSlotEmptyAndGoesOn) {
  const std::string dir = DataWithout("mond.bmp");
  EXPECT_TRUE(SetUpViews(dir));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Fehler beim Laden:" + dir + "/tellumbra_data/mond.bmp");
  UseMain();
  EXPECT_EQ(ImageIn(gl.MainTextureNames[kSlotMoon]).width, 0);
  EXPECT_EQ(ImageIn(gl.MainTextureNames[kSlotGlow]).width, 128);
  UseDetail();
  EXPECT_EQ(ImageIn(gl.DetailTextureNames[kSlotMoon]).width, 0);
  EXPECT_EQ(ImageIn(gl.DetailTextureNames[kSlotGlow]).width, 128);
  fs::remove_all(dir);
}

TEST_F(GlViewsTest, APictureTheGlRefusesIsAFailedLoadInBothViews) {
  ASSERT_TRUE(SetUpViews());
  // Wider than any texture this GL takes, for a loader that was told it could be taken: the
  // upload is what refuses it, as it would for a driver out of memory.
  const GLint gl_limit = gl.MaxTextureSize;
  gl.MaxTextureSize = 1 << 20;
  for (const char* name : {"mond.bmp", "Flare.bmp"}) {
    const std::string dir = DataWithout(name);
    const std::vector<uint8_t> wide = MakeBmp(gl_limit + 16, 1, 24);
    std::ofstream(dir + kDataFolder + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size()));
    messages.texts.clear();
    const bool first = std::string(name) == "Flare.bmp";
    EXPECT_EQ(LoadTextures(gl, messages, dir), !first) << name;
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Fehler beim Laden:" + dir + kDataFolder + name});
    if (!first) {
      for (bool main : {true, false}) {
        main ? UseMain() : UseDetail();
        const GLuint* names = main ? gl.MainTextureNames : gl.DetailTextureNames;
        EXPECT_EQ(ImageIn(names[kSlotMoon]).width, 0) << "the Moon keeps no picture";
        EXPECT_EQ(ImageIn(names[kSlotGlow]).width, 128) << "the next picture still loads";
      }
    }
    fs::remove_all(dir);
  }
}

}  // namespace
