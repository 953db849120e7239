/*
 * Does the rotation and transform arithmetic. Angles come in as degrees and become unit
 * quaternions, which turn points directly or go into column-major matrices through TRS. Products
 * of both kinds apply the right operand first, so a parent's matrix stands to the left of its
 * child's.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numbers>

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float d) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below. A tiny negative rounds up
    // to 360 itself, which the last test turns into 0.
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

}  // namespace

Vec2 Rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float rad = degrees * kDegToRad, c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
    // A quaternion holds half the angle: 90 degrees about z gives z and w of about 0.707. The axis
    // must have unit length.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d) {
    // Most objects turn about z alone (the animated limbs every frame). With x and y exactly +0
    // the two other turns are the identity, and the product below reduces to this, bit for bit:
    // the +0.0f is what the sums of zeros do to a -0 sine.
    if (std::bit_cast<uint32_t>(d.x) == 0 && std::bit_cast<uint32_t>(d.y) == 0 && std::isfinite(d.z)) {
        Quat z = AxisAngle({0, 0, 1}, d.z);
        return {0, 0, z.z + 0.0f, z.w};
    }
    // ToEuler undoes exactly this order, so the two must change together.
    return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::ToEuler() const {
    // Rows of the rotation matrix that the z-x-y order produces.
    float r02 = 2 * (x * z + w * y);
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    float r12 = 2 * (y * z - w * x);
    float r22 = 1 - 2 * (x * x + y * y);
    float r00 = 1 - 2 * (y * y + z * z);
    float r20 = 2 * (x * z - w * y);
    // Rounding can carry the sine of the x turn just past 1, where asin would give not a number.
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Beyond about 89.2 degrees of x, the y and z turns share nearly one axis and can't be told
    // apart, so the other branch gives the whole turn to y and sets z to 0.
    if (std::abs(sx) < 0.9999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Quat p{v.x, v.y, v.z, 0};
    // Inverse only flips the vector part, so this holds for unit quaternions; another length would
    // also scale v.
    Quat r = *this * p * Inverse();
    return {r.x, r.y, r.z};
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column takes the scale of one axis, so a point is scaled first, then rotated, then
    // moved.
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = 2 * (xy + wz) * s.x;
    r.at(2, 0) = 2 * (xz - wy) * s.x;
    r.at(0, 1) = 2 * (xy - wz) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = 2 * (yz + wx) * s.y;
    r.at(0, 2) = 2 * (xz + wy) * s.z;
    r.at(1, 2) = 2 * (yz - wx) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += at(row, k) * o.at(k, c);
            r.at(row, c) = v;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Mat4 Mat4::InverseAffine() const {
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // For a uniform scale s this is s cubed, so scales below about 0.0001 count as zero in the
    // test that follows.
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    if (std::abs(det) < 1e-12f) return r;  // a zero scale has no inverse; identity keeps things finite
    float inv = 1.0f / det;
    r.at(0, 0) = (e * i - f * h) * inv;
    r.at(0, 1) = (c * h - b * i) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv;
    r.at(2, 1) = (b * g - a * h) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    Vec3 t = Translation();
    // The old translation goes through the new 3x3 part, which must be filled by now: scale 2 with
    // x offset 6 gives scale 0.5 and offset -3.
    for (int row = 0; row < 3; ++row)
        r.at(row, 3) = -(r.at(row, 0) * t.x + r.at(row, 1) * t.y + r.at(row, 2) * t.z);
    return r;
}

}  // namespace eng
