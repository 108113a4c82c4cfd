// The end screen's key figures of the run: the peak of the absorbed amount and when it came,
// when half the dose had been released and half eliminated, and where the eliminated dose went.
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
    };
    struct Elements {
        platform::Ref<platform::TextLabel> peak;
        platform::Ref<platform::TextLabel> halfReleased;
        platform::Ref<platform::TextLabel> halfEliminated;
        platform::Ref<platform::TextLabel> shares;
    };
    void SetElements(Elements elements, Texts texts) {
        _e = std::move(elements);
        _texts = std::move(texts);
    }
    // The four lines for the session's run, as the panel shows them.
    static std::vector<std::string> Lines(const Texts& texts);

protected:
    void OnShow() override;

private:
    Elements _e;
    Texts _texts;
};

// The figures' texts from the content.
RunFiguresPanel::Texts FigureTexts(const AppBuild& app);
// Under parent, a light panel "Figures" with its title and the four lines, hidden; it lays its
// lines out again for whatever rectangle its parent's layout gives it.
platform::SceneObject& AddRunFiguresPanel(AppBuild& app, platform::SceneObject& parent);
// A button "FiguresButton" that shows the figures in place of what they cover, and hides them.
platform::Button& AddRunFiguresSwitch(AppBuild& app, platform::SceneObject& parent,
                                      platform::SceneObject& figures);
