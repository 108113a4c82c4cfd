// The simulation screen's guided tour, opened by its "?" button: a few steps, each a card that
// says what one part of the screen is for, with that part framed. The tour holds the session's
// run while it is open, so it goes on after it if nothing else holds it; Escape, or "Fermer",
// closes it at any step.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

#include <string>
#include <vector>

namespace platform {
class Button;
class LayoutRect;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;

class GuideTour : public platform::Cloneable<GuideTour> {
public:
    struct Step {
        std::string text;
        // The frames around the parts it speaks of.
        std::vector<platform::Ref<platform::SceneObject>> frames;
    };
    struct Elements {
        platform::Ref<platform::SceneObject> root;
        platform::Ref<platform::LayoutRect> card;
        platform::Ref<platform::TextLabel> text;
        platform::Ref<platform::TextLabel> counter;
        platform::Ref<platform::Button> previous;
        platform::Ref<platform::Button> next;
        platform::Ref<platform::TextLabel> nextLabel;
        std::string counterFormat;
        std::string nextText;
        std::string lastText;
    };
    void SetElements(Elements elements, std::vector<Step> steps) {
        _e = std::move(elements);
        _steps = std::move(steps);
    }

    void Open();
    void Close();
    void Next();
    void Previous();
    bool IsOpen() const;
    // Where the card stands at every step, in the screen's canvas units: where the screen's
    // layout leaves the parts the tour speaks of in view.
    void PlaceCard(platform::Vector2 topLeft);
    static constexpr platform::Vector2 CardSize{720, 330};
    // The step shown, from 0.
    std::size_t StepIndex() const { return _step; }
    std::size_t StepCount() const { return _steps.size(); }

protected:
    void OnFrame() override;
    void OnHide() override;

private:
    void Show(std::size_t step);

    Elements _e;
    std::vector<Step> _steps;
    std::size_t _step = 0;
};

// The parts of the simulation screen each step frames, handed over by the screen's builder.
struct GuideTargets {
    std::vector<platform::Ref<platform::SceneObject>> views, speeds, gauges, graph, glossary;
};

// The "GuideButton" in the header, for the header's layout to place.
struct GuideTourParts {
    GuideTour& tour;
    platform::SceneObject& button;
};

// The "GuideButton" in the header and the tour's root "Guide" over the simulation screen. A
// target missing is reported: its step would frame nothing.
GuideTourParts AddGuideTour(AppBuild& app, platform::SceneObject& screen,
                            platform::SceneObject& header, const GuideTargets& targets);
