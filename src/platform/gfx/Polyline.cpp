/*
 * Edits and paints a point list that several shapes may share: a point added or cleared through
 * one shows in all sharers, but only the calling shape's geometry version rises.
 */
#include "platform/gfx/Polyline.hpp"

namespace platform {

void PolylineShape::AddPoint(const PolylinePoint& point) {
    _points->push_back(point);
    MarkGeometryDirty();
}

void PolylineShape::AddPoint(Vector2 point, Color pointColor, float pointThickness) {
    AddPoint(PolylinePoint{point, pointColor, pointThickness});
}

void PolylineShape::ClearPoints() {
    _points->clear();
    MarkGeometryDirty();
}

void PolylineShape::SetSharedPoints(std::shared_ptr<PolylinePoints> points) {
    // Null becomes a new empty list, since the other methods dereference _points unchecked.
    _points = points ? std::move(points) : std::make_shared<PolylinePoints>();
    MarkGeometryDirty();
}

void PolylineShape::Paint(DrawList2D& list) {
    list.AddPolyline(*_points, color, thickness, localToScreen, closed);
}

} // namespace platform
