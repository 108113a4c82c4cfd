/*
 * Turns drawing calls into a flat list of items whose order is the painting order. Clips are items
 * too: _clips holds the nesting while the list is built, and each push or effective pop writes the
 * resulting rectangle into _items, so a reader of the list needs no stack. Polylines are converted
 * to screen-space triangles here, while text stays as glyph references.
 */
#include "platform/gfx/DrawList2D.hpp"

#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float MiterLimit = 2.0f;

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

} // namespace

void DrawList2D::PushClip(const ScreenRect& rect) {
    ScreenRect clip = rect;
    if (!_clips.empty()) {
        const ScreenRect& outer = _clips.back();
        const float x0 = std::max(clip.x, outer.x);
        const float y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // Disjoint rectangles would give a negative size, so it stops at 0 and nothing shows. An
        // outer clip spanning x 0..100 and a new one spanning 80..130 leave x = 80, width = 20.
        clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    _clips.push_back(clip);
    _items.emplace_back(draw2d::Clip{clip, true});
}

// Writes the enclosing clip again, or an unclipped one after the last pop. A pop without a push
// does nothing.
void DrawList2D::PopClip() {
    if (_clips.empty()) {
        return;
    }
    _clips.pop_back();
    _items.emplace_back(_clips.empty() ? draw2d::Clip{} : draw2d::Clip{_clips.back(), true});
}

void DrawList2D::AddRect(const ScreenRect& rect, Color color) {
    _items.emplace_back(draw2d::Quad{rect, {0, 0, 1, 1}, color, nullptr});
}

void DrawList2D::AddImage(const ScreenRect& rect, std::shared_ptr<Texture2D> picture, Color tint,
                          const ScreenRect& uv) {
    _items.emplace_back(draw2d::Quad{rect, uv, tint, std::move(picture)});
}

void DrawList2D::AddText(const TextLayout& layout, float opacity) {
    for (const TextLine& line : layout.lines) {
        for (const LaidGlyph& glyph : line.glyphs) {
            // Glyphs without an area, such as spaces, have nothing to paint.
            if (glyph.width <= 0 || glyph.height <= 0) {
                continue;
            }
            Color color = glyph.color;
            color.a *= opacity;
            _items.emplace_back(draw2d::Glyph{glyph.glyph, glyph.face, glyph.pixelSize,
                                              glyph.originX, glyph.originY, color});
        }
    }
}

void DrawList2D::AddPolyline(const std::vector<PolylinePoint>& points, Color tint, float thickness,
                             const Affine2D& toScreen, bool closed) {
    // Screen positions, consecutive duplicates dropped (they have no direction).
    std::vector<Vector2> p;
    std::vector<float> halfWidth;
    std::vector<Color> colors;
    // The square root of the area scale gives one width factor for all directions: scales 2 and -2
    // give 2, and so do 1 and 4.
    const float scale = std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    for (const PolylinePoint& point : points) {
        const Vector2 screen = toScreen.Apply(point.point);
        // The first point of such a run stays; the colour and thickness of the dropped ones are
        // lost.
        if (!p.empty() && Vector2::Distance(p.back(), screen) < 1e-4f) {
            continue;
        }
        p.push_back(screen);
        halfWidth.push_back(0.5f * std::abs(thickness * point.thickness) * scale);
        colors.push_back(tint * point.color);
    }
    const std::size_t n = p.size();
    if (n < 2) {
        return;
    }
    // The last point already repeats the first, so a closing segment would have no length and no
    // direction.
    if (closed && n > 2 && Vector2::Distance(p.front(), p.back()) < 1e-4f) {
        closed = false;
    }
    const std::size_t segments = closed ? n : n - 1;
    auto direction = [&](std::size_t segment) {
        return (p[(segment + 1) % n] - p[segment]).Normalized();
    };
    // Offset from each point to the stroke's left edge.
    std::vector<Vector2> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        // An open line's ends have one neighbouring segment and take its perpendicular alone; in a
        // closed line the indices wrap round.
        const bool hasBefore = closed || i > 0;
        const bool hasAfter = closed || i + 1 < n;
        const Vector2 before = hasBefore ? Perpendicular(direction((i + n - 1) % n)) : Vector2{};
        const Vector2 after = hasAfter ? Perpendicular(direction(i)) : Vector2{};
        if (!hasBefore || !hasAfter) {
            offsets[i] = (hasBefore ? before : after) * halfWidth[i];
            continue;
        }
        Vector2 miter = (before + after).Normalized();
        // This is the cosine of half the turn. Dividing by it keeps the stroke's width constant
        // along both segments: a right-angle turn gives about 0.707, so the corner lies 1.41
        // half-widths out. Below 0.5, a turn of more than 120 degrees, the corner would pass
        // MiterLimit.
        const float cosine = Vector2::Dot(miter, after);
        if (miter.SqrMagnitude() < 0.5f || cosine < 1.0f / MiterLimit) {
            // Folding back on itself or too sharp: a plain square join.
            miter = after;
            offsets[i] = miter * halfWidth[i];
        } else {
            offsets[i] = miter * (halfWidth[i] / cosine);
        }
    }
    draw2d::Triangles triangles;
    triangles.positions.reserve(segments * 6);
    triangles.colors.reserve(segments * 6);
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t i = s;
        const std::size_t j = (s + 1) % n;
        const Vector2 a = p[i] + offsets[i];
        const Vector2 b = p[i] - offsets[i];
        const Vector2 c = p[j] + offsets[j];
        const Vector2 d = p[j] - offsets[j];
        // Two triangles sharing the edge b-c. The next segment starts from the same offsets at j,
        // so the strips meet without a gap. The colours below must follow the same vertex order.
        triangles.positions.insert(triangles.positions.end(), {a, b, c, c, b, d});
        triangles.colors.insert(triangles.colors.end(),
                                {colors[i], colors[i], colors[j], colors[j], colors[i], colors[j]});
    }
    _items.emplace_back(std::move(triangles));
}

} // namespace platform
