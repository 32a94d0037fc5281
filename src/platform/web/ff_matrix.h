#pragma once

// The fixed-function matrices as a desktop GL keeps them: column-major floats, every product
// and every rotation worked in float in the same order as Mesa does, so that a vertex lands on
// the same pixel as it does under the Linux program. Pure arithmetic, with no WebGL in it.

#include <array>
#include <cmath>

namespace platform::web {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 Identity() { return Mat4{}; }

  // a * b, row by row as Mesa multiplies.
  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 p;
    for (int i = 0; i < 4; ++i) {
      const float ai0 = a.At(i, 0), ai1 = a.At(i, 1), ai2 = a.At(i, 2), ai3 = a.At(i, 3);
      for (int j = 0; j < 4; ++j) {
        p.At(i, j) = ai0 * b.At(0, j) + ai1 * b.At(1, j) + ai2 * b.At(2, j) + ai3 * b.At(3, j);
      }
    }
    return p;
  }

  void Translate(float x, float y, float z) {
    m[12] = m[0] * x + m[4] * y + m[8] * z + m[12];
    m[13] = m[1] * x + m[5] * y + m[9] * z + m[13];
    m[14] = m[2] * x + m[6] * y + m[10] * z + m[14];
    m[15] = m[3] * x + m[7] * y + m[11] * z + m[15];
  }

  void Scale(float x, float y, float z) {
    for (int r = 0; r < 4; ++r) {
      m[r] *= x;
      m[4 + r] *= y;
      m[8 + r] *= z;
    }
  }

  // A rotation by `degrees` about (x, y, z): one about an axis is built exactly, any other
  // from the normalised axis. The sine and cosine are taken in float, of the angle in radians
  // rounded to float, as Mesa takes them.
  void Rotate(float degrees, float x, float y, float z) {
    const float radians = static_cast<float>(degrees * M_PI / 180.0);
    float s = std::sin(radians);
    const float c = std::cos(radians);
    Mat4 r;
    bool axis = false;
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
      axis = true;
      if (z < 0.0f) s = -s;
      r.At(0, 0) = c, r.At(1, 1) = c, r.At(0, 1) = -s, r.At(1, 0) = s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
      axis = true;
      if (y < 0.0f) s = -s;
      r.At(0, 0) = c, r.At(2, 2) = c, r.At(0, 2) = s, r.At(2, 0) = -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
      axis = true;
      if (x < 0.0f) s = -s;
      r.At(1, 1) = c, r.At(2, 2) = c, r.At(1, 2) = -s, r.At(2, 1) = s;
    }
    if (!axis) {
      const float mag = std::sqrt(x * x + y * y + z * z);
      if (mag <= 1.0e-4f) return;
      x /= mag, y /= mag, z /= mag;
      const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
      const float xs = x * s, ys = y * s, zs = z * s, one_c = 1.0f - c;
      r.At(0, 0) = (one_c * xx) + c, r.At(0, 1) = (one_c * xy) - zs, r.At(0, 2) = (one_c * zx) + ys;
      r.At(1, 0) = (one_c * xy) + zs, r.At(1, 1) = (one_c * yy) + c, r.At(1, 2) = (one_c * yz) - xs;
      r.At(2, 0) = (one_c * zx) - ys, r.At(2, 1) = (one_c * yz) + xs, r.At(2, 2) = (one_c * zz) + c;
    }
    *this = *this * r;
  }

  // The point (x, y, z, w) through this matrix.
  std::array<float, 4> Transform(const std::array<float, 4>& v) const {
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r) out[r] = At(r, 0) * v[0] + At(r, 1) * v[1] + At(r, 2) * v[2] + At(r, 3) * v[3];
    return out;
  }

  // The upper 3 x 3 of the inverse's transpose, column-major: what turns normals into eye
  // space. The views' modelview matrices are rotations and translations (and the Sun's
  // uniform scale), so the cofactors over the determinant serve every one.
  std::array<float, 9> NormalMatrix() const {
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float k = det != 0.0f ? 1.0f / det : 0.0f;
    // The inverse's transpose is the cofactor matrix over the determinant.
    const float co[3][3] = {{(e * i - f * h), -(d * i - f * g), (d * h - e * g)},
                            {-(b * i - c * h), (a * i - c * g), -(a * h - b * g)},
                            {(b * f - c * e), -(a * f - c * d), (a * e - b * d)}};
    std::array<float, 9> n{};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) n[col * 3 + row] = co[row][col] * k;
    }
    return n;
  }
};

// gluPerspective's matrix, worked in double as GLU does and kept in float as GL keeps it.
// Nothing when the arguments give none (a zero depth range, field of view or aspect).
inline bool PerspectiveMatrix(double fovy, double aspect, double z_near, double z_far, Mat4* out) {
  const double radians = fovy / 2 * M_PI / 180;
  const double delta_z = z_far - z_near;
  const double sine = std::sin(radians);
  if (delta_z == 0 || sine == 0 || aspect == 0) return false;
  const double cotangent = std::cos(radians) / sine;
  Mat4 p;
  p.At(0, 0) = static_cast<float>(cotangent / aspect);
  p.At(1, 1) = static_cast<float>(cotangent);
  p.At(2, 2) = static_cast<float>(-(z_far + z_near) / delta_z);
  p.At(3, 2) = -1;
  p.At(2, 3) = static_cast<float>(-2 * z_near * z_far / delta_z);
  p.At(3, 3) = 0;
  *out = p;
  return true;
}

}  // namespace platform::web
