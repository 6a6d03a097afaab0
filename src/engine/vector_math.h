#pragma once

#include <cmath>

namespace mw {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend bool operator==(const Vec3&, const Vec3&) = default;
  friend Vec3 operator+(const Vec3 a, const Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(const Vec3 a, const Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(const Vec3 a, const float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator/(const Vec3 a, const float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(const Vec3 o) { return *this = *this + o; }
};

inline float dot(const Vec3 a, const Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3 a, const Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 scaled(const Vec3 a, const Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float length(const Vec3 v) {
  return std::sqrt(dot(v, v));
}
inline float distance(const Vec3 a, const Vec3 b) {
  return length(a - b);
}
// The board is flat: most distances in the game ignore z.
inline float distance2d(const Vec3 a, const Vec3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Unit vector, or zero for a vector too short to give a direction.
inline Vec3 normalized(const Vec3 v) {
  const float len = length(v);
  return len > 1e-5f ? v / len : Vec3{};
}

inline float clamp01(const float t) {
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float lerp(const float a, const float b, const float t) {
  return a + (b - a) * clamp01(t);
}
inline Vec3 lerp(const Vec3 a, const Vec3 b, const float t) {
  const float k = clamp01(t);
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}

// Rotations are quaternions so that turning an object toward a direction needs only
// arithmetic and square roots, which give the same bits everywhere.
struct Quat {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  friend bool operator==(const Quat&, const Quat&) = default;
};

Quat operator*(Quat a, Quat b);
Vec3 rotate(Quat q, Vec3 v);
Quat inverse(Quat q);
Quat normalizedQuat(Quat q);
// The shortest rotation that turns direction `from` into direction `to`.
Quat fromToRotation(Vec3 from, Vec3 to);
// Euler angles in degrees, applied z, then x, then y. Only for display and for scene content
// authored in angles; game logic never goes through angles.
Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);

} // namespace mw
