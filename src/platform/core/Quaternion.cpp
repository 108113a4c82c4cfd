/*
 * Makes rotations from axes, angles and directions, blends and compares them, and reads angles
 * back. Angles are degrees at the interface and radians inside. Euler and FromToRotation go
 * through AngleAxis, while LookRotation builds three perpendicular unit axes and converts them
 * with FromBasis. An axis, forward direction or quaternion with no usable length gives the
 * identity.
 */
#include "platform/core/Quaternion.hpp"

#include <cmath>

namespace platform {
namespace {
// Rotation whose matrix has these unit columns.
Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
    // Each branch takes the root for a component that is not small, because the others are divided
    // by s, four times that component. For the identity the trace is 3, so s is 4 and w is 1.
    const float trace = x.x + y.y + z.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.Normalized();
}

float NormalizeDegrees(float degrees) {
    const float wrapped = Repeat(degrees, 360.0f);
    // Repeat can return the length itself after rounding: -0.000001 wraps to 360 in float, which
    // must read as 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    const float half = angleDegrees * Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // The rightmost factor acts first: Z, then X, then Y. EulerAngles undoes exactly this order,
    // so the two must change together.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.Normalized();
    if (z == Vector3::Zero()) {
        return Identity();
    }
    Vector3 x = Vector3::Cross(up, z).Normalized();
    if (x == Vector3::Zero()) {
        // Up along forward: any perpendicular will do; keep it stable.
        x = Vector3::Cross(std::abs(z.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), z)
                .Normalized();
    }
    // Recomputed from z and x, so up need not be perpendicular to forward.
    const Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float d = Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) {
        return Identity();
    }
    Vector3 axis = Vector3::Cross(a, b);
    // Opposite directions have a zero cross product; any axis perpendicular to a serves for the
    // half turn.
    if (axis.SqrMagnitude() < 1e-12f) {
        axis = Vector3::Cross(std::abs(a.x) < 0.9f ? Vector3::Right() : Vector3::Up(), a);
    }
    return AngleAxis(std::acos(d) * Rad2Deg, axis);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 1.8 degrees of arc sin(theta) nears zero, so a normalised linear blend replaces
    // the division.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees. The
    // minimum keeps rounding from pushing acos out of its domain.
    const float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m < 1e-12f ? Identity() : Quaternion{x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // The rotation matrix is Ry * Rx * Rz; read the angles back from its entries.
    const Quaternion q = Normalized();
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float sinX = Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    if (std::abs(sinX) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With X at about 90 degrees up or down, Y and Z turn about the same axis and cannot be
        // told apart, so Y takes the whole turn.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    // Results lie in [0, 360), so an X of -30 reads back as 330.
    return {NormalizeDegrees(ex * Rad2Deg), NormalizeDegrees(ey * Rad2Deg),
            NormalizeDegrees(ez * Rad2Deg)};
}

} // namespace platform
