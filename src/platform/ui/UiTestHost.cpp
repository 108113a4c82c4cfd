/*
 * Turns object paths into screen points and plays pointer, wheel, key and touch input at them.
 * Each helper queues its events with Feed and then steps a frame, so the events reach Input
 * through the back end and the hook set by UiModule::Install handles them. A press and its release
 * normally fall in separate frames. Input, text input and the shared mixer are process-wide, so
 * they are reset both when a host starts and when it ends.
 */
#include "platform/ui/UiTestHost.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextInput.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiModule.hpp"
#include "platform/ui/UrlOpener.hpp"

namespace platform {

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

} // namespace

// The resets come before any frame is stepped, so held buttons, keys or voices of an earlier host
// cannot reach this one.
UiTestHost::UiTestHost() {
    Input::Reset();
    TextInput::Reset();
    AudioMixer::Shared().Reset();
    UiModule::Install(GetEngine());
}

// The URL handler is static too: emptying it keeps a test's recorder from being called after the
// test is over.
UiTestHost::~UiTestHost() {
    Input::Reset();
    TextInput::Reset();
    AudioMixer::Shared().Reset();
    UrlOpener::SetHandler({});
}

// Only queues the event; it runs in a later Step. Callers therefore capture their values by copy,
// since their locals may be gone by then.
void UiTestHost::Feed(std::function<void()> event) {
    Backend().QueueEvent(std::move(event));
}

// The fraction is not clamped here, so values outside 0..1 are passed on as they are.
std::optional<Vector2> UiTestHost::ScreenPoint(std::string_view path, Vector2 fraction) const {
    SceneObject* object = Find(path);
    const LayoutRect* rect = object != nullptr ? object->GetComponent<LayoutRect>() : nullptr;
    if (rect == nullptr) {
        Log::Error("UiTestHost: no object with a layout rectangle at '", path, "'");
        return std::nullopt;
    }
    return rect->ScreenRectangle().PointAt(fraction);
}

std::optional<Vector2> UiTestHost::ScreenCenter(std::string_view path) const {
    return ScreenPoint(path, {0.5f, 0.5f});
}

// Follows each glyph to its run and the run to its link, in reading order, and stops at the first
// glyph whose link matches. A link broken over two lines thus gives a point on the first of them.
std::optional<Vector2> UiTestHost::LinkPoint(std::string_view path, std::string_view linkId) const {
    const TextLabel* label = FindComponent<TextLabel>(path);
    if (label == nullptr) {
        Log::Error("UiTestHost: no label at '", path, "'");
        return std::nullopt;
    }
    const auto layout = label->Layout();
    const RichText& parsed = label->Parsed();
    if (layout) {
        for (const TextLine& line : layout->lines) {
            for (const LaidGlyph& glyph : line.glyphs) {
                // A glyph may belong to no run; its index has to be checked before it is used on
                // parsed.runs.
                if (glyph.run < 0 || glyph.run >= static_cast<int>(parsed.runs.size())) {
                    continue;
                }
                const int link = parsed.runs[static_cast<size_t>(glyph.run)].link;
                if (link >= 0 && parsed.links[static_cast<size_t>(link)] == linkId) {
                    // The middle of the glyph's advance and of its line: penX 100, advance 12, top
                    // 40 and height 30 give (106, 55).
                    return Vector2{glyph.penX + glyph.advance / 2, line.top + line.height / 2};
                }
            }
        }
    }
    Log::Error("UiTestHost: label '", path, "' shows no link '", linkId, "'");
    return std::nullopt;
}

void UiTestHost::MovePointerTo(Vector2 point) {
    _pointer = point;
    Feed([point] { Input::FeedMouseMove(point); });
    Step(FrameSeconds);
}

bool UiTestHost::Hover(std::string_view path) {
    const auto center = ScreenCenter(path);
    if (!center) {
        return false;
    }
    MovePointerTo(*center);
    return true;
}

void UiTestHost::Unhover() {
    // One pixel left of and above the screen's top-left corner; _pointer starts there as well.
    MovePointerTo({-1.0f, -1.0f});
}

// The pointer moves in a frame of its own before the press, so the target is already hovered when
// the button goes down.
void UiTestHost::ClickAt(Vector2 point, PointerButton button) {
    MovePointerTo(point);
    const int b = static_cast<int>(button);
    Feed([b] { Input::FeedMouseButton(b, true); });
    Step(FrameSeconds);
    Feed([b] { Input::FeedMouseButton(b, false); });
    Step(FrameSeconds);
}

bool UiTestHost::Click(std::string_view path, PointerButton button) {
    const auto center = ScreenCenter(path);
    if (!center) {
        return false;
    }
    ClickAt(*center, button);
    return true;
}

bool UiTestHost::ClickLink(std::string_view path, std::string_view linkId, PointerButton button) {
    const auto point = LinkPoint(path, linkId);
    if (!point) {
        return false;
    }
    ClickAt(*point, button);
    return true;
}

// The hover frame comes first, so the wheel turns with the pointer already over the object.
bool UiTestHost::Scroll(std::string_view path, float notches) {
    if (!Hover(path)) {
        return false;
    }
    Feed([notches] { Input::FeedMouseWheel(notches); });
    Step(FrameSeconds);
    return true;
}

// With the default pace, 5 steps take 8 frames: move, press, five moves, release. With
// releaseWithLastMove they take 7.
void UiTestHost::DragBetween(Vector2 from, Vector2 to, int steps, DragPace pace) {
    _pointer = from;
    Feed([from] { Input::FeedMouseMove(from); });
    Step(pace.frameSeconds);
    Feed([] { Input::FeedMouseButton(0, true); });
    Step(pace.frameSeconds);
    const int count = steps < 1 ? 1 : steps;
    for (int i = 1; i <= count; ++i) {
        // Dragging x from 100 to 200 in 5 steps visits 120, 140, 160, 180 and 200; the last
        // fraction is exactly 1, so the drag ends on the target point.
        const Vector2 point = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / count);
        _pointer = point;
        const bool release = pace.releaseWithLastMove && i == count;
        // Move and release share one event, in this order, so the button comes up at the final
        // point and not at the one before.
        Feed([point, release] {
            Input::FeedMouseMove(point);
            if (release) {
                Input::FeedMouseButton(0, false);
            }
        });
        Step(pace.frameSeconds);
    }
    if (!pace.releaseWithLastMove) {
        Feed([] { Input::FeedMouseButton(0, false); });
        Step(pace.frameSeconds);
    }
}

// Both points are worked out before the press, so an object that moves while it is dragged does
// not shift the destination.
bool UiTestHost::Drag(std::string_view path, Vector2 fromFraction, Vector2 toFraction, int steps,
                      DragPace pace) {
    const auto from = ScreenPoint(path, fromFraction);
    const auto to = ScreenPoint(path, toFraction);
    if (!from || !to) {
        return false;
    }
    DragBetween(*from, *to, steps, pace);
    return true;
}

bool UiTestHost::Select(std::string_view path) {
    SceneObject* object = Find(path);
    if (object == nullptr) {
        Log::Error("UiTestHost: no object at '", path, "' to select");
        return false;
    }
    // The event runs in the Step below, so it carries a Ref and not the bare pointer.
    Ref<SceneObject> ref(object);
    Feed([ref] {
        if (EventSystem* system = EventSystem::Current()) {
            system->SetSelectedGameObject(ref.Get());
        }
    });
    Step(FrameSeconds);
    return true;
}

bool UiTestHost::Submit(std::string_view path, Key key) {
    if (!Select(path)) {
        return false;
    }
    PressKey(key);
    return true;
}

void UiTestHost::PressKey(Key key) {
    Feed([key] { Input::FeedKey(key, true); });
    Step(FrameSeconds);
    Feed([key] { Input::FeedKey(key, false); });
    Step(FrameSeconds);
}

// The fingers keep ids 0 and 1 from down to up. Both change within one event per frame, so no
// frame sees one finger moved without the other; 5 steps take 7 frames.
void UiTestHost::TwoFingerTouch(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1, int steps) {
    Feed([a0, b0] {
        Input::FeedTouchDown(0, a0);
        Input::FeedTouchDown(1, b0);
    });
    Step(FrameSeconds);
    const int count = steps < 1 ? 1 : steps;
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / count;
        const Vector2 a = Vector2::LerpUnclamped(a0, a1, t);
        const Vector2 b = Vector2::LerpUnclamped(b0, b1, t);
        Feed([a, b] {
            Input::FeedTouchMove(0, a);
            Input::FeedTouchMove(1, b);
        });
        Step(FrameSeconds);
    }
    Feed([a1, b1] {
        Input::FeedTouchUp(0, a1);
        Input::FeedTouchUp(1, b1);
    });
    Step(FrameSeconds);
}

// An inactive object that is found gives false without a log entry; only a missing one is logged.
bool UiTestHost::IsShown(std::string_view path) const {
    const SceneObject* object = Find(path);
    if (object == nullptr) {
        Log::Error("UiTestHost: no object '", path, "' to tell whether it is shown");
        return false;
    }
    return object->ActiveInHierarchy();
}

std::optional<std::string> UiTestHost::LabelText(std::string_view path) const {
    if (const TextLabel* label = FindComponent<TextLabel>(path)) {
        return label->Text();
    }
    return std::nullopt;
}

std::optional<float> UiTestHost::SliderValue(std::string_view path) const {
    if (const Slider* slider = FindComponent<Slider>(path)) {
        return slider->value();
    }
    return std::nullopt;
}

// A scene without an event system reads the same as one with nothing selected.
std::string UiTestHost::SelectedName() const {
    EventSystem* system = EventSystem::Current();
    SceneObject* selected = system != nullptr ? system->CurrentSelectedGameObject() : nullptr;
    return selected != nullptr ? selected->Name() : std::string{};
}

} // namespace platform
