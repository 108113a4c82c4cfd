#include "screens/resethandlers/ResetHandlers.hpp"

#include "particles/SimuController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Slider.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "widgets/controller/ModelRotator.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/SlidingRadiobox.hpp"
#include "widgets/ui/ToggleC.hpp"

namespace {

// The element a handler resets, or null with an error naming what is missing: a handler put
// on the wrong object must not bring the reset down.
template <class Element> Element* ElementOf(const Resetable& handler, const char* elementName) {
    Element* element = handler.GetComponent<Element>();
    if (element == nullptr) {
        platform::Log::Error(handler.TypeName(), " on '", handler.Object().Name(), "' finds no ",
                             elementName, " on its object; nothing is reset");
    }
    return element;
}

} // namespace

void ResetActiveState::ResetElement(bool resetAll) {
    if (!SkipAction(resetAll)) {
        Object().SetActive(_isActiveByDefault);
    }
}

void ResetAnimationData::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* controller = ElementOf<SimuController>(*this, "SimuController")) {
        controller->ResetAnimationDatas();
    }
}

void ResetGraph::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* curve = ElementOf<platform::PolylineShape>(*this, "polyline")) {
        curve->ClearPoints();
        curve->MarkGeometryDirty();
    }
}

void ResetInteractable::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* toggle = ElementOf<ToggleC>(*this, "ToggleC")) {
        toggle->SetInteractable(_shouldBeActive);
    }
}

void ResetMainBoardData::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* board = ElementOf<MainBoard>(*this, "MainBoard")) {
        board->ResetDatas();
    }
}

void ResetRotation::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* rotator = ElementOf<Lumivex::Controller::ModelRotator>(*this, "ModelRotator")) {
        rotator->ResetRotation();
    }
}

void ResetSlider::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* slider = ElementOf<platform::Slider>(*this, "slider")) {
        slider->SetValue(slider->minValue());
    }
}

void ResetSlidingCheckbox::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* checkbox = ElementOf<Quillon::UI::SlidingCheckbox>(*this, "SlidingCheckbox")) {
        checkbox->CheckToLeft(true);
    }
}

void ResetSlidingRadiobox::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* radiobox = ElementOf<SlidingRadiobox>(*this, "SlidingRadiobox")) {
        radiobox->SetSelected(0, false);
    }
}

void ResetToggleGroup::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    auto* group = ElementOf<ToggleGroupC>(*this, "ToggleGroupC");
    if (group == nullptr) {
        return;
    }
    if (_deselectAll) {
        group->DeselectAll();
    } else if (_selectFirstOne) {
        ToggleC* first = group->togglez.empty() ? nullptr : group->togglez.front().Get();
        if (first == nullptr) {
            platform::Log::Error("ResetToggleGroup on '", Object().Name(),
                                 "': the group has no first toggle to switch on");
            return;
        }
        first->SetIsOn(true);
    }
}

void ResetZoom::ResetElement(bool resetAll) {
    if (SkipAction(resetAll)) {
        return;
    }
    if (auto* zoom = ElementOf<ScrollWheelOrganZoom>(*this, "ScrollWheelOrganZoom")) {
        zoom->increment = 0.0f;
    }
}
