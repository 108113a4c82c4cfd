// A run of the app scene played as a learner plays it: class entry, the first case, the drug and
// form chosen on the board, the summary, the simulation screen; then the whole run at once and
// on to the end screen. For the tests of the tools the end screen and the graphs offer.
#pragma once

#include "app/AppScene.hpp"

#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/Types.hpp"

#include <gtest/gtest.h>

#include <string>

namespace AppRun {

inline std::string RunName(Quillon::Substance::DrugType drug,
                           Quillon::Substance::GalenicForm form) {
    return Quillon::Substance::EnumName(form) + "_" +
           (drug == Quillon::Substance::DrugType::Phormine ? "Phormine" : "Pataremacol");
}

// The pktable words of a form and a drug.
inline std::string FormWord(Quillon::Substance::GalenicForm form) {
    static const char* words[] = {"tablet", "gastro_resistant_tablet", "suppository",
                                  "intravenous_injection"};
    return words[static_cast<int>(form)];
}
inline std::string DrugWord(Quillon::Substance::DrugType drug) {
    return drug == Quillon::Substance::DrugType::Phormine ? "phormine" : "pataremacol";
}

inline void Load(platform::UiTestHost& host) {
    host.Load([](platform::Scene& scene) { BuildAppScene(scene, {.scattering = false}); });
    host.Step();
}

// From the entry screen (or the class board, after "Nouveau choix") to the simulation screen.
inline void StartRun(platform::UiTestHost& host, Quillon::Substance::DrugType drug,
                     Quillon::Substance::GalenicForm form, bool fromEntry = true) {
    const char* drugButton =
        drug == Quillon::Substance::DrugType::Phormine ? "Phormine" : "Pataremacol";
    const char* formButtons[] = {"Tablet", "TabletGr", "Suppository", "Injection"};
    const std::string board = "Canvas/MainBoardClass/Choices/";
    if (fromEntry) {
        ASSERT_TRUE(host.Click("Canvas/Entry/ClassEntry"));
        ASSERT_TRUE(host.Click("Canvas/Objective/Objective1"));
    }
    ASSERT_TRUE(host.Click(board + drugButton));
    ASSERT_TRUE(host.Click(board + formButtons[static_cast<int>(form)]));
    host.FindComponent<platform::Slider>(board + "DoseSlider")->SetValue(5);
    host.Step();
    ASSERT_TRUE(host.Click(board + "StartButton"));
    ASSERT_TRUE(host.Click("Canvas/Summary/Choice/StartButton"));
    ASSERT_TRUE(host.Find("Canvas/Simulation")->ActiveInHierarchy());
}

// Runs the clock until the minute is at least `minute` (or the run ends), then pauses it.
inline void RunUntil(platform::UiTestHost& host, float minute) {
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    session->SetSpeed(600);
    for (int frame = 0; frame < 2000 && session->curDuration < minute &&
                        !host.Find("Canvas/Evaluation")->ActiveInHierarchy();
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
    for (int frame = 0; frame < 100 && !host.Find("Canvas/Evaluation")->ActiveInHierarchy();
         ++frame) {
        host.Step(1.0f, 1);
    }
    ASSERT_TRUE(host.Find("Canvas/Evaluation")->ActiveInHierarchy()) << "the run never ended";
    ASSERT_TRUE(host.Click("Canvas/Evaluation/NextButton"));
    ASSERT_TRUE(host.Find("Canvas/End")->ActiveInHierarchy());
}

} // namespace AppRun
