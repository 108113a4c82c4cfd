/*
 * Passes drags and their end from the canvas to the model's rotator, and drops them when there is
 * none.
 */
#include "app/run/DragTurnsModel.hpp"

#include "widgets/controller/ModelRotator.hpp"

void DragTurnsModel::OnDrag(platform::PointerEventData& eventData) {
    if (auto* r = rotator.Get()) {
        r->OnDrag(eventData);
    }
}

void DragTurnsModel::OnEndDrag(platform::PointerEventData& eventData) {
    if (auto* r = rotator.Get()) {
        r->OnEndDrag(eventData);
    }
}
