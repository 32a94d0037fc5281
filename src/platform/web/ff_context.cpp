#include "platform/web/ff_context.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/error_box.h"
#include "platform/web/webgl_calls.h"

namespace platform::web {

namespace {

// OpenGL 1.1's names that WebGL lacks.
constexpr unsigned kModelviewMode = 0x1700, kProjectionMode = 0x1701;
constexpr unsigned kLighting = 0x0B50, kColourMaterial = 0x0B57, kLight0 = 0x4000, kNormalize = 0x0BA1;
constexpr unsigned kAmbient = 0x1200, kDiffuse = 0x1201, kSpecular = 0x1202, kPosition = 0x1203;
constexpr unsigned kEmission = 0x1600, kShininess = 0x1601, kAmbientAndDiffuse = 0x1602;
constexpr unsigned kQuads = 0x0007, kQuadStrip = 0x0008, kPolygon = 0x0009;
constexpr unsigned kBgr = 0x80E0, kBgra = 0x80E1;
constexpr unsigned kInvalidEnum = 0x0500, kInvalidOperation = 0x0502, kStackOverflow = 0x0503,
                   kStackUnderflow = 0x0504;
constexpr size_t kStackDepth = 32;

// GL 1.1's lighting for one vertex, as a desktop GL's fixed function works it: ambient,
// diffuse and specular of each light that is on (positional or directional), the viewer at
// infinity, colour material for ambient and diffuse, the sum clamped; the texture modulates.
// LIGHTS is the layer's own count, defined before it (Compile).
const char* const kVertexShader = R"(
precision highp float;
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColour;
attribute vec2 aTexcoord;
uniform mat4 uMvp;
uniform mat4 uModelview;
uniform mat3 uNormalMatrix;
uniform bool uLighting;
uniform bool uColourMaterial;
uniform vec4 uMatAmbient, uMatDiffuse, uMatSpecular, uMatEmission;
uniform float uShininess;
uniform vec4 uModelAmbient;
uniform bool uLightOn[LIGHTS];
uniform vec4 uLightPosition[LIGHTS], uLightAmbient[LIGHTS], uLightDiffuse[LIGHTS], uLightSpecular[LIGHTS];
varying vec4 vColour;
varying vec2 vTexcoord;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vTexcoord = aTexcoord;
  if (!uLighting) {
    vColour = clamp(aColour, 0.0, 1.0);
    return;
  }
  vec4 ambient = uColourMaterial ? aColour : uMatAmbient;
  vec4 diffuse = uColourMaterial ? aColour : uMatDiffuse;
  vec3 eye = (uModelview * vec4(aPosition, 1.0)).xyz;
  vec3 n = uNormalMatrix * aNormal;
  vec3 c = uMatEmission.rgb + ambient.rgb * uModelAmbient.rgb;
  for (int i = 0; i < LIGHTS; ++i) {
    if (!uLightOn[i]) continue;
    vec3 l = uLightPosition[i].w != 0.0 ? normalize(uLightPosition[i].xyz - eye) : normalize(uLightPosition[i].xyz);
    float nl = dot(n, l);
    c += ambient.rgb * uLightAmbient[i].rgb;
    if (nl > 0.0) {
      c += nl * diffuse.rgb * uLightDiffuse[i].rgb;
      float nh = max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0);
      float f = uShininess == 0.0 ? 1.0 : pow(nh, uShininess);
      c += f * uMatSpecular.rgb * uLightSpecular[i].rgb;
    }
  }
  vColour = vec4(clamp(c, 0.0, 1.0), clamp(diffuse.a, 0.0, 1.0));
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform bool uTexturing;
uniform sampler2D uTexture;
varying vec4 vColour;
varying vec2 vTexcoord;
void main() {
  vec4 c = vColour;
  if (uTexturing) c *= texture2D(uTexture, vTexcoord);
  gl_FragColor = c;
}
)";

enum Attribute : unsigned { kAttrPosition, kAttrNormal, kAttrColour, kAttrTexcoord };

unsigned Compile(unsigned kind, const char* source) {
  const unsigned shader = emscripten_glCreateShader(kind);
  const std::string lights = "#define LIGHTS " + std::to_string(kLights) + "\n";
  const char* parts[] = {lights.c_str(), source};
  emscripten_glShaderSource(shader, 2, parts, nullptr);
  emscripten_glCompileShader(shader);
  GLint ok = 0;
  emscripten_glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    emscripten_glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    EchoToStderr(std::string("the fixed-function shader does not compile: ") + log);
  }
  return shader;
}

FixedFunction* g_current = nullptr;  // GL's own notion: the calls act on the current context

}  // namespace

FixedFunction* FixedFunction::Current() { return g_current; }
void FixedFunction::MakeCurrent(FixedFunction* context) { g_current = context; }

FixedFunction::FixedFunction(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context_(context) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = emscripten_glCreateProgram();
  emscripten_glAttachShader(program_, vs);
  emscripten_glAttachShader(program_, fs);
  emscripten_glBindAttribLocation(program_, kAttrPosition, "aPosition");
  emscripten_glBindAttribLocation(program_, kAttrNormal, "aNormal");
  emscripten_glBindAttribLocation(program_, kAttrColour, "aColour");
  emscripten_glBindAttribLocation(program_, kAttrTexcoord, "aTexcoord");
  emscripten_glLinkProgram(program_);
  GLint linked = 0;
  emscripten_glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = {};
    emscripten_glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    EchoToStderr(std::string("the fixed-function shader does not link: ") + log);
  }
  emscripten_glDeleteShader(vs);
  emscripten_glDeleteShader(fs);
  emscripten_glUseProgram(program_);
  auto at = [&](const char* name) { return emscripten_glGetUniformLocation(program_, name); };
  u_ = Uniforms{at("uMvp"),          at("uModelview"),       at("uNormalMatrix"),    at("uLighting"),
                at("uColourMaterial"), at("uTexturing"),       at("uTexture"),         at("uMatAmbient"),
                at("uMatDiffuse"),   at("uMatSpecular"),     at("uMatEmission"),     at("uShininess"),
                at("uModelAmbient"), at("uLightOn"),         at("uLightPosition"),   at("uLightAmbient"),
                at("uLightDiffuse"), at("uLightSpecular")};
  emscripten_glUniform1i(u_.sampler, 0);
  emscripten_glGenBuffers(1, &buffer_);
  emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (unsigned a = kAttrPosition; a <= kAttrTexcoord; ++a) emscripten_glEnableVertexAttribArray(a);
  // GL's first light is white; the others are dark until set.
  lights_[0].diffuse = {1, 1, 1, 1};
  lights_[0].specular = {1, 1, 1, 1};
  // The drawing buffer's rows come up as GL's do: from the bottom.
  emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

FixedFunction::~FixedFunction() {
  if (g_current == this) g_current = nullptr;
  for (const Texture& t : textures_) {
    if (t.webgl) emscripten_glDeleteTextures(1, &t.webgl);
  }
  emscripten_glDeleteBuffers(1, &buffer_);
  emscripten_glDeleteProgram(program_);
}

void FixedFunction::MatrixMode(unsigned mode) {
  if (mode == kModelviewMode) mode_ = kModelview;
  else if (mode == kProjectionMode) mode_ = kProjection;
  else error_ = error_ ? error_ : kInvalidEnum;
}

void FixedFunction::Push() {
  std::vector<Mat4>& stack = mode_ == kProjection ? projection_ : modelview_;
  if (stack.size() >= kStackDepth) {
    error_ = error_ ? error_ : kStackOverflow;
    return;
  }
  stack.push_back(stack.back());
}

void FixedFunction::Pop() {
  std::vector<Mat4>& stack = mode_ == kProjection ? projection_ : modelview_;
  if (stack.size() <= 1) {
    error_ = error_ ? error_ : kStackUnderflow;
    return;
  }
  stack.pop_back();
}

bool FixedFunction::Switch(unsigned cap, bool on) {
  if (cap == kLighting) lighting_ = on;
  else if (cap == kColourMaterial) colour_material_ = on;
  else if (cap == GL_TEXTURE_2D) texturing_ = on;
  else if (cap >= kLight0 && cap < kLight0 + kLights) lights_[cap - kLight0].on = on;
  else if (cap == kNormalize) normalize_ = on;  // normals are used as given
  else if (cap >= kLight0 && cap < kLight0 + kGlLights) other_lights_[cap - kLight0 - kLights] = on;  // never lit
  else return false;
  return true;
}

void FixedFunction::SetLight(int index, unsigned pname, const float* v) {
  if (index < 0 || index >= kLights) return;
  Light& l = lights_[index];
  switch (pname) {
    case kAmbient: std::copy(v, v + 4, l.ambient.begin()); break;
    case kDiffuse: std::copy(v, v + 4, l.diffuse.begin()); break;
    case kSpecular: std::copy(v, v + 4, l.specular.begin()); break;
    case kPosition: {
      // Kept in eye space, through the modelview as it stands now.
      std::array<float, 4> eye = modelview_.back().Transform({v[0], v[1], v[2], v[3]});
      if (eye[3] == 0) {
        // A directional light's direction is kept normalised.
        const float len = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
        if (len > 0) eye = {eye[0] / len, eye[1] / len, eye[2] / len, 0};
      }
      l.eye_position = eye;
      break;
    }
    default: error_ = error_ ? error_ : kInvalidEnum;
  }
}

void FixedFunction::SetMaterial(unsigned pname, const float* v) {
  switch (pname) {
    case kAmbient: std::copy(v, v + 4, material_.ambient.begin()); break;
    case kDiffuse: std::copy(v, v + 4, material_.diffuse.begin()); break;
    case kAmbientAndDiffuse:
      std::copy(v, v + 4, material_.ambient.begin());
      std::copy(v, v + 4, material_.diffuse.begin());
      break;
    case kSpecular: std::copy(v, v + 4, material_.specular.begin()); break;
    case kEmission: std::copy(v, v + 4, material_.emission.begin()); break;
    case kShininess: material_.shininess = std::clamp(v[0], 0.0f, 128.0f); break;
    default: error_ = error_ ? error_ : kInvalidEnum;
  }
}

void FixedFunction::GenTextures(int n, unsigned* names) {
  for (int i = 0; i < n; ++i) {
    Texture t;
    emscripten_glGenTextures(1, &t.webgl);
    textures_.push_back(t);
    names[i] = static_cast<unsigned>(textures_.size());
  }
}

Texture* FixedFunction::Bound() {
  return bound_ > 0 && bound_ <= textures_.size() ? &textures_[bound_ - 1] : nullptr;
}

void FixedFunction::BindTexture(unsigned name) {
  if (name > textures_.size()) {
    // A name this context never made: GL 1.1 makes the texture on first binding.
    while (textures_.size() < name) {
      Texture t;
      emscripten_glGenTextures(1, &t.webgl);
      textures_.push_back(t);
    }
  }
  bound_ = name;
  const Texture* t = Bound();
  emscripten_glBindTexture(GL_TEXTURE_2D, t ? t->webgl : 0);
}

void FixedFunction::TexImage(int w, int h, unsigned format, const void* pixels) {
  Texture* t = Bound();
  if (!t) return;
  // WebGL takes the source's format as the texture's: RGB for GL's 3 components and BGR.
  const bool bgr = format == kBgr || format == kBgra;
  const int channels = (format == kBgra || format == GL_RGBA) ? 4 : 3;
  const unsigned webgl_format = channels == 4 ? GL_RGBA : GL_RGB;
  if (w <= 0 || h <= 0 || !pixels) {
    emscripten_glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(webgl_format), 0, 0, 0, webgl_format,
                            GL_UNSIGNED_BYTE, nullptr);
    t->has_image = false;
    return;
  }
  // Rows are 4-byte aligned as GL unpacks them by default; BGR is swapped to RGB in place of
  // the format WebGL lacks.
  const size_t row = (static_cast<size_t>(w) * channels + 3) / 4 * 4;
  std::vector<uint8_t> copy(static_cast<const uint8_t*>(pixels), static_cast<const uint8_t*>(pixels) + row * h);
  if (bgr) {
    for (int y = 0; y < h; ++y) {
      uint8_t* p = copy.data() + row * y;
      for (int x = 0; x < w; ++x) std::swap(p[x * channels], p[x * channels + 2]);
    }
  }
  emscripten_glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(webgl_format), w, h, 0, webgl_format,
                          GL_UNSIGNED_BYTE, copy.data());
  t->has_image = true;
}

void FixedFunction::TexParameter(unsigned pname, int value) {
  Texture* t = Bound();
  if (t && pname == GL_TEXTURE_MIN_FILTER) t->mipmapped_filter = value != GL_NEAREST && value != GL_LINEAR;
  emscripten_glTexParameteri(GL_TEXTURE_2D, pname, value);
}

void FixedFunction::Begin(unsigned mode) {
  if (inside_) {
    error_ = error_ ? error_ : kInvalidOperation;
    return;
  }
  inside_ = true;
  begun_ = mode;
  batch_.clear();
}

void FixedFunction::Vertex3(float x, float y, float z) {
  if (!inside_) return;
  batch_.push_back(Vertex{x, y, z, normal[0], normal[1], normal[2], colour[0], colour[1], colour[2], colour[3],
                          texcoord[0], texcoord[1]});
}

void FixedFunction::End() {
  if (!inside_) {
    error_ = error_ ? error_ : kInvalidOperation;
    return;
  }
  inside_ = false;
  const std::vector<Vertex>& v = batch_;
  // Quads are cut into triangles as Mesa cuts them, so that colours and texture coordinates
  // are interpolated across the same diagonal: each quad of a strip (2, 0, 3) and (0, 1, 3)
  // from its first vertex, a lone quad (0, 1, 3) and (1, 2, 3).
  switch (begun_) {
    case kQuads:
      triangles_.clear();
      for (size_t i = 0; i + 3 < v.size(); i += 4) {
        for (const size_t k : {0, 1, 3, 1, 2, 3}) triangles_.push_back(v[i + k]);
      }
      Draw(GL_TRIANGLES, triangles_);
      break;
    case kQuadStrip:
      triangles_.clear();
      for (size_t i = 0; i + 3 < v.size(); i += 2) {
        for (const size_t k : {2, 0, 3, 0, 1, 3}) triangles_.push_back(v[i + k]);
      }
      Draw(GL_TRIANGLES, triangles_);
      break;
    case kPolygon: Draw(GL_TRIANGLE_FAN, v); break;
    case GL_POINTS:
    case GL_LINES:
    case GL_LINE_LOOP:
    case GL_LINE_STRIP:
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN: Draw(begun_, v); break;
    default: error_ = error_ ? error_ : kInvalidEnum;
  }
}

void FixedFunction::Draw(unsigned webgl_mode, const std::vector<Vertex>& vertices) {
  if (vertices.empty()) return;
  const Mat4& mv = modelview_.back();
  const Mat4 mvp = projection_.back() * mv;
  emscripten_glUseProgram(program_);
  emscripten_glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m.data());
  emscripten_glUniformMatrix4fv(u_.modelview, 1, GL_FALSE, mv.m.data());
  emscripten_glUniformMatrix3fv(u_.normal_matrix, 1, GL_FALSE, mv.NormalMatrix().data());
  emscripten_glUniform1i(u_.lighting, lighting_);
  emscripten_glUniform1i(u_.colour_material, colour_material_);
  const Texture* t = Bound();
  emscripten_glUniform1i(u_.texturing, texturing_ && t && t->has_image && !t->mipmapped_filter);
  if (lighting_) {
    emscripten_glUniform4fv(u_.mat_ambient, 1, material_.ambient.data());
    emscripten_glUniform4fv(u_.mat_diffuse, 1, material_.diffuse.data());
    emscripten_glUniform4fv(u_.mat_specular, 1, material_.specular.data());
    emscripten_glUniform4fv(u_.mat_emission, 1, material_.emission.data());
    emscripten_glUniform1f(u_.shininess, material_.shininess);
    static const float kModelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    emscripten_glUniform4fv(u_.model_ambient, 1, kModelAmbient);
    GLint on[kLights];
    float position[4 * kLights], ambient[4 * kLights], diffuse[4 * kLights], specular[4 * kLights];
    for (int i = 0; i < kLights; ++i) {
      on[i] = lights_[i].on;
      std::copy(lights_[i].eye_position.begin(), lights_[i].eye_position.end(), position + 4 * i);
      std::copy(lights_[i].ambient.begin(), lights_[i].ambient.end(), ambient + 4 * i);
      std::copy(lights_[i].diffuse.begin(), lights_[i].diffuse.end(), diffuse + 4 * i);
      std::copy(lights_[i].specular.begin(), lights_[i].specular.end(), specular + 4 * i);
    }
    emscripten_glUniform1iv(u_.light_on, kLights, on);
    emscripten_glUniform4fv(u_.light_position, kLights, position);
    emscripten_glUniform4fv(u_.light_ambient, kLights, ambient);
    emscripten_glUniform4fv(u_.light_diffuse, kLights, diffuse);
    emscripten_glUniform4fv(u_.light_specular, kLights, specular);
  }
  emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                          GL_STREAM_DRAW);
  constexpr GLsizei stride = sizeof(Vertex);
  emscripten_glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  emscripten_glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  emscripten_glVertexAttribPointer(kAttrColour, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  emscripten_glVertexAttribPointer(kAttrTexcoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(40));
  emscripten_glDrawArrays(webgl_mode, 0, static_cast<GLsizei>(vertices.size()));
}

unsigned FixedFunction::TakeError() {
  // One error a call, as GL gives them: WebGL's waits for the next call while the layer has
  // one of its own.
  if (const unsigned mine = std::exchange(error_, 0u)) return mine;
  return emscripten_glGetError();
}

std::optional<bool> FixedFunction::SwitchedOn(unsigned cap) const {
  if (cap == kLighting) return lighting_;
  if (cap == kColourMaterial) return colour_material_;
  if (cap == GL_TEXTURE_2D) return texturing_;
  if (cap >= kLight0 && cap < kLight0 + kLights) return lights_[cap - kLight0].on;
  if (cap == kNormalize) return normalize_;
  if (cap >= kLight0 && cap < kLight0 + kGlLights) return other_lights_[cap - kLight0 - kLights];
  return std::nullopt;
}

}  // namespace platform::web
