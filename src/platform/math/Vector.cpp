// Matrix helpers for the transform hierarchy.
#include "platform/math/Vector.h"

#include <numbers>

namespace lb {

// Builds, combines, applies and inverts affine matrices stored as m[column][row], acting on column
// vectors. TRS scales a point first, then rotates it about z, x and y, and then moves it. For
// translation (5, 0, 0), a z angle of 90 and scale 2, the point (1, 0, 0) becomes (2, 0, 0), then
// (0, 2, 0), then (5, 2, 0).
Mat4 Mat4::TRS(Vec3 t, Vec3 euler, Vec3 s) {
    const float k = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(euler.x * k), sx = std::sin(euler.x * k);
    const float cy = std::cos(euler.y * k), sy = std::sin(euler.y * k);
    const float cz = std::cos(euler.z * k), sz = std::sin(euler.z * k);
    // R = Ry * Rx * Rz, rows of the 3x3 block.
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Mat4 r;
    r.m[0][0] = r00 * s.x;
    r.m[0][1] = r10 * s.x;
    r.m[0][2] = r20 * s.x;
    r.m[1][0] = r01 * s.y;
    r.m[1][1] = r11 * s.y;
    r.m[1][2] = r21 * s.y;
    r.m[2][0] = r02 * s.z;
    r.m[2][1] = r12 * s.z;
    r.m[2][2] = r22 * s.z;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

// The right-hand matrix acts first: (A * B) applied to p equals A applied to the result of B.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so it suits directions and offsets, not positions.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// The letters a to i name the 3x3 block row by row, while m is indexed column first.
Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 block by cofactors, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // The determinant shrinks with the cube of a uniform scale, so a scale well below 0.0001 on
    // all axes already counts as not invertible.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Mat4 r;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vec3 t = Translation();
    // Undoing p' = Rp + t gives p = R⁻¹p' - R⁻¹t, so the new translation is the old one passed
    // through the inverted block and negated.
    const Vec3 it = r.MultiplyVector(t);
    r.m[3][0] = -it.x;
    r.m[3][1] = -it.y;
    r.m[3][2] = -it.z;
    return r;
}

}  // namespace lb
