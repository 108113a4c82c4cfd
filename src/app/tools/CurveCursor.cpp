/*
 * Lets the user read a run's curves at one minute. Clicks, drags, arrow keys and the per-frame
 * pointer check are turned into a minute, which Show stores in _minute and turns into positions
 * and texts for the line, the dots and the readout. _pinned decides what OnFrame does: unpinned,
 * it looks for a pointer or a finger to follow; pinned, it shows the stored minute again.
 * AddCurveCursor builds the objects and hands them over through SetElements; Show skips the ones
 * that are not there.
 */
#include "app/tools/CurveCursor.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "pktable/PkTable.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/SimuManager.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform;
using namespace ScreenLayout;

namespace {

constexpr float ReadoutWidth = 250;
constexpr float ReadoutHeight = 198;
constexpr float ReadoutTop = 6;
constexpr float DotSize = 12;
// The cursor's surface passes the plotting area on both sides, so that a finger reaches its
// first and its last minute.
constexpr float Margin = 16;

} // namespace

// The fraction of a minute is dropped: a clock at 93.7 gives 93. Without a session the answer is
// 0, which leaves minute 0 as the only one the clamps below allow.
int CurveCursor::LastMinute() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return 0;
    }
    return static_cast<int>(std::min(session->curDuration, session->maxDuration));
}

// The position is measured against the parent, the plotting area, because the cursor's own surface
// is wider by Margin on each side. With an area that starts at x = 100, is 600 wide and stands for
// 1440 minutes, a point at x = 250 gives 0.25 and so minute 360. In a run that has only reached
// minute 200 the result is 200, and a point in the left margin gives 0.
int CurveCursor::MinuteAt(Vector2 screenPoint) const {
    const SimuManager* session = SimuManager::Instance().Get();
    const Transform* parent = GetTransform().Parent();
    const LayoutRect* area =
        parent != nullptr ? parent->Object().GetComponent<LayoutRect>() : nullptr;
    if (session == nullptr || area == nullptr) {
        return 0;
    }
    const UiRect rect = area->ScreenRectangle();
    const float fraction =
        rect.width > 0 ? std::clamp((screenPoint.x - rect.x) / rect.width, 0.0f, 1.0f) : 0.0f;
    const int minute = static_cast<int>(std::nearbyint(fraction * session->maxDuration));
    return std::clamp(minute, 0, LastMinute());
}

// Callers may pass a minute outside the run, as OnMove does at either end: 5 - 10 is held at 0.
void CurveCursor::PinAt(int minute) {
    _pinned = true;
    Show(std::clamp(minute, 0, LastMinute()));
}

// A click on another minute moves the pin there. Letting go only clears _pinned; the line stays
// where it is until OnFrame next looks for a pointer.
void CurveCursor::OnPointerClick(PointerEventData& eventData) {
    const int minute = MinuteAt(eventData.position);
    // A second click where the cursor is pinned lets it follow the pointer again.
    if (_pinned && _minute && *_minute == minute) {
        _pinned = false;
        return;
    }
    PinAt(minute);
}

// _pinned is left alone, so a pinned cursor that is dragged stays pinned at its new minute:
// OnFrame shows again whatever _minute holds.
void CurveCursor::OnDrag(PointerEventData& eventData) {
    Show(MinuteAt(eventData.position));
}

// Focus gives the arrow keys a visible place to start from. A minute already shown is kept.
void CurveCursor::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    if (!_minute) {
        PinAt(LastMinute());
    }
}

// Only left and right belong to the time axis; the other directions go to the base class.
void CurveCursor::OnMove(AxisEventData& eventData) {
    if (eventData.moveDir != MoveDirection::Left && eventData.moveDir != MoveDirection::Right) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool fine = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    const int step =
        (fine ? FineKeyStep : KeyStep) * (eventData.moveDir == MoveDirection::Left ? -1 : 1);
    // From minute 120, Left gives 110, or 119 with Shift. With no minute shown the step counts
    // from the last one drawn, and PinAt holds the result within the run.
    PinAt(_minute.value_or(LastMinute()) + step);
    eventData.used = true;
}

// The pin goes together with the minute. Were it kept, OnFrame would show the empty minute again
// and again instead of following the pointer.
void CurveCursor::OnHide() {
    Selectable::OnHide();
    _pinned = false;
    Show(std::nullopt);
}

void CurveCursor::OnFrame() {
    Selectable::OnFrame();
    if (!_pinned) {
        std::optional<int> follow;
        if (IsPointerInside()) {
            follow = MinuteAt(Input::MousePosition());
        }
        const LayoutRect* area = Object().GetComponent<LayoutRect>();
        // A finger on the surface takes precedence over the mouse, and with several fingers the
        // last one in the list counts.
        for (const Touch& touch : Input::Touches()) {
            if (area != nullptr && area->ContainsScreenPoint(touch.position)) {
                follow = MinuteAt(touch.position);
            }
        }
        // With nothing to follow, the cursor is hidden only once the pointer is up. A drag that
        // has left the surface therefore keeps the minute OnDrag gave it.
        if (follow || !IsPointerDown()) {
            Show(follow);
        }
    } else {
        // The run goes on: the values at a pinned minute stay, and are read again in case the
        // scenario changed under a replay.
        Show(_minute);
    }
}

// An empty minute hides everything. The minute is stored even when there is no session or scenario
// to read, but then nothing is shown and the texts are left as they were.
void CurveCursor::Show(std::optional<int> minute) {
    _minute = minute;
    const SimuManager* session = SimuManager::Instance().Get();
    const bool shown = minute.has_value() && session != nullptr && session->currentScenario;
    for (LayoutRect* part : {_e.line.Get(), _e.readout.Get()}) {
        if (part != nullptr) {
            part->Object().SetActive(shown);
        }
    }
    // The amounts' dots and the blood dot exclude each other; the blood layer's own active flag
    // chooses between them.
    const SceneObject* layer = _e.bloodLayer.Get();
    const bool inBlood = layer != nullptr && layer->ActiveSelf();
    for (const Amount& amount : Amounts) {
        if (LayoutRect* dot = _e.dots[amount.state].Get()) {
            dot->Object().SetActive(shown && !inBlood);
        }
    }
    if (LayoutRect* dot = _e.bloodDot.Get()) {
        dot->Object().SetActive(shown && inBlood);
    }
    if (!shown) {
        return;
    }
    const float duration = std::max(session->maxDuration, 1.0f);
    // Margin is added because the parts are placed within the surface, which starts that far left
    // of the plotting area. Minute 360 of 1440 on an area 600 wide gives 150 + 16 = 166. The lower
    // bound of 1 on the duration avoids a division by zero.
    const float x = static_cast<float>(*minute) / duration * _e.areaSize.x + Margin;
    if (LayoutRect* line = _e.line.Get()) {
        line->SetAnchoredPosition({x - 1, 0});
    }
    if (LayoutRect* readout = _e.readout.Get()) {
        // Beside the line, on the side with room for it.
        const float left =
            x + ReadoutWidth + 12 > _e.areaSize.x + Margin ? x - ReadoutWidth - 12 : x + 12;
        // On an area 600 wide, x = 166 leaves room and the readout starts at 178; x = 466 would
        // end at 728, past 616, so it starts at 204. On a narrow area the left side may lack room
        // too, and Margin is then the limit.
        readout->SetAnchoredPosition({std::max(left, Margin), ReadoutTop});
    }
    if (TextLabel* time = _e.time.Get()) {
        time->SetText(ClockText(*minute));
    }
    const auto& scenario = *session->currentScenario;
    const Quillon::Substance::RoundedAmounts values =
        Quillon::Substance::RoundedAmountsAt(scenario, *minute);
    // The order matters: the loop below picks from this list with amount.state.
    const PerAmount<int> percents{values.released, values.absorbed, values.degraded,
                                  values.eliminated};
    const auto t = static_cast<float>(*minute);
    for (const Amount& amount : Amounts) {
        if (TextLabel* value = _e.values[amount.state].Get()) {
            value->SetText(
                Fill(_e.formats[amount.state], {std::to_string(percents[amount.state])}));
        }
        if (LayoutRect* dot = _e.dots[amount.state].Get()) {
            // Heights count down from the top: 75 % on an area 400 high gives y = 100. Half of
            // DotSize is then taken off both coordinates to centre the dot on the curve.
            const float y =
                _e.areaSize.y *
                (1 - std::clamp(AmountPercent(scenario, amount.state, t), 0.0f, 100.0f) / 100);
            dot->SetAnchoredPosition({x - DotSize / 2, y - DotSize / 2});
        }
    }
    if (const std::optional<SessionBlood> blood = CurrentBlood()) {
        const float c = Quillon::Substance::ConcentrationAt(*blood->scenario, t, blood->doseMg,
                                                            blood->drug, blood->weightKg);
        if (TextLabel* value = _e.blood.Get()) {
            value->SetText(Fill(_e.bloodFormat, {MgPerLText(c)}));
        }
        if (LayoutRect* dot = _e.bloodDot.Get()) {
            // A concentration above the top of the scale is held at the upper edge of the graph.
            const float y = _e.areaSize.y * (1 - std::clamp(c / BloodScaleTop(*blood), 0.0f, 1.0f));
            dot->SetAnchoredPosition({x - DotSize / 2, y - DotSize / 2});
        }
    }
}

// The clear image is the surface that takes the pointer, and every other part is its child. The
// graph's "Blood" child must exist before this call, since it is looked up here once; without it
// Show keeps to the amounts' dots.
CurveCursor& AddCurveCursor(AppBuild& app, SceneObject& area, Vector2 size) {
    Image& surface =
        UiFactory::CreateImage(app.scene, "Cursor", area, Unplaced(), Color(0, 0, 0, 0));
    Place(surface.Object(), {-Margin, 0, size.x + 2 * Margin, size.y});
    SceneObject& cursor = surface.Object();
    CurveCursor::Elements e;
    e.areaSize = size;
    // Show moves the line, the dots and the readout along the time axis.
    Image& line = UiFactory::CreateImage(app.scene, "Line", cursor, Unplaced(), AppStyle::Ink);
    Place(line.Object(), {0, 0, 2, size.y});
    // The line, the dots and the readout take no pointer hits, otherwise they would cover the
    // surface just where the user points.
    line.raycastTarget = false;
    e.line = Ref<LayoutRect>(*line.Object().GetComponent<LayoutRect>());
    for (const Amount& amount : Amounts) {
        Image& dot = UiFactory::CreateImage(app.scene, std::string(amount.name) + "Dot", cursor,
                                            Unplaced(), amount.color);
        Place(dot.Object(), {0, 0, DotSize, DotSize});
        dot.raycastTarget = false;
        e.dots[amount.state] = Ref<LayoutRect>(*dot.Object().GetComponent<LayoutRect>());
    }
    Image& bloodDot =
        UiFactory::CreateImage(app.scene, "BloodDot", cursor, Unplaced(), BloodCurveColor);
    Place(bloodDot.Object(), {0, 0, DotSize, DotSize});
    bloodDot.raycastTarget = false;
    e.bloodDot = Ref<LayoutRect>(*bloodDot.Object().GetComponent<LayoutRect>());
    if (Transform* layer = area.GetTransform().Find("Blood")) {
        e.bloodLayer = Ref<SceneObject>(layer->Object());
    }
    Image& readout = UiFactory::CreateImage(app.scene, "Readout", cursor, Unplaced(),
                                            Color::FromBytes(8, 14, 26, 225));
    const UiRect readoutRect{0, ReadoutTop, ReadoutWidth, ReadoutHeight};
    Place(readout.Object(), readoutRect);
    readout.raycastTarget = false;
    e.readout = Ref<LayoutRect>(*readout.Object().GetComponent<LayoutRect>());
    // The minute, then the four amounts one under the other.
    UiRect lines = Inset(Inner(readoutRect), {12, 6, 12, 6});
    TextLabel& time =
        AddHeading(app, "Time", readout.Object(), Unplaced(), "", 24, AppStyle::Accent);
    Place(time.Object(), CutTop(lines, 34));
    e.time = Ref<TextLabel>(time);
    // One row more than there are amounts: after the loop, row stands at the last one, which takes
    // the concentration.
    const std::vector<UiRect> rows = EqualColumn(lines, static_cast<int>(Amounts.size()) + 1);
    std::size_t row = 0;
    for (const Amount& amount : Amounts) {
        TextLabel& value = AddHeading(app, std::string(amount.name) + "Value", readout.Object(),
                                      Unplaced(), "", 22, amount.color);
        Place(value.Object(), rows[row++]);
        e.values[amount.state] = Ref<TextLabel>(value);
        e.formats[amount.state] = app.texts.Text("cursor." + std::string(amount.name));
    }
    TextLabel& blood =
        AddHeading(app, "BloodValue", readout.Object(), Unplaced(), "", 22, BloodCurveColor);
    Place(blood.Object(), rows[row]);
    e.blood = Ref<TextLabel>(blood);
    e.bloodFormat = app.texts.Text("cursor.blood");
    auto& component = cursor.AddComponent<CurveCursor>();
    // The surface stays clear whatever its state: the line and the focus frame show it.
    component.transition = SelectableTransition::None;
    component.SetElements(std::move(e));
    AddFocusFrame(app.scene, component);
    return component;
}
