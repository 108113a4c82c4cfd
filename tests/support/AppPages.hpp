// Page objects of the app scene: where each screen's and popup's parts are, by path from the
// canvas, so that a test names what it presses and reads ("the run's pause control"), and a
// renamed part is changed here once. Shown or not: UiTestHost::IsShown, which reports a path
// that names nothing.
#pragma once

#include <string>

namespace AppPages {

struct SimulationPage {
    static inline const std::string Root = "Canvas/Simulation";
    static inline const std::string Header = Root + "/Header";
    static inline const std::string GuideButton = Header + "/GuideButton";
    static inline const std::string QuitButton = Header + "/QuitButton";
    static inline const std::string Controls = Root + "/Controls";
    static inline const std::string Speed1 = Controls + "/Speeds/Speed1";
    static inline const std::string Speed2 = Controls + "/Speeds/Speed2";
    static inline const std::string Speed4 = Controls + "/Speeds/Speed4";
    static inline const std::string PlayButton = Controls + "/PlayButton";
    static inline const std::string PauseButton = Controls + "/PauseButton";
    static inline const std::string OrganicButton = Controls + "/OrganicButton";
    static inline const std::string CompartmentalButton = Controls + "/CompartmentalButton";
    static inline const std::string Amounts = Root + "/Amounts";
    static inline const std::string Graph = Amounts + "/Graph";
    // An amount's row of the panel: "Liberated", "Absorbed", "Degraded", "Eliminated".
    static std::string Legend(const std::string& amount) {
        return Amounts + "/" + amount + "Legend";
    }
    static std::string LegendName(const std::string& amount) {
        return Legend(amount) + "/" + amount + "Name";
    }
};

struct GuidePage {
    static inline const std::string Root = SimulationPage::Root + "/Guide";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Text = Card + "/Text";
    static inline const std::string Counter = Card + "/Counter";
    static inline const std::string PreviousButton = Card + "/PreviousButton";
    static inline const std::string NextButton = Card + "/NextButton";
    static inline const std::string NextLabel = NextButton + "/Label";
    static inline const std::string CloseButton = Card + "/CloseButton";
    // The frame the tour lights around one of the screen's parts.
    static std::string FrameAround(const std::string& part) { return part + "/GuideFrame"; }
};

struct DefinitionPage {
    static inline const std::string Root = "Canvas/DefinitionPopup";
    static inline const std::string CloseButton = Root + "/Card/CloseButton";
};

struct QuitPage {
    static inline const std::string Root = "Canvas/QuitWarning";
    static inline const std::string StayButton = Root + "/Card/StayButton";
};

} // namespace AppPages
