#pragma once

// Both views rendered offscreen with Mesa: two pbuffers stand in for the panes, and InitOpenGL
// runs on them as at start-up.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "app/layout.h"
#include "platform/x11/glx_configs.h"
#include "recording_error_box.h"
#include "render/ogl_module.h"

struct Pixel {
  int r, g, b;
};

class GlViewsTest : public ::testing::Test {
 protected:
  // The designed window's outer size and the main view's margin.
  static constexpr int kMainW = 782 + kMainViewMargin;
  static constexpr int kMainH = 577 + kMainViewMargin;
  static constexpr int kDetailW = 153;
  static constexpr int kDetailH = 134;

  // The data folder built beside the program.
  static std::string ProgramDir() { return TELLUMBRA_BUILD_DIR; }

  bool SetUpViews(const std::string& exe_dir = ProgramDir()) {
    gl.MainDC = &main_surface;
    gl.DetailDC = &detail_surface;
    return InitOpenGL(gl, messages, exe_dir) != 0;
  }

  void TearDown() override {
    // The program keeps its one sphere object for good; each test makes its own.
    if (gl.SphereQuadric) gluDeleteQuadric(gl.SphereQuadric);
    DeleteViewContexts(gl);
  }

  void UseMain() { platform::MakeCurrent(gl.MainDC, gl.MainContext); }
  void UseDetail() { platform::MakeCurrent(gl.DetailDC, gl.DetailContext); }

  // Reads the frame just drawn (the back buffer: an offscreen surface presents nothing).
  static Pixel ReadPixel(int x, int y) {
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Pixel{p[0], p[1], p[2]};
  }

  platform::x11::GlxOffscreenSurface main_surface{kMainW, kMainH};
  platform::x11::GlxOffscreenSurface detail_surface{kDetailW, kDetailH};
  RecordingErrorBox messages;
  OGLModule gl;
};
