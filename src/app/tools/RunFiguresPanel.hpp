// The end screen's key figures of the run: the peak of the absorbed amount and when it came,
// when half the dose had been released and half eliminated, where the eliminated dose went, and
// the drug in the blood: its peak (Cmax, tmax), the time in the therapeutic window, the area
// under the curve and the half-life read off it.
// Read off the session's run each time the panel is shown; the words are glossary links.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <string>
#include <vector>

namespace platform {
class Button;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;
class GraphReading;

class RunFiguresPanel : public platform::Cloneable<RunFiguresPanel> {
public:
    struct Texts {
        // When absorption ends; the whole dose in the blood at once (an injection); nothing.
        std::string peak;
        std::string peakAtOnce;
        std::string peakNever;
        std::string halfReleased;
        std::string halfReleasedNever;
        std::string halfEliminated;
        std::string halfEliminatedNever;
        std::string shares;
        // The drug in the blood for the patient: its peak or none, the time in the window with
        // or without the toxic line crossed, the area under the curve with or without the
        // half-life read off it.
        std::string bloodPeak;
        std::string bloodPeakNever;
        std::string bloodWindow;
        std::string bloodWindowToxic;
        std::string bloodArea;
        std::string bloodAreaNoHalfLife;
    };
    struct Elements {
        platform::Ref<platform::TextLabel> peak;
        platform::Ref<platform::TextLabel> halfReleased;
        platform::Ref<platform::TextLabel> halfEliminated;
        platform::Ref<platform::TextLabel> shares;
        platform::Ref<platform::TextLabel> bloodPeak;
        platform::Ref<platform::TextLabel> bloodWindow;
        platform::Ref<platform::TextLabel> bloodArea;
    };
    void SetElements(Elements elements, Texts texts) {
        _e = std::move(elements);
        _texts = std::move(texts);
    }
    // The seven lines for the session's run, as the panel shows them.
    static std::vector<std::string> Lines(const Texts& texts);
    // The panel shows the amounts' four lines or the blood's three, as the graph is read.
    void FollowReading(GraphReading& reading);

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    void ShowGroup();

    Elements _e;
    Texts _texts;
    platform::Ref<GraphReading> _reading;
};

// The figures' texts from the content.
RunFiguresPanel::Texts FigureTexts(const AppBuild& app);
// Under parent, a light panel "Figures" with its title and the four lines, hidden; it lays its
// lines out again for whatever rectangle its parent's layout gives it.
platform::SceneObject& AddRunFiguresPanel(AppBuild& app, platform::SceneObject& parent);
// A button "FiguresButton" that shows the figures in place of what they cover, and hides them.
platform::Button& AddRunFiguresSwitch(AppBuild& app, platform::SceneObject& parent,
                                      platform::SceneObject& figures);
