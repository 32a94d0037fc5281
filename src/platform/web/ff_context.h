#pragma once

// OpenGL 1.1's fixed function as the views use it, over WebGL 1: the state of one context (its
// matrix stacks, lights, material, switches, current vertex attributes, and texture names of
// its own, 1..n), glBegin/glEnd gathered into one upload and one draw, and GL 1.1's
// per-vertex lighting in a shader. The GL entry points (web_gl.cpp) act on the context that is
// current, as GL itself does; GLU (web_glu.cpp) is written over them.

#include <emscripten/html5.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/ff_matrix.h"

namespace platform::web {

constexpr int kLights = 3;    // the lights the layer lights
constexpr int kGlLights = 8;  // GL_LIGHT0 to GL_LIGHT7: the rest switched, never lit

struct Light {
  bool on = false;
  std::array<float, 4> ambient{0, 0, 0, 1}, diffuse{0, 0, 0, 1}, specular{0, 0, 0, 1};
  std::array<float, 4> eye_position{0, 0, 1, 0};  // as the modelview stood when it was set
};

struct Material {
  std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 1}, diffuse{0.8f, 0.8f, 0.8f, 1}, specular{0, 0, 0, 1},
      emission{0, 0, 0, 1};
  float shininess = 0;
};

// One texture of a context: WebGL's object, and whether it can be sampled (GL takes a texture
// without an image, or with a mipmapped filter and no mipmaps, as no texture at all).
struct Texture {
  unsigned webgl = 0;
  bool has_image = false;
  bool mipmapped_filter = true;  // GL's first minifying filter needs mipmaps
};

struct Vertex {
  float x, y, z, nx, ny, nz, r, g, b, a, s, t;
};

class FixedFunction {
 public:
  // Takes a WebGL context that is current; makes its program.
  explicit FixedFunction(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
  ~FixedFunction();
  FixedFunction(const FixedFunction&) = delete;
  FixedFunction& operator=(const FixedFunction&) = delete;

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Context() const { return context_; }

  // The context whose state the GL calls change; null when none is current.
  static FixedFunction* Current();
  static void MakeCurrent(FixedFunction* context);

  // State.
  Mat4& Top() { return mode_ == kProjection ? projection_.back() : modelview_.back(); }
  const Mat4& Modelview() const { return modelview_.back(); }
  const Mat4& Projection() const { return projection_.back(); }
  void MatrixMode(unsigned mode);
  void Push();
  void Pop();
  bool Switch(unsigned cap, bool on);  // false: not one of the layer's own, for WebGL
  // Whether one of the layer's own switches is on; none for WebGL's.
  std::optional<bool> SwitchedOn(unsigned cap) const;
  void SetLight(int index, unsigned pname, const float* v);
  void SetMaterial(unsigned pname, const float* v);
  void Shade(unsigned) {}  // smooth is all WebGL varyings do; flat is not used

  // Textures: the context's own names.
  void GenTextures(int n, unsigned* names);
  void BindTexture(unsigned name);
  void TexImage(int w, int h, unsigned format, const void* pixels);
  void TexParameter(unsigned pname, int value);

  // Immediate mode.
  void Begin(unsigned mode);
  void End();
  void Vertex3(float x, float y, float z);
  std::array<float, 4> colour{1, 1, 1, 1};
  std::array<float, 3> normal{0, 0, 1};
  std::array<float, 2> texcoord{0, 0};

  unsigned TakeError();

 private:
  enum MatrixKind { kModelview, kProjection };
  void Draw(unsigned webgl_mode, const std::vector<Vertex>& vertices);
  Texture* Bound();

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  MatrixKind mode_ = kModelview;
  std::vector<Mat4> modelview_{Mat4{}}, projection_{Mat4{}};
  std::array<Light, kLights> lights_;
  Material material_;
  bool lighting_ = false, colour_material_ = false, texturing_ = false, normalize_ = false;
  std::array<bool, kGlLights - kLights> other_lights_{};  // switched, never lit
  std::vector<Texture> textures_;  // name n is textures_[n - 1]
  unsigned bound_ = 0;
  unsigned error_ = 0;

  bool inside_ = false;
  unsigned begun_ = 0;
  std::vector<Vertex> batch_;
  std::vector<Vertex> triangles_;

  unsigned program_ = 0, buffer_ = 0;
  struct Uniforms {
    int mvp, modelview, normal_matrix, lighting, colour_material, texturing, sampler;
    int mat_ambient, mat_diffuse, mat_specular, mat_emission, shininess, model_ambient;
    int light_on, light_position, light_ambient, light_diffuse, light_specular;
  } u_{};
};

}  // namespace platform::web
