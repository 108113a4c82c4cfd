// The app scene opened headless as the tests open it: in a window of a classroom's size, on a
// screen of the road, or played as a learner plays it: an entry, a case, the drug, form and dose
// chosen on the board, the summary, the simulation screen; then the whole run at once and on to
// the end screen.
#pragma once

#include "app/AppScene.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/FormsAndDrugs.hpp"
#include "substance/Types.hpp"

#include "AppPages.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AppRun {

inline std::string RunName(Quillon::Substance::DrugType drug,
                           Quillon::Substance::GalenicForm form) {
    return Quillon::Substance::EnumName(form) + "_" + Quillon::Substance::Record(drug).name;
}

// The pktable words of a form and a drug.
inline std::string FormWord(Quillon::Substance::GalenicForm form) {
    return Quillon::Substance::Record(form).word;
}
inline std::string DrugWord(Quillon::Substance::DrugType drug) {
    return Quillon::Substance::Record(drug).word;
}

// Where and how the app scene starts: the window's size, the screen shown (the screens before
// it passed through as the app does), and the frames stepped for the screen to be laid out.
struct Start {
    platform::Vector2 window{1920, 1080};
    std::string screen = "simulation";
    // The screens before it passed in free access, and with this dose of Patarémacol (mg).
    bool freeEntry = false;
    int doseMg = AppOptions{}.doseMg;
    // Simulated seconds per real second of every run; 0 keeps the screen's own.
    float previewSpeed = 0.0f;
    bool scattering = false;
    float seconds = 0.1f;
    int frames = 3;
    // The screen the app's own reloads (leaving a run) start on; empty: the first one's.
    std::string reloadScreen{};
    // Counts the scene's builds, the first one included, when set.
    int* builds = nullptr;
    // Frames of a screenshot's fixed length, as the program takes them for --screenshot.
    bool fixedFrames = false;
};

// The app scene's builder for a start: what Open loads, and what a test that runs the engine
// itself (a real window) sets as its build list.
inline platform::SceneBuilder Builder(const Start& start = {}) {
    // Kept by the scene for the app's own reloads, hence by value; the scene may copy it, hence
    // the count of builds shared.
    return [start, built = std::make_shared<int>(0)](platform::Scene& scene) {
        const bool reload = (*built)++ > 0 && !start.reloadScreen.empty();
        if (start.builds != nullptr) {
            ++*start.builds;
        }
        BuildAppScene(scene, {.scattering = start.scattering,
                              .startScreen = reload ? start.reloadScreen : start.screen,
                              .freeEntry = start.freeEntry,
                              .doseMg = start.doseMg,
                              .previewSpeed = start.previewSpeed,
                              .fixedFrames = start.fixedFrames});
    };
}

inline void Open(platform::UiTestHost& host, const Start& start = {}) {
    host.Backend().SetScreenSize(start.window);
    host.Load(Builder(start));
    host.Step(start.seconds, start.frames);
}

// The app as the program starts it: on the entry screen with the scattering, one frame on.
inline const Start Launched{
    .screen = "entry", .scattering = true, .seconds = 1.0f / 60.0f, .frames = 1};

// The entry screen, after one frame.
inline void Load(platform::UiTestHost& host, platform::Vector2 window = {1920, 1080}) {
    Open(host, {.window = window, .screen = "entry", .seconds = 1.0f / 60.0f, .frames = 1});
}

// What a learner chooses on the way to a run: the entry, the case (1 to 4), and the board's drug
// and form buttons and dose slider.
struct Choice {
    Quillon::Substance::EntryType entry = Quillon::Substance::EntryType::Class;
    int caseNumber = 1;
    std::string drug;
    std::string form;
    float dose = 5;
};

// The board's buttons of a drug and of a form.
inline std::string DrugButton(Quillon::Substance::DrugType drug) {
    return Quillon::Substance::Record(drug).name;
}
inline std::string FormButton(Quillon::Substance::GalenicForm form) {
    return Quillon::Substance::Record(form).name;
}

// From the entry screen (or the board, after "Nouveau choix") to the summary. A free entry's
// welcome is closed once it has come to stand.
inline void Choose(platform::UiTestHost& host, const Choice& choice, bool fromEntry = true) {
    using namespace AppPages;
    const bool freeEntry = choice.entry == Quillon::Substance::EntryType::Free;
    const BoardPage& board = Board(choice.entry);
    if (fromEntry) {
        ASSERT_TRUE(host.Click(freeEntry ? EntryPage::FreeEntry : EntryPage::ClassEntry));
        if (freeEntry) {
            SettlePopups(host);
            ASSERT_TRUE(host.Click(WelcomePage::CloseButton));
            SettlePopups(host);
        }
        ASSERT_TRUE(host.Click(ObjectivePage::Case(choice.caseNumber)))
            << "case " << choice.caseNumber;
    }
    ASSERT_TRUE(host.Click(board.Choice(choice.drug))) << choice.drug;
    ASSERT_TRUE(host.Click(board.Choice(choice.form))) << choice.form;
    auto* dose = host.FindComponent<platform::Slider>(board.DoseSlider);
    ASSERT_NE(dose, nullptr);
    dose->SetValue(choice.dose);
    host.Step();
    ASSERT_TRUE(host.Click(board.StartButton));
    ASSERT_TRUE(host.IsShown(SummaryPage::Root)) << "the board led elsewhere";
}

// On from the summary to the simulation screen.
inline void StartRun(platform::UiTestHost& host, const Choice& choice, bool fromEntry = true) {
    ASSERT_NO_FATAL_FAILURE(Choose(host, choice, fromEntry));
    ASSERT_TRUE(host.Click(AppPages::SummaryPage::StartButton));
    ASSERT_TRUE(host.IsShown(AppPages::SimulationPage::Root)) << "the run did not start";
}

// The class entry's first case, the drug and form at a dose below the warning.
inline void StartRun(platform::UiTestHost& host, Quillon::Substance::DrugType drug,
                     Quillon::Substance::GalenicForm form, bool fromEntry = true) {
    StartRun(host, {.drug = DrugButton(drug), .form = FormButton(form)}, fromEntry);
}

// The simulation screen's rectangles over its view: its header, controls, amounts and the
// switches, where a shown organ, circuit or name must not be.
inline std::vector<platform::UiRect> SimulationPanels(platform::UiTestHost& host) {
    std::vector<platform::UiRect> taken;
    using AppPages::SimulationPage;
    for (const std::string& panel :
         {SimulationPage::Header, SimulationPage::Controls, SimulationPage::Amounts,
          SimulationPage::BloodVessels, SimulationPage::Organs}) {
        if (host.IsShown(panel)) {
            taken.push_back(
                host.Find(panel)->GetComponent<platform::LayoutRect>()->ScreenRectangle());
        }
    }
    return taken;
}

// Runs the clock until the minute is at least `minute` (or the run ends), then pauses it.
inline void RunUntil(platform::UiTestHost& host, float minute) {
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    session->SetSpeed(600);
    for (int frame = 0; frame < 2000 && session->curDuration < minute &&
                        !host.IsShown(AppPages::EvaluationPage::Root);
         ++frame) {
        host.Step(0.05f, 1);
    }
    session->PauseSimu();
    host.Step();
}

// The rest of the run at once, then the verdict's "Continuer" to the end screen.
inline void FinishRun(platform::UiTestHost& host) {
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    session->ResumeSimu();
    session->SetSpeed(session->maxDuration * 1.5f);
    using AppPages::EvaluationPage;
    for (int frame = 0; frame < 100 && !host.IsShown(EvaluationPage::Root); ++frame) {
        host.Step(1.0f, 1);
    }
    ASSERT_TRUE(host.IsShown(EvaluationPage::Root)) << "the run never ended";
    ASSERT_TRUE(host.Click(EvaluationPage::NextButton));
    ASSERT_TRUE(host.IsShown(AppPages::EndPage::Root));
}

} // namespace AppRun
