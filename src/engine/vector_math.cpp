#include "engine/vector_math.h"

#include <numbers>

namespace mw {
namespace {

constexpr double kPi = std::numbers::pi;

// Exact at the quarter turns that scene content uses, so an authored 90 degrees gives
// exactly the same rotation everywhere.
void sinCosDegrees(const double degrees, double& s, double& c) {
  const double turns = degrees / 90.0;
  if (turns == std::floor(turns)) {
    const long quarter = static_cast<long>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
    constexpr double kSin[4] = {0, 1, 0, -1};
    constexpr double kCos[4] = {1, 0, -1, 0};
    s = kSin[quarter];
    c = kCos[quarter];
    return;
  }
  const double radians = degrees * kPi / 180.0;
  s = std::sin(radians);
  c = std::cos(radians);
}

} // namespace

Quat operator*(const Quat a, const Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 rotate(const Quat q, const Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat inverse(const Quat q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (n <= 0) {
    return {};
  }
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat normalizedQuat(const Quat q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n <= 0) {
    return {};
  }
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat fromToRotation(const Vec3 from, const Vec3 to) {
  const float lengths = std::sqrt(dot(from, from) * dot(to, to));
  if (lengths <= 0) {
    return {};
  }
  const float d = dot(from, to);
  if (d <= -lengths * 0.999999f) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    Vec3 axis = cross(Vec3{1, 0, 0}, from);
    if (dot(axis, axis) < 1e-12f) {
      axis = cross(Vec3{0, 0, 1}, from);
    }
    axis = normalized(axis);
    return {axis.x, axis.y, axis.z, 0};
  }
  const Vec3 c = cross(from, to);
  return normalizedQuat({c.x, c.y, c.z, d + lengths});
}

Quat quatFromEuler(const Vec3 degrees) {
  double sx = 0, cx = 1, sy = 0, cy = 1, sz = 0, cz = 1;
  sinCosDegrees(degrees.x / 2.0, sx, cx);
  sinCosDegrees(degrees.y / 2.0, sy, cy);
  sinCosDegrees(degrees.z / 2.0, sz, cz);
  const Quat qx{static_cast<float>(sx), 0, 0, static_cast<float>(cx)};
  const Quat qy{0, static_cast<float>(sy), 0, static_cast<float>(cy)};
  const Quat qz{0, 0, static_cast<float>(sz), static_cast<float>(cz)};
  return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double sinX = 2.0 * (w * x - y * z);
  // cos(x) sin(z) and cos(x) cos(z).
  const double zSide = 2.0 * (w * z + x * y);
  const double zFront = 1.0 - 2.0 * (x * x + z * z);
  const double cosX = std::sqrt(zSide * zSide + zFront * zFront);
  // asin loses half the digits next to a quarter turn (89.99 for 90); atan2 does not.
  const double ex = std::atan2(sinX, cosX);
  // Tipped a quarter turn forward or back, y and z turn about the same axis and only their
  // combination is known: z reads as 0 rather than as float noise.
  const bool tipped = cosX < 1e-5;
  const double ey = tipped ? std::atan2(2.0 * (w * y - x * z), 1.0 - 2.0 * (y * y + z * z))
                           : std::atan2(2.0 * (w * y + x * z), 1.0 - 2.0 * (x * x + y * y));
  const double ez = tipped ? 0.0 : std::atan2(zSide, zFront);
  const auto toPositiveDegrees = [](const double radians) {
    double d = radians * 180.0 / kPi;
    d = std::fmod(d, 360.0);
    if (d < 0) {
      d += 360.0;
    }
    // Round away the float noise of a conversion so 90 shows as 90, not 89.99999.
    const double snapped = std::round(d * 1e4) / 1e4;
    return static_cast<float>(snapped >= 360.0 ? 0.0 : snapped);
  };
  return {toPositiveDegrees(ex), toPositiveDegrees(ey), toPositiveDegrees(ez)};
}

} // namespace mw
