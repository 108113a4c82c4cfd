/*
 * Works out the colour and the hit test that drawable UI elements share. A fade is not stepped
 * each frame: it stores its two tints, start time and duration, and the tint is computed from the
 * unscaled clock whenever it is asked for.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"

namespace platform {

void Graphic::CrossFadeColor(Color target, float duration) {
    // Must be read before the fields below change, so that a fade begun during another one
    // continues from the tint then showing.
    _tintFrom = CurrentTint();
    _tintTarget = target;
    _tintStart = Time::UnscaledNow();
    _tintDuration = duration > 0 ? duration : 0.0f;
}

Color Graphic::CurrentTint() const {
    if (_tintDuration <= 0) {
        return _tintTarget;
    }
    const float t = static_cast<float>((Time::UnscaledNow() - _tintStart) / _tintDuration);
    return Color::Lerp(_tintFrom, _tintTarget, t);
}

Color Graphic::DrawnColor() const {
    Color drawn = color * CurrentTint();
    drawn.a *= OpacityGroup::EffectiveAlpha(Object());
    return drawn;
}

LayoutRect* Graphic::Rect() const {
    return Object().GetComponent<LayoutRect>();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const LayoutRect* rect = Rect();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

} // namespace platform
