#pragma once

#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"

namespace platform {

// A selectable that raises onClick on a primary-button click or a submit while interactable.
class Button : public Cloneable<Button, Selectable> {
public:
    CallbackList<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    Routine FinishSubmit();
};

} // namespace platform
