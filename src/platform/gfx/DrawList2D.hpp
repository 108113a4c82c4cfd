#pragma once
// The 2D drawing of one frame, in painting order: solid rectangles, pictures, text and
// polylines, all in screen pixels (y downwards). Back ends draw the list after the cameras;
// the OpenGL one batches consecutive items that share a picture into one draw call.
#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/gfx/FontLibrary.hpp"
#include "platform/gfx/ScreenRect.hpp"
#include "platform/gfx/Texture.hpp"

#include <memory>
#include <variant>
#include <vector>

namespace platform {

struct TextLayout;
struct PolylinePoint;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Scale (sign included) then move: a frame whose y grows upwards has scaleY < 0.
    static Affine2D ScaleThenMove(float scaleX, float scaleY, float moveX, float moveY) {
        return {scaleX, 0, 0, scaleY, moveX, moveY};
    }
};

namespace draw2d {

// A picture (white when none) tinted by color; uv in picture space 0..1, v downwards.
struct Quad {
    ScreenRect rect;
    ScreenRect uv{0, 0, 1, 1};
    Color color;
    std::shared_ptr<Texture2D> picture;
};

// One glyph of laid-out text; the back end finds its bitmap in its atlas.
struct Glyph {
    GlyphId glyph;
    FontFace face;
    int pixelSize;
    float penX;
    float baseline;
    Color color;
};

// Solid triangles with a colour per vertex (polylines).
struct Triangles {
    std::vector<Vector2> positions;
    std::vector<Color> colors;
};

// From here on, only pixels inside rect are drawn (clipped is false: the whole screen).
struct Clip {
    ScreenRect rect;
    bool clipped = false;
};

} // namespace draw2d

using DrawItem2D = std::variant<draw2d::Quad, draw2d::Glyph, draw2d::Triangles, draw2d::Clip>;

class DrawList2D {
public:
    void Clear() {
        _items.clear();
        _clips.clear();
    }
    void AddRect(const ScreenRect& rect, Color color);
    void AddImage(const ScreenRect& rect, std::shared_ptr<Texture2D> picture, Color tint,
                  const ScreenRect& uv = {0, 0, 1, 1});
    // Every visible glyph of the layout; opacity multiplies the glyphs' alpha.
    void AddText(const TextLayout& layout, float opacity = 1);
    // A polyline through points mapped by toScreen; each point's colour is tint x its colour,
    // its width thickness x its own, in the points' frame (scaled to pixels like them).
    // Colours blend along each segment, so a transparent point fades the segment leading to
    // it. Joins are mitred (limited to twice the width).
    void AddPolyline(const std::vector<PolylinePoint>& points, Color tint, float thickness,
                     const Affine2D& toScreen, bool closed = false);

    // Limits what follows to rect, within any clip already pushed, until the matching PopClip.
    void PushClip(const ScreenRect& rect);
    void PopClip();

    const std::vector<DrawItem2D>& Items() const { return _items; }

private:
    std::vector<DrawItem2D> _items;
    std::vector<ScreenRect> _clips;
};

} // namespace platform
