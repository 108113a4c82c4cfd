#pragma once

#include "platform/core/TestHost.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/Input.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How a drag's frames go: their length, and whether the button comes up in the frame of the
// last move (a hand that lets go as it stops) or in the frame after it.
struct DragPace {
    float frameSeconds = 1.0f / 60.0f;
    bool releaseWithLastMove = false;
};

// The headless test host with the UI toolkit installed: pointer, key and touch input sent
// to objects named by their path, and readers for labels and sliders. Every input helper
// feeds events at the start of a frame and steps the frames it needs (1/60 s each unless a
// drag's pace says otherwise).
// Helpers that need an object return false, and log an error, when it is missing or has
// no layout rectangle.
class UiTestHost : public TestHost {
public:
    UiTestHost();
    ~UiTestHost() override;

    // Centre of the object's layout rectangle on screen.
    std::optional<Vector2> ScreenCenter(std::string_view path) const;
    // Point at fractions (0..1, from the top-left corner) of its rectangle on screen.
    std::optional<Vector2> ScreenPoint(std::string_view path, Vector2 fraction) const;
    // Centre of the first character of the link `linkId` in the label at path.
    std::optional<Vector2> LinkPoint(std::string_view path, std::string_view linkId) const;

    // One frame with the pointer at point.
    void MovePointerTo(Vector2 point);
    // The pointer onto the object's centre (one frame).
    bool Hover(std::string_view path);
    // The pointer away from every object (one frame).
    void Unhover();
    // Pointer over the object's centre, button down, button up (three frames).
    bool Click(std::string_view path, PointerButton button = PointerButton::Left);
    void ClickAt(Vector2 point, PointerButton button = PointerButton::Left);
    bool ClickLink(std::string_view path, std::string_view linkId,
                   PointerButton button = PointerButton::Left);
    // Press at one point of the object, move in `steps` frames to another, release.
    bool Drag(std::string_view path, Vector2 fromFraction, Vector2 toFraction, int steps = 5,
              DragPace pace = {});
    void DragBetween(Vector2 from, Vector2 to, int steps = 5, DragPace pace = {});
    // The pointer onto the object's centre, then the wheel turned by notches (two frames).
    bool Scroll(std::string_view path, float notches);
    // Makes the object the selected one (one frame).
    bool Select(std::string_view path);
    // Selects the object, then Return (or keypad Enter) down and up.
    bool Submit(std::string_view path, Key key = Key::Return);
    // Key down in one frame, up in the next.
    void PressKey(Key key);
    // Two fingers down at a0, b0, moved in `steps` frames to a1, b1, then lifted.
    void TwoFingerTouch(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1, int steps = 5);

    // The object at path is shown (active with all its parents); false, and logged, when there
    // is no such object.
    bool IsShown(std::string_view path) const;

    // The markup of the label at path (nullopt without one).
    std::optional<std::string> LabelText(std::string_view path) const;
    std::optional<float> SliderValue(std::string_view path) const;
    // The selected object's name, empty when none.
    std::string SelectedName() const;

private:
    void Feed(std::function<void()> event);
    Vector2 _pointer{-1.0f, -1.0f};
};

} // namespace platform
