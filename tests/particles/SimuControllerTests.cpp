// The simulation screen's controller on a scene with the sixteen initializers (two drugs, four
// forms, two views), the eight popup sequences, both views and the state legend.
#include "particles/OrganSelectorController.hpp"
#include "particles/OrganView.hpp"
#include "particles/ShowOnlyParticleOfState.hpp"
#include "particles/SimuController.hpp"

#include "ParticleScene.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/Image.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "screens/popups/PopupWithTimeCodeController.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace particles_test;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using State = Quillon::Substance::ParticleState;

// Builds a whole simulation screen in one scene and checks how its controller answers the user's
// choice, the view buttons and the legend. SetUp leaves the screen inactive; a test calls Choose
// to write the drug and form into the session and then ShowScreen, whose activation makes the
// controller pick and start its initializers. Frame and RunAWhile then move the clock so that
// particles are released and change state. LegendTest builds on this with a running screen and a
// legend entry, and two tests at the end use small scenes of their own.
class SimuControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Random::SetSeed(5);
        host.Load([this](platform::Scene& scene) {
            session = &MakeSession(scene);
            templ = &MakeParticleTemplate(scene, looks);
            // Each view gets its own graph, so organic and flat particles do not share paths.
            organic = std::make_unique<OrganGraph>(scene, "Organic");
            flat = std::make_unique<OrganGraph>(scene, "Flat");
            SimuController::Elements e;
            // The description at index 1 is left null, so the controller also has to cope with a
            // missing one.
            for (int i = 0; i < 4; ++i) {
                e.objectivesDescription.emplace_back(
                    i == 1 ? nullptr : &scene.CreateObject("Objective" + std::to_string(i)));
            }
            auto& popupObject = scene.CreateObject("Popup");
            auto& popup = popupObject.AddComponent<PopupPanel>();
            popupObject.SetActive(false);
            for (int drug = 0; drug < 2; ++drug) {
                for (int i = 0; i < 4; ++i) {
                    const std::string suffix = std::to_string(drug) + "_" + std::to_string(i);
                    auto& popups = scene.CreateObject("Popups" + suffix)
                                       .AddComponent<PopupWithTimeCodeController>();
                    popups.SetPopup(&popup);
                    popups.SetDatas({{5000.0f, "Texte"}});
                    (drug == 0 ? e.popupWithTimeCodeControllersPata
                               : e.popupWithTimeCodeControllersPhor)
                        .emplace_back(&popups);
                    InitPathPair pair;
                    pair.TwoDInit =
                        &MakeInitializer(scene, "Init2D_" + suffix, *templ, *flat, true);
                    pair.ThreeDInitOldModel =
                        &MakeInitializer(scene, "Old3D_" + suffix, *templ, *organic, false);
                    // The old model's initializer is built next to the new one so that the first
                    // test can tell them apart: only the names Init2D_ and Init3D_ may appear
                    // among the active ones.
                    pair.ThreeDInitNewModel =
                        &MakeInitializer(scene, "Init3D_" + suffix, *templ, *organic, false);
                    (drug == 0 ? e.initPathsPataremacol : e.initPathsPhormine).push_back(pair);
                }
            }
            auto& warning = scene.CreateObject("QuitWarning");
            warning.SetActive(false);
            e.warningQuitPopup = &warning;
            auto& organView = scene.CreateObject("OrganView");
            e.organView = &organView;
            // A child of the organic view, so it disappears with that view while its own enabled
            // flag stays as it was. The tests read the flag.
            vessels = &scene.CreateObject("Vessels", &organView.GetTransform())
                           .AddComponent<platform::Renderer>();
            e.bloodVesselsContainer = vessels;
            auto& compartimental = scene.CreateObject("CompartimentalView");
            e.compartimentalView = &compartimental;

            auto& screen = scene.CreateObject("SimuScreen");
            controller = &screen.AddComponent<SimuController>();
            controller->SetElements(e);
            // Switched off before the load ends, and with its elements already set, so that the
            // controller begins its work only when ShowScreen activates it.
            screen.SetActive(false);
        });
        host.Step(dt);
    }

    // Has to run before ShowScreen, since the controller reads the choice when it is activated. If
    // the pair has no registered scenario, the Phormine one of the same form is used.
    void Choose(GalenicForm form, DrugType drug) {
        session->userMainBoardParams.galenicForm = form;
        session->userMainBoardParams.drugType = drug;
        session->currentScenario = session->RegisteredScenario(form, drug);
        if (session->currentScenario == nullptr) {
            session->currentScenario = session->RegisteredScenario(form, DrugType::Phormine);
        }
    }
    void ShowScreen() { controller->Object().SetActive(true); }
    void Frame() {
        // The same clock as in the particle tests. While the multiplier is 0 it stands still, and
        // a minute written by hand is overwritten from it.
        clock += dt * session->timeMultiplier;
        session->curDuration = std::floor(clock / 60.0f);
        host.Step(dt);
    }
    ParticleInitializer* Initializer(const std::string& name) const {
        return host.FindComponent<ParticleInitializer>(name);
    }
    // The search finds only initializers on active objects: of the 24 in the scene, a shown screen
    // yields two. The tests compare the whole list, so its order counts too, the flat one first.
    std::vector<std::string> ActiveInitializers() {
        std::vector<std::string> names;
        for (ParticleInitializer* i : host.GetScene().FindAll<ParticleInitializer>()) {
            names.push_back(i->Object().Name());
        }
        return names;
    }
    PopupWithTimeCodeController* Popups(int drug, int index) const {
        return host.FindComponent<PopupWithTimeCodeController>("Popups" + std::to_string(drug) +
                                                               "_" + std::to_string(index));
    }
    // Runs the clock far enough for particles to be released and to change state.
    void RunAWhile() {
        // 600 x 0.1 = 60 simulated seconds, one minute a frame, so the run covers 120 minutes. The
        // multiplier stays at 600 afterwards, and time goes on at that speed in later frames.
        session->timeMultiplier = 600.0f;
        for (int i = 0; i < 120; ++i) {
            Frame();
        }
    }

    platform::TestHost host;
    Looks looks;
    SimuManager* session = nullptr;
    Particle* templ = nullptr;
    // Held by pointer because a graph needs the scene, which exists only once the load runs.
    std::unique_ptr<OrganGraph> organic, flat;
    platform::Renderer* vessels = nullptr;
    SimuController* controller = nullptr;
    float clock = 0.0f;
    float dt = 0.1f;
};

TEST_F(SimuControllerTest, TheChoicePicksTheInitializersAndThePopups) {
    // The form is mapped to two different orders. Initializer pairs run injection 0, tablet 1,
    // gastro-resistant tablet 2, suppository 3, while popup sequences run tablet 0,
    // gastro-resistant tablet 1, injection 2, suppository 3. A tablet therefore expects pair 1 but
    // popups 0.
    struct Case {
        GalenicForm form;
        int drug; // as stored; any value but 0 reads as Phormine
        // Which set of arrays is used, for initializers and popups alike: 0 for Patarémacol, 1 for
        // Phormine. The last case stores drug 7 and still expects 1.
        int arrays;
        int pair;
        int popups;
    };
    const Case cases[] = {
        {GalenicForm::Tablet, 0, 0, 1, 0},
        {GalenicForm::Gastro_Resistant_Tablet, 0, 0, 2, 1},
        {GalenicForm::Suppository, 0, 0, 3, 3},
        {GalenicForm::Intravenous_Injection, 0, 0, 0, 2},
        {GalenicForm::Tablet, 1, 1, 1, 0},
        {GalenicForm::Suppository, 1, 1, 3, 3},
        {GalenicForm::Intravenous_Injection, 7, 1, 0, 2},
    };
    // Popup sequences start only with this flag set, as the next test shows from the other side.
    session->showPopupDuringAnimation = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.form)) + " drug " + std::to_string(c.drug));
        Choose(c.form, static_cast<DrugType>(c.drug));
        ShowScreen();
        const std::string suffix = std::to_string(c.arrays) + "_" + std::to_string(c.pair);
        EXPECT_EQ(ActiveInitializers(),
                  (std::vector<std::string>{"Init2D_" + suffix, "Init3D_" + suffix}));
        EXPECT_EQ(controller->TwoDInitializer(), Initializer("Init2D_" + suffix));
        // Read without a frame in between: activating the screen has already filled the list.
        EXPECT_FALSE(controller->ThreeDInitializer()->Particles()->empty()) << "started";
        for (int drug = 0; drug < 2; ++drug) {
            for (int i = 0; i < 4; ++i) {
                // Checks all eight sequences, so a second one started by mistake fails as well as
                // a missing one.
                EXPECT_EQ(Popups(drug, i)->IsRunning(), drug == c.arrays && i == c.popups)
                    << drug << " " << i;
            }
        }
        controller->Object().SetActive(false);
        EXPECT_TRUE(ActiveInitializers().empty()) << "hiding the screen hides both";
        EXPECT_TRUE(Initializer("Init3D_" + suffix)->Particles()->empty());
        for (int drug = 0; drug < 2; ++drug) {
            for (int i = 0; i < 4; ++i) {
                // Switching the object off ends its sequence and switching it on makes it usable
                // again. Otherwise a sequence from this case would still count as running in the
                // next.
                Popups(drug, i)->Object().SetActive(false);
                Popups(drug, i)->Object().SetActive(true);
            }
        }
        host.Step(dt);
    }
}

TEST_F(SimuControllerTest, WithoutPopupsDuringTheAnimationNoSequenceStarts) {
    Choose(GalenicForm::Tablet, DrugType::Patarémacol);
    ShowScreen();
    for (int drug = 0; drug < 2; ++drug) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(Popups(drug, i)->IsRunning());
        }
    }
}

TEST_F(SimuControllerTest, AFormOutsideTheEnumerationReusesThePreviousInitializers) {
    session->showPopupDuringAnimation = true;
    Choose(GalenicForm::Suppository, DrugType::Phormine);
    ShowScreen();
    controller->Object().SetActive(false);
    // Ends the sequence begun by the first showing, so that it does not count as running in the
    // check below.
    Popups(1, 3)->Object().SetActive(false);
    // Only the form is changed. Drug and scenario stay as Choose left them, and with no pair for
    // value 9 the controller keeps the suppository pair it used last.
    session->userMainBoardParams.galenicForm = static_cast<GalenicForm>(9);
    ShowScreen();
    EXPECT_EQ(ActiveInitializers(), (std::vector<std::string>{"Init2D_1_3", "Init3D_1_3"}));
    for (int drug = 0; drug < 2; ++drug) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(Popups(drug, i)->IsRunning());
        }
    }
}

TEST_F(SimuControllerTest, OnlyTheObjectiveDescriptionIsShown) {
    // Objective 1 comes between two that have a description. Its own is null, so nothing may be
    // shown then, and the description of objective 2 from the round before must be hidden again.
    for (const int objective : {2, 1, 0}) {
        // Stored before the screen is shown, because the descriptions are switched when it is
        // activated.
        session->SetSessionObjective({DrugType::Patarémacol, GalenicForm::Tablet, objective, 500});
        Choose(GalenicForm::Tablet, DrugType::Patarémacol);
        ShowScreen();
        for (int i = 0; i < 4; ++i) {
            if (i != 1) {
                EXPECT_EQ(host.Find("Objective" + std::to_string(i))->ActiveSelf(), i == objective)
                    << objective << " " << i;
            }
        }
        controller->Object().SetActive(false);
    }
}

TEST_F(SimuControllerTest, SwitchingViewsShowsOneSetOfParticles) {
    Choose(GalenicForm::Tablet, DrugType::Patarémacol);
    ShowScreen();
    // Needed for the checks of visible particles: nothing is released at the start, so both counts
    // could be 0 for the wrong reason.
    RunAWhile();
    ParticleInitializer& twoD = *controller->TwoDInitializer();
    ParticleInitializer& threeD = *controller->ThreeDInitializer();
    controller->ShowCompartmentalView();
    EXPECT_FALSE(controller->Is3DActive());
    EXPECT_FALSE(host.Find("OrganView")->ActiveSelf());
    EXPECT_TRUE(host.Find("CompartimentalView")->ActiveSelf());
    // The clock is not moved here, but frames still run, so a particle that showed itself again
    // after the switch would be counted.
    host.Step(dt, 3);
    EXPECT_EQ(VisibleParticles(threeD), 0);
    EXPECT_GT(VisibleParticles(twoD), 0);
    EXPECT_TRUE(threeD.ShouldHideParticle());

    controller->ShowOrganicView();
    EXPECT_TRUE(controller->Is3DActive());
    EXPECT_TRUE(host.Find("OrganView")->ActiveSelf());
    EXPECT_FALSE(host.Find("CompartimentalView")->ActiveSelf());
    host.Step(dt, 3);
    EXPECT_EQ(VisibleParticles(twoD), 0);
    EXPECT_GT(VisibleParticles(threeD), 0);
}

TEST_F(SimuControllerTest, TheBloodVesselsFollowOnlyWhileTheOrganicViewIsShown) {
    Choose(GalenicForm::Tablet, DrugType::Patarémacol);
    ShowScreen();
    controller->BloodVesselsState(false);
    EXPECT_FALSE(vessels->Enabled());
    controller->ShowCompartmentalView();
    // Ignored, because the organic view is hidden at this moment. The renderer keeps the false
    // from before, which the check after the switch back confirms.
    controller->BloodVesselsState(true);
    controller->ShowOrganicView();
    EXPECT_FALSE(vessels->Enabled()) << "the earlier state is kept";
    controller->BloodVesselsState(true);
    EXPECT_TRUE(vessels->Enabled());

    // The organic view's own flag decides, not whether its parents are shown.
    auto& hiddenParent = host.GetScene().CreateObject("HiddenParent");
    // With an inactive parent the organic view is not visible in the scene although its own flag
    // is still set, which separates the two conditions.
    hiddenParent.SetActive(false);
    platform::SceneObject& organView = vessels->Object().GetTransform().Parent()->Object();
    organView.GetTransform().SetParent(&hiddenParent.GetTransform());
    ASSERT_TRUE(organView.ActiveSelf());
    // The vessels were last switched on, so reading false below proves that this call went
    // through.
    controller->BloodVesselsState(false);
    EXPECT_FALSE(vessels->Enabled());
}

// Starts each test with a tablet screen that has run for 120 minutes, so that released particles
// in more than one state exist. The entry is made for the absorbed state and linked to the running
// controller; glow and other stand for the outline it lights and the image it dims.
class LegendTest : public SimuControllerTest {
protected:
    void SetUp() override {
        SimuControllerTest::SetUp();
        Choose(GalenicForm::Tablet, DrugType::Patarémacol);
        ShowScreen();
        RunAWhile();
        auto& entryObject = host.GetScene().CreateObject("AbsorbedEntry");
        glow = &host.GetScene().CreateObject("Glow").AddComponent<platform::Image>();
        glow->SetEnabled(false);
        other = &host.GetScene().CreateObject("OtherEntry").AddComponent<platform::Image>();
        entry = &entryObject.AddComponent<ShowOnlyParticleOfState>();
        entry->SetParticleStateToShow(State::Absorbed);
        entry->SetSimuController(controller);
        entry->SetGlowOutline(glow);
        // The second target is null, so dimming has to pass over a missing image.
        entry->SetTarget({other, nullptr});
    }

    // Counts the particles that a highlight of the given state should have hidden. An entry in the
    // list may refer to a particle already gone, so it is tested before use.
    int VisibleNotIn(const ParticleInitializer& initializer, State state) const {
        int count = 0;
        for (const auto& p : *initializer.Particles()) {
            count += p && p->GetRenderer()->Enabled() && p->ParticleState() != state ? 1 : 0;
        }
        return count;
    }
    // Counts by release and state alone, whether the particle is visible or not, so it also works
    // before a highlight.
    int ReleasedIn(const ParticleInitializer& initializer, State state) const {
        int count = 0;
        for (const auto& p : *initializer.Particles()) {
            count += p && p->IsLiberated() && p->ParticleState() == state ? 1 : 0;
        }
        return count;
    }

    platform::PointerEventData pointer;
    ShowOnlyParticleOfState* entry = nullptr;
    platform::Image* glow = nullptr;
    platform::Image* other = nullptr;
};

TEST_F(LegendTest, HoveringShowsOnlyTheEntrysStateUntilThePointerLeaves) {
    ParticleInitializer& threeD = *controller->ThreeDInitializer();
    ParticleInitializer& twoD = *controller->TwoDInitializer();
    ASSERT_GT(ReleasedIn(threeD, State::Absorbed), 0);
    // Together with the line above this makes the test meaningful: there must be something to keep
    // and something to hide.
    ASSERT_GT(VisibleNotIn(threeD, State::Absorbed), 0) << "nothing for the highlight to hide";
    // A snapshot of the flat view taken before hovering, to prove that the highlight leaves the
    // hidden view's particles alone.
    std::vector<bool> flatShown;
    for (const auto& p : *twoD.Particles()) {
        flatShown.push_back(p->GetRenderer()->Enabled());
    }
    entry->OnPointerEnter(pointer);
    EXPECT_TRUE(threeD.ForceHide());
    // Exactly the released absorbed particles of the view shown; the other view's untouched.
    for (const auto& p : *threeD.Particles()) {
        EXPECT_EQ(p->GetRenderer()->Enabled(),
                  p->IsLiberated() && p->ParticleState() == State::Absorbed)
            << p->Object().Name();
    }
    for (std::size_t i = 0; i < twoD.Particles()->size(); ++i) {
        EXPECT_EQ((*twoD.Particles())[i]->GetRenderer()->Enabled(), flatShown[i]) << i;
    }
    EXPECT_FLOAT_EQ(other->GetColor().a, 0.5f);
    EXPECT_TRUE(glow->Enabled());
    // A shown particle that changes state stays shown until the next check, a second later.
    session->timeMultiplier = 0.0f;
    Particle* changed = nullptr;
    for (const auto& p : *threeD.Particles()) {
        if (p && p->GetRenderer()->Enabled()) {
            changed = p.Get();
            break;
        }
    }
    ASSERT_NE(changed, nullptr);
    // Chosen from the visible ones, so it was absorbed until now and the new state no longer fits
    // the highlight.
    changed->ChangeState(State::Degraded);
    host.Step(0.5f);
    EXPECT_TRUE(changed->GetRenderer()->Enabled());
    // 0.5 + 0.6 = 1.1 seconds pass the one-second mark, and the short frame after it leaves the
    // check time to act.
    host.Step(0.6f);
    host.Step(0.1f);
    EXPECT_FALSE(changed->GetRenderer()->Enabled()) << "checked again after a second";
    EXPECT_EQ(VisibleNotIn(threeD, State::Absorbed), 0);

    entry->OnPointerExit(pointer);
    EXPECT_FALSE(threeD.ForceHide());
    EXPECT_FLOAT_EQ(other->GetColor().a, 1.0f);
    EXPECT_FALSE(glow->Enabled());
    // The particles show themselves again in the next frame, not in the call that ends the hover.
    host.Step(dt);
    EXPECT_GT(VisibleNotIn(threeD, State::Absorbed), 0) << "every released particle again";
}

TEST_F(LegendTest, TwoEntriesWithoutLeavingStartTwoChecksThatBothStop) {
    ParticleInitializer& threeD = *controller->ThreeDInitializer();
    entry->OnPointerEnter(pointer);
    // A second enter without an exit starts another check next to the first.
    entry->OnPointerEnter(pointer);
    host.Step(1.0f, 2);
    entry->OnPointerExit(pointer);
    // Three one-second frames give a check left running several chances to force hiding again.
    host.Step(1.0f, 3);
    EXPECT_FALSE(threeD.ForceHide()) << "no check still running sets it again";
}

TEST_F(LegendTest, SwitchingViewsWhileHoveringLeavesTheOtherViewForced) {
    ParticleInitializer& threeD = *controller->ThreeDInitializer();
    ParticleInitializer& twoD = *controller->TwoDInitializer();
    entry->OnPointerEnter(pointer);
    EXPECT_TRUE(threeD.ForceHide());
    EXPECT_FALSE(twoD.ForceHide());
    controller->ShowCompartmentalView();
    // Two frames of a second make sure that the repeating check has run since the switch. It asks
    // the controller for the current view each time, so it now reaches the flat initializer.
    host.Step(1.0f, 2);
    EXPECT_TRUE(twoD.ForceHide()) << "the next check applies to the view now shown";
    entry->OnPointerExit(pointer);
    EXPECT_FALSE(twoD.ForceHide());
    EXPECT_TRUE(threeD.ForceHide()) << "only the then-active initializer is cleared";
    controller->ShowOrganicView();
    // Clears only the initializer of the view shown, so the organic view has to be brought back
    // first.
    controller->ShowAllParticles();
    EXPECT_FALSE(threeD.ForceHide());
}

TEST_F(SimuControllerTest, ResetClearsTheRunAndTheListsButDestroysNothing) {
    Choose(GalenicForm::Tablet, DrugType::Patarémacol);
    ShowScreen();
    session->timeMultiplier = 60.0f;
    session->curDuration = 30.0f;
    session->liberatedQuantity = 20;
    session->isInPreSimulation = true;
    // Copied before the reset, which empties the list. The Refs then tell whether the particles
    // themselves are still there.
    std::vector<platform::Ref<Particle>> spawned(
        controller->ThreeDInitializer()->Particles()->begin(),
        controller->ThreeDInitializer()->Particles()->end());
    controller->ResetAnimationDatas();
    EXPECT_EQ(session->timeMultiplier, 0.0f);
    EXPECT_EQ(session->curDuration, 0.0f);
    EXPECT_EQ(session->liberatedQuantity, 0);
    EXPECT_FALSE(session->isInPreSimulation);
    EXPECT_TRUE(controller->ThreeDInitializer()->Particles()->empty());
    EXPECT_TRUE(controller->TwoDInitializer()->Particles()->empty());
    // A frame carries out any pending destruction, so particles that were marked by the reset
    // would be gone before the check.
    host.Step(dt);
    for (const auto& p : spawned) {
        EXPECT_TRUE(p);
    }
}

TEST_F(SimuControllerTest, TheQuitWarningOpensAndTheMainBoardReloadsTheScene) {
    controller->ShowQuitWarning();
    EXPECT_TRUE(host.Find("QuitWarning")->ActiveSelf());
    // Refs turn false when their object is destroyed, so one on the session and one on the
    // controller tell what the reload kept and what it replaced.
    platform::Ref<SimuManager> kept = session;
    platform::Ref<SimuController> old = controller;
    controller->BackToMainBoard();
    // The scene is loaded again during this frame, so the checks have to come after it.
    host.Step(dt);
    EXPECT_FALSE(old) << "the scene was loaded again";
    EXPECT_TRUE(kept) << "the session survives the load";
}

TEST(OrganView, ShowsOrHidesItsFiveOrgansTogether) {
    platform::TestHost host;
    OrganView* view = nullptr;
    std::vector<platform::Renderer*> organs;
    host.Load([&](platform::Scene& scene) {
        for (int i = 0; i < 4; ++i) {
            organs.push_back(&scene.CreateObject("Organ" + std::to_string(i))
                                  .AddComponent<platform::Renderer>());
        }
        view = &scene.CreateObject("View").AddComponent<OrganView>();
        // The fifth renderer is null: the view must skip it and still switch the other four.
        view->SetRenderers(organs[0], organs[1], organs[2], organs[3], nullptr);
    });
    host.Step();
    // Hiding comes first, so that the later check for enabled renderers cannot pass on their
    // initial state.
    view->ShowOrHideOrgan(false);
    for (auto* organ : organs) {
        EXPECT_FALSE(organ->Enabled());
    }
    view->ShowOrHideOrgan(true);
    for (auto* organ : organs) {
        EXPECT_TRUE(organ->Enabled());
    }
}

TEST(OrganSelectorController, ActivatesTheMobileModelOnItsFirstFrame) {
    platform::TestHost host;
    host.Load([](platform::Scene& scene) {
        auto& windows = scene.CreateObject("Windows");
        auto& mobile = scene.CreateObject("Mobile");
        windows.SetActive(false);
        mobile.SetActive(false);
        scene.CreateObject("Selector")
            .AddComponent<OrganSelectorController>()
            .SetModels(&windows, &mobile);
    });
    // Loading alone runs no frame, so the mobile model is still off here and its activation can be
    // tied to the first step.
    EXPECT_FALSE(host.Find("Mobile")->ActiveSelf());
    host.Step();
    EXPECT_TRUE(host.Find("Mobile")->ActiveSelf());
    EXPECT_FALSE(host.Find("Windows")->ActiveSelf());
}

} // namespace
