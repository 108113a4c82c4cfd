/*
 * Builds a whole-step slider with a button at each end, enlarged so that a finger can work it, and
 * lays the three out in a row. AddStepSlider creates the parts without a place, so a caller has to
 * position them afterwards, for instance by passing the result of PlacesOf to PlaceStepSlider. The
 * buttons act only through the slider's StepBy.
 */
#include "app/board/StepSlider.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;
using namespace ScreenLayout;

namespace {

constexpr float BarHeight = 24;
constexpr float ButtonGap = 12;

// Null when the reference is empty, the object has no parent or the parent has no LayoutRect;
// MakeFingerSized then leaves that area as it was.
LayoutRect* ParentRect(const Ref<LayoutRect>& child) {
    const Transform* parent = child ? child->GetTransform().Parent() : nullptr;
    return parent != nullptr ? parent->Object().GetComponent<LayoutRect>() : nullptr;
}

// The bar, its fill and the thumb's slide area run between the thumb's centres at either end, so
// that the thumb never leaves the control and the value under a press is the one under the thumb.
void MakeFingerSized(AppBuild& app, Slider& slider) {
    constexpr float Half = StepSlider::FingerSize / 2;
    // (72 - 24) / 2 = 24 units above and below, which leaves a bar 24 units high in a control 72
    // high.
    constexpr float BarInset = (StepSlider::FingerSize - BarHeight) / 2;
    SceneObject& root = slider.Object();
    if (Transform* bar = root.GetTransform().Find("Background")) {
        bar->Object().GetComponent<LayoutRect>()->Configure(
            UiFactory::Fill(Half, BarInset, Half, BarInset));
    }
    if (LayoutRect* fillArea = ParentRect(slider.fillRect)) {
        fillArea->Configure(UiFactory::Fill(Half, BarInset, Half, BarInset));
    }
    if (LayoutRect* slideArea = ParentRect(slider.handleRect)) {
        slideArea->Configure(UiFactory::Fill(Half, 0, Half, 0));
    }
    if (LayoutRect* handle = slider.handleRect.Get()) {
        handle->SetSizeDelta({StepSlider::FingerSize, 0});
        // The visible grip is inset 10 units on each side of the handle, so the handle stays
        // larger than what is drawn. It takes no presses itself, leaving them to what lies
        // beneath.
        UiFactory::CreateImage(app.scene, "Grip", handle->Object(), UiFactory::Fill(10, 10, 10, 10),
                               AppStyle::DarkInk)
            .raycastTarget = false;
    }
    // Presses anywhere on the control's height, not only on the bar.
    UiFactory::CreateImage(app.scene, "TouchBand", root, UiFactory::Fill(), Color::Clear());
}

Button& AddStepButton(AppBuild& app, const std::string& name, SceneObject& parent,
                      const std::string& label, Slider& slider, int steps) {
    Button& button = AddButton(app, name, parent, Unplaced(), label, 40);
    // The slider takes the arrow and page keys itself: Tab need not stop on its buttons.
    button.navigation.mode = Navigation::Mode::None;
    // The listener outlives this call, so it holds its own Ref, tested at each click: once the
    // slider is gone, a click does nothing.
    button.onClick.AddListener([slider = Ref<Slider>(slider), steps] {
        if (Slider* s = slider.Get()) {
            s->StepBy(steps);
        }
    });
    return button;
}

} // namespace

StepSlider AddStepSlider(AppBuild& app, const std::string& name, SceneObject& parent, float min,
                         float max, float value) {
    Slider& slider = UiFactory::CreateSlider(app.scene, name + "Slider", parent, Unplaced(), min,
                                             max, value, true);
    MakeFingerSized(app, slider);
    Button& less =
        AddStepButton(app, name + "Less", parent, app.texts.Text("board.stepDown"), slider, -1);
    Button& more =
        AddStepButton(app, name + "More", parent, app.texts.Text("board.stepUp"), slider, 1);
    return {slider, less, more};
}

StepSliderPlaces PlacesOf(const StepSlider& parts) {
    return {Ref<SceneObject>(parts.slider.Object()), Ref<SceneObject>(parts.less.Object()),
            Ref<SceneObject>(parts.more.Object())};
}

void PlaceStepSlider(const StepSliderPlaces& parts, const UiRect& row) {
    constexpr float Size = StepSlider::FingerSize;
    // The band is centred on the row's height. In a row 600 wide the buttons take 72 each and the
    // two gaps 12 each, which leaves the slider 600 - 144 - 24 = 432.
    const UiRect band = Anchor(row, {0, 0.5f}, {row.width, Size});
    const std::vector<UiRect> cells = Row(band, {Fixed(Size), Share(), Fixed(Size)}, ButtonGap);
    Place(parts.less, cells[0]);
    Place(parts.slider, cells[1]);
    Place(parts.more, cells[2]);
}
