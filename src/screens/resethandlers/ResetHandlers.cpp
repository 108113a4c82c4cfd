/*
 * Each handler turns a reset request into a short action on its own scene object. All but
 * ResetActiveState pass through ResetOwnElement, which tests the scope, looks up the component and
 * then runs the handler's lambda on it. ResetActiveState needs no component, so it tests the scope
 * itself. A handler changes nothing in itself, so a repeated reset makes the same request again.
 */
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

// Runs `reset` on the element of type Element on the handler's object, when this reset is for
// the handler. A handler put on an object without its element says so and does nothing: it
// must not bring the rest of the reset down.
template <class Element, class Reset>
void ResetOwnElement(const Resetable& handler, bool resetAll, const char* elementName,
                     Reset reset) {
    // The scope is tested before the lookup, so a handler that is not concerned logs nothing even
    // when its element is absent. Off the animation screen, a partial reset gives !false &&
    // !false, which is true, and the handler returns here.
    if (handler.SkipAction(resetAll)) {
        return;
    }
    if (Element* element = handler.GetComponent<Element>()) {
        reset(*element);
    } else {
        platform::Log::Error(handler.TypeName(), " on '", handler.Object().Name(), "' finds no ",
                             elementName, " on its object; nothing is reset");
    }
}

} // namespace

void ResetActiveState::ResetElement(bool resetAll) {
    if (!SkipAction(resetAll)) {
        Object().SetActive(_isActiveByDefault);
    }
}

void ResetAnimationData::ResetElement(bool resetAll) {
    ResetOwnElement<SimuController>(*this, resetAll, "SimuController",
                                    [](SimuController& c) { c.ResetAnimationDatas(); });
}

void ResetGraph::ResetElement(bool resetAll) {
    ResetOwnElement<platform::PolylineShape>(*this, resetAll, "polyline",
                                             [](platform::PolylineShape& curve) {
                                                 // Emptying the points comes first; the mark then
                                                 // tells the shape that geometry built from the old
                                                 // points is out of date.
                                                 curve.ClearPoints();
                                                 curve.MarkGeometryDirty();
                                             });
}

void ResetInteractable::ResetElement(bool resetAll) {
    ResetOwnElement<ToggleC>(*this, resetAll, "ToggleC",
                             [this](ToggleC& toggle) { toggle.SetInteractable(_shouldBeActive); });
}

void ResetMainBoardData::ResetElement(bool resetAll) {
    ResetOwnElement<MainBoard>(*this, resetAll, "MainBoard",
                               [](MainBoard& board) { board.ResetDatas(); });
}

void ResetRotation::ResetElement(bool resetAll) {
    ResetOwnElement<Lumivex::Controller::ModelRotator>(
        *this, resetAll, "ModelRotator",
        [](Lumivex::Controller::ModelRotator& rotator) { rotator.ResetRotation(); });
}

void ResetSlider::ResetElement(bool resetAll) {
    ResetOwnElement<platform::Slider>(*this, resetAll, "slider", [](platform::Slider& slider) {
        // The target is the slider's own minimum, not zero: a slider running from 5 to 20 goes
        // back to 5.
        slider.SetValue(slider.minValue());
    });
}

void ResetSlidingCheckbox::ResetElement(bool resetAll) {
    ResetOwnElement<Quillon::UI::SlidingCheckbox>(
        *this, resetAll, "SlidingCheckbox",
        [](Quillon::UI::SlidingCheckbox& checkbox) { checkbox.CheckToLeft(true); });
}

void ResetSlidingRadiobox::ResetElement(bool resetAll) {
    ResetOwnElement<SlidingRadiobox>(
        *this, resetAll, "SlidingRadiobox",
        [](SlidingRadiobox& radiobox) { radiobox.SetSelected(0, false); });
}

void ResetToggleGroup::ResetElement(bool resetAll) {
    ResetOwnElement<ToggleGroupC>(*this, resetAll, "ToggleGroupC", [this](ToggleGroupC& group) {
        // When both flags are set, deselecting wins; when neither is set, the group is left as it
        // is.
        if (_deselectAll) {
            group.DeselectAll();
        } else if (_selectFirstOne) {
            // The empty test must come before front(), which is undefined on an empty vector. A
            // first entry whose toggle no longer exists also ends up as null here.
            ToggleC* first = group.togglez.empty() ? nullptr : group.togglez.front().Get();
            if (first == nullptr) {
                platform::Log::Error("ResetToggleGroup on '", Object().Name(),
                                     "': the group has no first toggle to switch on");
                // This leaves only the lambda, so the controller's loop goes on to its next
                // element.
                return;
            }
            first->SetIsOn(true);
        }
    });
}

void ResetZoom::ResetElement(bool resetAll) {
    ResetOwnElement<ScrollWheelOrganZoom>(*this, resetAll, "ScrollWheelOrganZoom",
                                          [](ScrollWheelOrganZoom& zoom) { zoom.ResetZoom(); });
}
