#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Vector3.hpp"

#include <vector>

namespace platform {

// A point on a path with its directions.
struct PathSample {
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    Vector3 up = Vector3::Up();
    Vector3 right = Vector3::Right();
};

// A path through the world positions of its object's children, in child order. The children are
// re-read when the component is created and every frame; with fewer than two children the path
// keeps the waypoints it had.
class WaypointPath : public Cloneable<WaypointPath> {
public:
    bool smoothing = true;      // Catmull-Rom through the waypoints, else straight segments
    bool closedCircuit = false; // a segment joins the last waypoint back to the first

    // Re-reads the children now (done on creation and every frame).
    void Refresh();

    // Sum of the segment lengths, the closing one included on a circuit.
    float TotalLength() const;
    // The sample at distance d along the path: wrapped on a circuit, clamped otherwise.
    PathSample Evaluate(float distance) const { return Evaluate(distance, smoothing); }
    PathSample Evaluate(float distance, bool smooth) const;
    // The first waypoint, or the zero vector without waypoints.
    Vector3 FirstPoint() const;

    const std::vector<Vector3>& Waypoints() const { return _points; }
    // Distance along the path at each waypoint (from the first one).
    const std::vector<float>& CumulativeDistances() const { return _cumulative; }

protected:
    void OnCreate() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    // Index of a waypoint around the path: wrapped on a circuit, clamped otherwise.
    int WaypointIndex(int index, bool closed) const;

    std::vector<Vector3> _points;
    std::vector<Vector3> _ups;
    std::vector<float> _cumulative;
    float _closingLength = 0.0f;
};

} // namespace platform
