// Reading the curves: on a graph of the run, a vertical line that follows the pointer, a finger
// or the arrow keys along the time axis, with the minute and the four amounts at that minute in
// their colours. A click or a tap pins it where it is; the keyboard moves it pinned.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Selectable.hpp"
#include "simulation/Amounts.hpp"

#include <optional>

namespace platform {
class LayoutRect;
class TextLabel;
} // namespace platform

struct AppBuild;

class CurveCursor : public platform::Cloneable<CurveCursor, platform::Selectable> {
public:
    // Minutes an arrow key moves the cursor by, and with Shift held.
    static constexpr int KeyStep = 10;
    static constexpr int FineKeyStep = 1;

    struct Elements {
        // The plotting area's size in canvas units.
        platform::Vector2 areaSize;
        platform::Ref<platform::LayoutRect> line;
        platform::Ref<platform::LayoutRect> readout;
        platform::Ref<platform::TextLabel> time;
        PerAmount<platform::Ref<platform::TextLabel>> values;
        PerAmount<platform::Ref<platform::LayoutRect>> dots;
        // Per amount, "Libéré : {0} %".
        PerAmount<std::string> formats;
        // The concentration at the minute, "Dans le sang : {0} mg/L", and its dot, shown on the
        // blood curve in place of the amounts' while the graph's blood layer is.
        platform::Ref<platform::TextLabel> blood;
        platform::Ref<platform::LayoutRect> bloodDot;
        platform::Ref<platform::SceneObject> bloodLayer;
        std::string bloodFormat;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }

    // The minute the cursor reads, if it is shown.
    std::optional<int> Minute() const { return _minute; }
    bool Pinned() const { return _pinned; }
    // Puts the cursor at a minute (held within the minutes drawn so far) and pins it.
    void PinAt(int minute);
    // The last minute the graph has drawn: the session's clock.
    static int LastMinute();

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnSelect(platform::BaseEventData& eventData) override;
    void OnMove(platform::AxisEventData& eventData) override;

protected:
    void OnHide() override;
    void OnFrame() override;

private:
    // The minute under a screen point's x, within the minutes drawn.
    int MinuteAt(platform::Vector2 screenPoint) const;
    void Show(std::optional<int> minute);

    Elements _e;
    std::optional<int> _minute;
    bool _pinned = false;
};

// Over the plotting area of the given size in canvas units, a cursor named "Cursor".
CurveCursor& AddCurveCursor(AppBuild& app, platform::SceneObject& area, platform::Vector2 size);
