#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/gfx/DrawList2D.hpp"

namespace platform {

class LayoutRect;

// Something a canvas draws in its element's layout rectangle: a colour, a tint that
// selectable controls fade, and whether the pointer can hit it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    // Fades the tint (which multiplies the colour) to target over real seconds; 0 is at once.
    void CrossFadeColor(Color target, float duration);
    Color CurrentTint() const;
    // Colour as drawn: colour x tint, alpha x the opacity groups above.
    Color DrawnColor() const;

    LayoutRect* Rect() const;
    // Drawn this frame and under the point (screen pixels).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Adds what it draws to the list.
    virtual void Populate(DrawList2D& list) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _tintFrom = Color::White();
    Color _tintTarget = Color::White();
    double _tintStart = 0.0;
    float _tintDuration = 0.0f;
};

} // namespace platform
