/*
 * Runs the reset handlers against real widgets and session data, to see what a partial and a full
 * reset change. Build makes a scene with the elements, puts a handler beside each and lists the
 * handlers in one ResetController; Disturb then moves the elements off their starting state, and
 * the test resets and reads them back. Build has to come first, because it fills the pointers that
 * Disturb and the tests use. Separate tests cover the sliding widgets and handlers whose element
 * is absent, which must log an error rather than stop the reset.
 */
#include "screens/resethandlers/ResetHandlers.hpp"

#include "particles/SimuController.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "screens/reset/ResetController.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/controller/ModelRotator.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/SlidingRadiobox.hpp"
#include "widgets/ui/ToggleC.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

// ToggleC shows its states through an animator.
void AddLooks(SceneObject& object) {
    Animator& animator = object.AddComponent<Animator>();
    animator.fadeDuration = 0.0f;
    for (const char* name : {"Normal", "Selected", "Highlighted", "Pressed", "Disabled"}) {
        animator.states.push_back({name, Color::White(), std::nullopt});
    }
}
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

// One element of each kind with its handler, all listed in one controller. Each test picks
// which handlers belong to the animation screen.
class ResetHandlersTest : public ::testing::Test {
protected:
    void Build(bool onAnimationScreen) {
        // ToggleGroupFlags builds several times in one test. Without this, forms would keep
        // growing and forms[2] would still point at a toggle of the first scene.
        forms.clear();
        host.ClearLog();
        host.Load([this, onAnimationScreen](Scene& scene) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            controller = &scene.CreateObject("Reset").AddComponent<ResetController>();
            // Marks a handler as on or off the animation screen and lists it, so list order is the
            // order of the calls below.
            auto list = [&](Resetable& handler) {
                handler._isOnAnimationScreen = onAnimationScreen;
                controller->_refs.emplace_back(&handler);
            };

            panel = &UiFactory::CreateElement(scene, "Panel", canvas, UiFactory::Fill());
            // The panel is active as built, and its handler keeps its default target state, so a
            // full reset is expected to hide it.
            list(panel->AddComponent<ResetActiveState>());

            SceneObject& curveObject =
                UiFactory::CreateElement(scene, "Curve", canvas, UiFactory::Fill());
            curve = &curveObject.AddComponent<PolylineShape>();
            list(curveObject.AddComponent<ResetGraph>());
            endCurve = &UiFactory::CreateElement(scene, "EndCurve", canvas, UiFactory::Fill())
                            .AddComponent<PolylineShape>();
            // The end curve has no handler of its own. It shares its points with the first curve,
            // so clearing that one through ResetGraph must empty both.
            endCurve->SetSharedPoints(curve->SharedPoints());

            SceneObject& toggleObject = UiFactory::CreateElement(
                scene, "Toggle", canvas, UiFactory::At({0.1f, 0.1f}, {80, 40}));
            toggleObject.AddComponent<Image>();
            AddLooks(toggleObject);
            lockedToggle = &toggleObject.AddComponent<ToggleC>();
            auto& interactable = toggleObject.AddComponent<ResetInteractable>();
            // This is the state the reset restores: Disturb locks the toggle, and a full reset
            // must make it interactable again.
            interactable._shouldBeActive = true;
            list(interactable);

            // A reset is expected to give 2, the low end of the range. Starting at 7 and disturbed
            // to 9, the slider cannot show 2 unless the handler acted.
            slider = &UiFactory::CreateSlider(scene, "Dose", canvas,
                                              UiFactory::At({0.5f, 0.5f}, {400, 40}), 2, 10, 7);
            list(slider->Object().AddComponent<ResetSlider>());

            SceneObject& organs = scene.CreateObject("Organs");
            zoom = &organs.AddComponent<ScrollWheelOrganZoom>();
            list(organs.AddComponent<ResetZoom>());

            model = &scene.CreateObject("Model");
            surface = &UiFactory::CreateElement(scene, "Surface", canvas, UiFactory::Fill());
            auto& rotator = surface->AddComponent<Lumivex::Controller::ModelRotator>();
            rotator.SetModelToRotate(&model->GetTransform());
            // The handler sits beside the rotator on the surface, and the tests turn and measure
            // the surface's own transform, not the model's.
            list(surface->AddComponent<ResetRotation>());

            SceneObject& row = UiFactory::CreateElement(scene, "Forms", canvas, UiFactory::Fill());
            group = &row.AddComponent<ToggleGroupC>();
            for (int i = 0; i < 3; ++i) {
                SceneObject& member = UiFactory::CreateElement(
                    scene, "Form" + std::to_string(i), row,
                    UiFactory::At({0.2f * static_cast<float>(i + 1), 0.8f}, {80, 40}));
                member.AddComponent<Image>();
                AddLooks(member);
                forms.push_back(&member.AddComponent<ToggleC>());
            }
            groupReset = &row.AddComponent<ResetToggleGroup>();
            list(*groupReset);

            // The board and the simulation screen stay hidden: only their reset is exercised.
            board = &scene.CreateObject("Board");
            // Deactivated before its components are added. The controller calls handlers through
            // its references, so the one on this inactive board must still act.
            board->SetActive(false);
            list(board->AddComponent<ResetMainBoardData>());
            mainBoard = &board->AddComponent<MainBoard>();
            simulation = &scene.CreateObject("Simulation");
            simulation->SetActive(false);
            simulation->AddComponent<SimuController>();
            list(simulation->AddComponent<ResetAnimationData>());
        });
        host.Step();
    }

    // Moves every element away from its starting state.
    void Disturb() {
        curve->AddPoint({{1, 2}, Color::White(), 1});
        curve->AddPoint({{3, 4}, Color::White(), 1});
        lockedToggle->SetInteractable(false);
        slider->SetValue(9);
        zoom->increment = 0.5f;
        surface->GetTransform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
        // The last toggle is chosen so that "all off", "first one on" and "unchanged" give three
        // different results.
        forms[2]->SetIsOn(true);
        // Selecting through the board also leaves the drug in the session, which the full reset
        // test expects to survive although the board's own selection is cleared.
        mainBoard->OnSelectDrug(DrugType::Phormine);
        session->userMainBoardParams.galenicForm = GalenicForm::Suppository;
        // Both values are non-zero so that a reset to 0 can be told from no reset.
        session->curDuration = 300;
        session->timeMultiplier = 8;
    }

    UiTestHost host;
    SimuManager* session = nullptr;
    ResetController* controller = nullptr;
    SceneObject* panel = nullptr;
    PolylineShape* curve = nullptr;
    PolylineShape* endCurve = nullptr;
    ToggleC* lockedToggle = nullptr;
    Slider* slider = nullptr;
    ScrollWheelOrganZoom* zoom = nullptr;
    SceneObject* model = nullptr;
    SceneObject* surface = nullptr;
    ToggleGroupC* group = nullptr;
    std::vector<ToggleC*> forms;
    ResetToggleGroup* groupReset = nullptr;
    SceneObject* board = nullptr;
    MainBoard* mainBoard = nullptr;
    SceneObject* simulation = nullptr;
};

TEST_F(ResetHandlersTest, APartialResetLeavesElementsOffTheAnimationScreenAlone) {
    Build(false);
    Disturb();
    controller->ResetAnimationOnly();
    // Disturb does not touch the panel: still active means that ResetActiveState was skipped.
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(curve->Points().size(), 2u);
    EXPECT_FALSE(lockedToggle->interactable());
    EXPECT_EQ(slider->value(), 9.0f);
    EXPECT_EQ(zoom->increment, 0.5f);
    EXPECT_TRUE(mainBoard->HasSelectDrug());
    EXPECT_EQ(session->curDuration, 300.0f);
    // Reports each logged error as a failure of its own, so an unexpected one shows its text.
    for (const auto& line : host.ErrorLog()) {
        ADD_FAILURE() << line;
    }
}

TEST_F(ResetHandlersTest, AFullResetPutsEveryElementBack) {
    Build(false);
    Disturb();
    // With neither group flag set the handler leaves the toggles as they are, and forms[2] would
    // stay on.
    groupReset->_deselectAll = true;
    controller->ResetToMainBoard();
    host.Step();
    EXPECT_FALSE(panel->ActiveSelf()) << "not active by default";
    EXPECT_TRUE(curve->Points().empty());
    EXPECT_TRUE(endCurve->Points().empty()) << "the end screen's curve shares the points";
    EXPECT_TRUE(lockedToggle->interactable());
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(zoom->increment, 0.0f);
    // The surface was turned by 45 degrees; the angle is compared with a small tolerance because
    // the quaternions hold rounded floats.
    EXPECT_LT(Quaternion::Angle(surface->GetTransform().LocalRotation(), Quaternion::Identity()),
              0.01f);
    for (ToggleC* form : forms) {
        EXPECT_FALSE(form->isOn);
    }
    EXPECT_FALSE(mainBoard->HasSelectDrug());
    EXPECT_EQ(session->userMainBoardParams.drugType, DrugType::Phormine)
        << "the learner's choice in the session is kept";
    EXPECT_EQ(session->userMainBoardParams.galenicForm, GalenicForm::Suppository);
    EXPECT_EQ(session->curDuration, 0.0f);
    EXPECT_EQ(session->timeMultiplier, 0.0f);
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST_F(ResetHandlersTest, OnTheAnimationScreenThePartialResetActs) {
    Build(true);
    Disturb();
    // The same partial call as in the first test, but SkipAction(false) now returns false because
    // Build marked the handlers as on the animation screen.
    controller->ResetAnimationOnly();
    EXPECT_TRUE(curve->Points().empty());
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(session->curDuration, 0.0f);
}

TEST_F(ResetHandlersTest, ToggleGroupFlags) {
    struct Case {
        bool deselectAll, selectFirstOne;
        std::vector<bool> on;
    };
    const Case cases[] = {
        {true, true, {false, false, false}},  // both: only deselects
        {false, true, {true, false, false}},  // the first one on
        {false, false, {false, false, true}}, // neither: nothing
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps flags and toggles of the case before from leaking in.
        Build(false);
        forms[2]->SetIsOn(true);
        groupReset->_deselectAll = c.deselectAll;
        groupReset->_selectFirstOne = c.selectFirstOne;
        // Called on the handler directly, so no other element is involved. Passing true makes it
        // act although Build(false) put it off the animation screen.
        groupReset->ResetElement(true);
        for (std::size_t i = 0; i < forms.size(); ++i) {
            EXPECT_EQ(forms[i]->isOn, c.on[i])
                << "toggle " << i << " with deselectAll " << c.deselectAll << ", selectFirstOne "
                << c.selectFirstOne;
        }
    }
}

TEST_F(ResetHandlersTest, SelectingTheFirstToggleOfAnEmptyGroupIsReported) {
    Build(false);
    // Empties just the group's own list; the three toggle objects stay in the scene.
    group->togglez.clear();
    groupReset->_selectFirstOne = true;
    groupReset->ResetElement(true);
    // Build clears the log before it loads the scene, so a count of 1 also shows that building
    // logged no error.
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("no first toggle"), std::string::npos);
}

TEST_F(ResetHandlersTest, AHandlerWithoutItsElementSaysSoAndTheOthersGoOn) {
    Build(false);
    Disturb();
    // A slider reset put on the model's object by mistake.
    auto& stray = model->AddComponent<ResetSlider>();
    // Placed first, so its failure comes before the other handlers are called; the slider reaching
    // 2 then proves that the loop went on.
    controller->_refs.insert(controller->_refs.begin(), Ref<Resetable>(&stray));
    controller->ResetToMainBoard();
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("ResetSlider on 'Model' finds no slider"), std::string::npos);
    EXPECT_EQ(slider->value(), 2.0f);
}

TEST(ResetSlidingWidgets, AFullResetPutsTheCheckboxLeftAndTheRadioboxOnItsFirstStep) {
    UiTestHost host;
    ResetController* controller = nullptr;
    Quillon::UI::SlidingCheckbox* box = nullptr;
    SlidingRadiobox* radio = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        controller = &scene.CreateObject("Reset").AddComponent<ResetController>();
        // Makes a small image under the given parent, to stand for one part of a widget.
        auto piece = [&](SceneObject& parent, const char* name) -> Image& {
            Image& image = UiFactory::CreateImage(
                scene, name, parent, UiFactory::At({0.0f, 0.5f}, {20, 20}), Color::White());
            image.raycastTarget = false;
            return image;
        };

        SceneObject& boxObject = UiFactory::CreateElement(scene, "Checkbox", canvas,
                                                          UiFactory::At({0.3f, 0.5f}, {100, 40}));
        boxObject.AddComponent<Image>();
        box = &boxObject.AddComponent<Quillon::UI::SlidingCheckbox>();
        box->SetSlidingCircle(&piece(boxObject, "Knob"));
        box->SetSlidingLeftIcon(&piece(boxObject, "Left"));
        box->SetSlidingRightIcon(&piece(boxObject, "Right"));
        controller->_refs.emplace_back(&boxObject.AddComponent<ResetSlidingCheckbox>());

        SceneObject& radioObject = UiFactory::CreateElement(scene, "Radio", canvas,
                                                            UiFactory::At({0.7f, 0.5f}, {300, 40}));
        radio = &radioObject.AddComponent<SlidingRadiobox>();
        radio->SetBackground(&piece(radioObject, "Track"));
        radio->SetSlidingElement(&piece(radioObject, "Slider"));
        std::vector<Ref<Graphic>> icons;
        for (const char* name : {"Icon0", "Icon1", "Icon2"}) {
            icons.emplace_back(&piece(radioObject, name));
        }
        radio->SetSlidingIcons(icons);
        controller->_refs.emplace_back(&radioObject.AddComponent<ResetSlidingRadiobox>());
    });
    // The parts are all assigned during the load, so both widgets are complete before their first
    // frame.
    host.Step();
    box->CheckToRight(true);
    radio->SetSelected(2, true);
    host.Step();
    // Confirms that both widgets really left their starting state; otherwise the checks after the
    // reset would pass without any handler acting.
    ASSERT_FALSE(box->IsLeft());
    ASSERT_EQ(radio->SelectedTab(), 2);

    // Neither handler was marked as on the animation screen, so a full reset is needed to reach
    // them.
    controller->ResetToMainBoard();
    host.Step();
    EXPECT_TRUE(box->IsLeft());
    EXPECT_EQ(radio->SelectedTab(), 0);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace

namespace {

// Each handler on a bare object names the element it looks for, and a partial reset off the
// animation screen does not even look.
template <class Handler> std::vector<std::string> ErrorsOnABareObject(bool resetAll) {
    platform::UiTestHost host;
    Handler* handler = nullptr;
    host.Load([&](platform::Scene& scene) {
        // The animation screen flag keeps its default, false, which is why ResetElement(false)
        // returns before looking for the element.
        handler = &scene.CreateObject("Bare").AddComponent<Handler>();
    });
    host.Step();
    handler->ResetElement(resetAll);
    // Returned as a copy, since the host that owns the log is destroyed when the function ends.
    return host.ErrorLog();
}

TEST(ResetHandlersOnABareObject, NameTheMissingElement) {
    // Each instantiation of the template is a separate function, so plain function pointers let
    // one table run over handler types. The text is how the error names the element: for
    // ResetSlider the log must contain "on 'Bare' finds no slider".
    const std::pair<std::vector<std::string> (*)(bool), const char*> cases[] = {
        {ErrorsOnABareObject<ResetAnimationData>, "SimuController"},
        {ErrorsOnABareObject<ResetGraph>, "polyline"},
        {ErrorsOnABareObject<ResetInteractable>, "ToggleC"},
        {ErrorsOnABareObject<ResetMainBoardData>, "MainBoard"},
        {ErrorsOnABareObject<ResetRotation>, "ModelRotator"},
        {ErrorsOnABareObject<ResetSlider>, "slider"},
        {ErrorsOnABareObject<ResetSlidingCheckbox>, "SlidingCheckbox"},
        {ErrorsOnABareObject<ResetSlidingRadiobox>, "SlidingRadiobox"},
        {ErrorsOnABareObject<ResetToggleGroup>, "ToggleGroupC"},
        {ErrorsOnABareObject<ResetZoom>, "ScrollWheelOrganZoom"},
    };
    for (const auto& [errors, element] : cases) {
        const auto full = errors(true);
        // Stops here on a wrong count, so that full[0] below exists.
        ASSERT_EQ(full.size(), 1u) << element;
        EXPECT_NE(full[0].find(std::string("on 'Bare' finds no ") + element), std::string::npos)
            << full[0];
        EXPECT_TRUE(errors(false).empty()) << element;
    }
}

} // namespace
