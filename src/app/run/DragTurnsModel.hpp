// The 3D view's surface on the canvas: a drag over it turns the anatomy, the wheel zooms it. Its
// rotator sits on the model itself, which the canvas's pointer events cannot reach, so that the
// replay's reset puts the model back in its own pose.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiEventTarget.hpp"

namespace Lumivex::Controller {
class ModelRotator;
}

class DragTurnsModel : public platform::Cloneable<DragTurnsModel>, public platform::UiEventTarget {
public:
    platform::Ref<Lumivex::Controller::ModelRotator> rotator;

    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
};
