/*
 * Turns the child transforms of an object into a path that can be sampled by distance. Refresh
 * caches the waypoints' positions, up vectors and running distances, and Evaluate works from these
 * caches alone, so a child moved since the last Refresh does not count yet. A sample is found by
 * picking the segment that holds the distance, interpolating within it, and building the three
 * directions from the tangent and the blended up vectors.
 */
#include "platform/core/WaypointPath.hpp"

#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {
namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the curve between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Derivative of CatmullRom by t. It is (p2 - p0) / 2 at the start and (p3 - p1) / 2 at the end, so
// adjoining segments meet in the same direction.
Vector3 CatmullRomTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * t) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * t2)) *
           0.5f;
}
} // namespace

void WaypointPath::Refresh() {
    const Transform& transform = GetTransform();
    const std::size_t count = transform.ChildCount();
    if (count < 2) {
        return;
    }
    _points.clear();
    _ups.clear();
    _cumulative.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Transform& child = transform.GetChild(i);
        _points.push_back(child.WorldPosition());
        _ups.push_back(child.Up());
    }
    float distance = 0.0f;
    _cumulative.push_back(0.0f);
    for (std::size_t i = 1; i < count; ++i) {
        distance += Vector3::Distance(_points[i], _points[i - 1]);
        _cumulative.push_back(distance);
    }
    // Stored for an open path as well, so closedCircuit can be switched without another Refresh.
    _closingLength = Vector3::Distance(_points.front(), _points.back());
}

float WaypointPath::TotalLength() const {
    if (_cumulative.empty()) {
        return 0.0f;
    }
    return _cumulative.back() + (closedCircuit ? _closingLength : 0.0f);
}

Vector3 WaypointPath::FirstPoint() const {
    return _points.empty() ? Vector3::Zero() : _points.front();
}

int WaypointPath::WaypointIndex(int index, bool closed) const {
    const int count = static_cast<int>(_points.size());
    if (closed) {
        // The remainder of a negative index is negative in C++, hence the second step: with 4
        // waypoints, -1 gives -1, then 3.
        return ((index % count) + count) % count;
    }
    return Clamp(index, 0, count - 1);
}

PathSample WaypointPath::Evaluate(float distance, bool smooth) const {
    PathSample sample;
    if (_points.empty()) {
        return sample;
    }
    sample.position = _points.front();
    const float total = TotalLength();
    // With all waypoints in one spot there is no length to divide by, so the sample is that point
    // with default directions.
    if (_points.size() < 2 || total <= 0.0f) {
        return sample;
    }
    const bool closed = closedCircuit;
    const int count = static_cast<int>(_points.size());
    float d = closed ? Repeat(distance + total, total) : Clamp(distance, 0.0f, total);
    if (closed && d >= total) {
        d = 0.0f;
    }

    const int segments = closed ? count : count - 1;
    int segment = segments - 1;
    for (int i = 0; i < segments; ++i) {
        // The closing segment has no entry in _cumulative and ends at total. On a closed square of
        // side 10 the ends are 10, 20, 30 and 40, so d = 35 picks segment 3 with t = 0.5.
        const float end = i + 1 < count ? _cumulative[static_cast<std::size_t>(i + 1)] : total;
        if (end >= d) {
            segment = i;
            break;
        }
    }
    const float start = _cumulative[static_cast<std::size_t>(segment)];
    const float end =
        segment + 1 < count ? _cumulative[static_cast<std::size_t>(segment + 1)] : total;
    // Distances are measured along straight segments even when smoothing, so equal steps of
    // distance need not be equal steps on the curve.
    const float t = end > start ? (d - start) / (end - start) : 0.0f;

    const auto point = [this, closed](int index) {
        return _points[static_cast<std::size_t>(WaypointIndex(index, closed))];
    };
    const Vector3 p1 = point(segment);
    const Vector3 p2 = point(segment + 1);
    Vector3 tangent;
    if (smooth) {
        // At the ends of an open path the clamped index repeats the end waypoint as the outer
        // control point.
        const Vector3 p0 = point(segment - 1);
        const Vector3 p3 = point(segment + 2);
        sample.position = CatmullRom(p0, p1, p2, p3, t);
        tangent = CatmullRomTangent(p0, p1, p2, p3, t);
    } else {
        sample.position = Vector3::LerpUnclamped(p1, p2, t);
        tangent = p2 - p1;
    }

    const Vector3 up1 = _ups[static_cast<std::size_t>(WaypointIndex(segment, closed))];
    const Vector3 up2 = _ups[static_cast<std::size_t>(WaypointIndex(segment + 1, closed))];
    const Vector3 forward = tangent.Normalized();
    if (forward != Vector3::Zero()) {
        sample.forward = forward;
    }
    Vector3 right =
        Vector3::Cross(Vector3::LerpUnclamped(up1, up2, t), sample.forward).Normalized();
    // The product vanishes when the blended up vector is zero or parallel to forward, so the
    // world's up steps in. If the path also runs vertically, the sample keeps its default right
    // and up.
    if (right == Vector3::Zero()) {
        right = Vector3::Cross(Vector3::Up(), sample.forward).Normalized();
    }
    if (right != Vector3::Zero()) {
        sample.right = right;
        // Recomputed from the other two, so up is perpendicular to forward even where the
        // waypoints' up vectors lean.
        sample.up = Vector3::Cross(sample.forward, sample.right);
    }
    return sample;
}

} // namespace platform
