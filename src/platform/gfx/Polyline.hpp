#pragma once
// Polylines of the vector-shape library: a list of points (position, colour, thickness) that
// several shapes may share, drawn as one stroke.
#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/gfx/DrawList2D.hpp"
#include "platform/gfx/Painter2D.hpp"

#include <memory>
#include <vector>

namespace platform {

struct PolylinePoint {
    Vector2 point;
    Color color = Color::White();
    float thickness = 1;
};

using PolylinePoints = std::vector<PolylinePoint>;

// A polyline shape. Its points live in its own frame; localToScreen maps them to pixels
// (the UI toolkit sets it from the shape's layout rectangle).
class PolylineShape : public Cloneable<PolylineShape, Painter2D> {
public:
    PolylineShape() : _points(std::make_shared<PolylinePoints>()) {}
    // A template copy gets a list of its own, with the same points.
    PolylineShape(const PolylineShape& other)
        : Cloneable(other), color(other.color), thickness(other.thickness), closed(other.closed),
          localToScreen(other.localToScreen),
          _points(std::make_shared<PolylinePoints>(*other._points)) {}

    Color color = Color::White();
    float thickness = 2;
    bool closed = false;
    Affine2D localToScreen;

    void AddPoint(const PolylinePoint& point);
    void AddPoint(Vector2 point, Color pointColor = Color::White(), float pointThickness = 1);
    void ClearPoints();
    std::size_t PointCount() const { return _points->size(); }
    const PolylinePoints& Points() const { return *_points; }
    // The list itself: a shape given another's list draws the same points, present and to come.
    const std::shared_ptr<PolylinePoints>& SharedPoints() const { return _points; }
    void SetSharedPoints(std::shared_ptr<PolylinePoints> points);
    // The geometry is rebuilt at each paint; kept for callers that say so after editing the
    // shared list by hand.
    void MarkGeometryDirty() { ++_geometryVersion; }
    std::uint64_t GeometryVersion() const { return _geometryVersion; }

    void Paint(DrawList2D& list) override;

private:
    std::shared_ptr<PolylinePoints> _points;
    std::uint64_t _geometryVersion = 0;
};

} // namespace platform
