// The app scene driven from the keyboard alone, as a teacher at a projector or a learner without
// a mouse would: the focus on each screen's main control, Tab, arrows and Return along the class
// road, Escape on every popup, and the focus kept inside an open popup.
#include "app/AppBuild.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/LinkButtons.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "simulation/SimuManager.hpp"

#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::GalenicForm;

using namespace AppPages;

// One app scene, opened on a screen of the road.
struct App {
    explicit App(const std::string& screen) {
        AppRun::Open(host, {.screen = screen, .seconds = 1.0f / 60.0f, .frames = 1});
        session = SimuManager::Instance().Get();
    }
    ~App() { Application::ClearQuitRequest(); }

    void Press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            host.PressKey(key);
            SettlePopups(host);
        }
    }
    std::string Focused() const { return host.SelectedName(); }
    SceneObject* FocusedObject() const {
        EventSystem* system = EventSystem::Current();
        return system != nullptr ? system->CurrentSelectedGameObject() : nullptr;
    }
    // The focused control is the one at path, and only its frame is drawn, while the keyboard
    // is in use (after a click, none is).
    void ExpectFocusOn(const std::string& path) const {
        ExpectFocusOn(path, FocusFrame::KeyboardInUse());
    }
    void ExpectFocusOn(const std::string& path, bool framed) const {
        ASSERT_NE(host.Find(path), nullptr) << path;
        EXPECT_EQ(FocusedObject(), host.Find(path)) << "focus on " << Focused();
        for (const FocusFrame* frame : Scene::Current()->FindAll<FocusFrame>()) {
            const SceneObject& control = frame->GetTransform().Parent()->Object();
            EXPECT_EQ(frame->Shows(), framed && &control == host.Find(path)) << control.Name();
        }
    }
    // Steps until the object at path is shown, at most `frames` frames of `seconds`.
    bool StepUntilShown(const std::string& path, int frames = 200, float seconds = 0.5f) {
        for (int i = 0; i < frames && !host.IsShown(path); ++i) {
            host.Step(seconds);
        }
        return host.IsShown(path);
    }

    UiTestHost host;
    SimuManager* session = nullptr;
};

// Entry, case 2 and the class board reached from the keyboard alone: the board's choices made
// with Tab, the dose with the arrows, then the summary and the run.
TEST(AppKeyboardTest, TheClassRoadIsWalkedWithTabArrowsAndReturn) {
    App app("entry");
    ASSERT_NE(app.session, nullptr);
    // The focus is there from the start, its frame only once a key is used.
    app.ExpectFocusOn(EntryPage::ClassEntry, false);
    app.Press(Key::Right);
    app.ExpectFocusOn(EntryPage::FreeEntry);
    app.Press(Key::Left);
    app.ExpectFocusOn(EntryPage::ClassEntry);
    app.Press(Key::Return);
    ASSERT_TRUE(app.host.IsShown(ObjectivePage::Root));
    EXPECT_FALSE(app.host.IsShown(EntryPage::Root));
    app.ExpectFocusOn(ObjectivePage::Case(1));
    app.Press(Key::Right);
    app.ExpectFocusOn(ObjectivePage::Case(2));
    app.Press(Key::Return);
    ASSERT_TRUE(app.host.IsShown(ClassBoard.Root));
    EXPECT_EQ(app.session->entryType, EntryType::Class);
    EXPECT_EQ(app.session->curObjective().index, 1);

    const BoardPage& board = ClassBoard;
    app.ExpectFocusOn(board.Drug(DrugType::Patarémacol));
    app.Press(Key::Return);
    EXPECT_EQ(app.session->userMainBoardParams.drugType, DrugType::Patarémacol);
    EXPECT_EQ(app.host.FindComponent<Image>(board.Drug(DrugType::Patarémacol))->color,
              AppStyle::Accent);
    // The form heading's glossary word is on the way: emphasised while focused, Return opens
    // its definition, and the chained one; closing gives the focus back to the word.
    app.Press(Key::Tab, 2);
    const std::string word = board.FormHeading + "/" + LinkButtons::ButtonName("galenicform");
    app.ExpectFocusOn(word);
    EXPECT_NE(app.host.LabelText(board.FormHeading)->find(FontAssets::ExtraBold),
              std::string::npos);
    app.Press(Key::Return);
    ASSERT_TRUE(app.StepUntilShown(DefinitionPage::Root, 5, 0.1f));
    EXPECT_EQ(app.host.FindComponent<PopupPanel>(DefinitionPage::Root)->Data().Key, "galenicform");
    EXPECT_EQ(app.host.LabelText(board.FormHeading)->find(FontAssets::ExtraBold), std::string::npos)
        << "the word stays bold with the focus gone";
    app.host.Step(0.1f, 5);
    app.ExpectFocusOn(DefinitionPage::CloseButton);
    app.Press(Key::Return);
    app.host.Step(0.1f, 5);
    EXPECT_EQ(app.host.FindComponent<PopupPanel>(DefinitionPage::Root)->Data().Key, "excipient");
    app.Press(Key::Return);
    app.host.Step(0.1f, 5);
    EXPECT_FALSE(app.host.IsShown(DefinitionPage::Root));
    app.ExpectFocusOn(word);
    app.Press(Key::Tab);
    app.ExpectFocusOn(board.Form(GalenicForm::Tablet));
    // A click puts the frames away, as a frame would read as a choice to a mouse user; the
    // next key brings them back.
    ASSERT_TRUE(app.host.Click(board.Form(GalenicForm::Suppository)));
    app.host.Step();
    for (const FocusFrame* frame : Scene::Current()->FindAll<FocusFrame>()) {
        EXPECT_FALSE(frame->Shows()) << frame->GetTransform().Parent()->Object().Name();
    }
    app.Press(Key::Left);
    app.ExpectFocusOn(board.Form(GalenicForm::Gastro_Resistant_Tablet));
    app.Press(Key::Left);
    app.Press(Key::Return);
    EXPECT_EQ(app.session->userMainBoardParams.galenicForm, GalenicForm::Tablet);
    // The start button cannot be used yet: Tab passes from the forms to the dose and back round.
    for (int press = 0; press < 8 && app.FocusedObject() != app.host.Find(board.DoseSlider);
         ++press) {
        app.Press(Key::Tab);
        ASSERT_NE(app.FocusedObject(), app.host.Find(board.StartButton))
            << "the start button took the focus before a dose was chosen";
    }
    app.ExpectFocusOn(board.DoseSlider);
    app.Press(Key::Right, 10);
    EXPECT_EQ(app.host.SliderValue(board.DoseSlider), 10.0f);
    EXPECT_EQ(app.session->doseMg, 1000);
    EXPECT_FALSE(app.host.IsShown(board.AlertButton));
    app.Press(Key::Tab);
    app.ExpectFocusOn(board.StartButton);
    app.Press(Key::Return);
    ASSERT_TRUE(app.host.IsShown(SummaryPage::Root));
    EXPECT_FALSE(app.host.IsShown(OverdosePage::Root));
    app.ExpectFocusOn(SummaryPage::StartButton);
    app.Press(Key::Return);
    ASSERT_TRUE(app.host.IsShown(SimulationPage::Root));
    app.ExpectFocusOn(SimulationPage::PauseButton);
    app.Press(Key::Return);
    EXPECT_TRUE(app.session->isSimuPaused);
    // The play control takes the pause's place, and the focus with it.
    app.ExpectFocusOn(SimulationPage::PlayButton);
    app.Press(Key::Return);
    app.host.Step();
    EXPECT_FALSE(app.session->isSimuPaused);
    app.ExpectFocusOn(SimulationPage::PauseButton);
    app.Press(Key::Left, 1);
    app.ExpectFocusOn(SimulationPage::Speed4);
    app.Press(Key::Return);
    EXPECT_EQ(app.session->timeMultiplier, 2400.0f);
    EXPECT_TRUE(app.host.ErrorLog().empty()) << app.host.ErrorLog().front();
}

// A popup, how the learner comes to it, its way out, and what that way out leaves.
struct PopupCase {
    const char* name;
    const char* startScreen;
    std::string popup;
    // The popup's close, back, stay or cancel button.
    std::string wayOut;
    std::function<void(App&)> open;
    // After the way out, which `again` takes once more.
    std::function<void(App&, const std::function<void()>& again)> expectAfter;
};

void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<PopupCase> PopupCases() {
    return {
        {"Contact", "entry", ContactPage::Root, ContactPage::CloseButton,
         [](App& app) {
             app.Press(Key::Tab, 2);
             app.host.PressKey(Key::Return);
         },
         [](App& app, const std::function<void()>&) {
             EXPECT_TRUE(app.host.IsShown(EntryPage::Root));
             EXPECT_FALSE(app.host.IsShown(ObjectivePage::Root));
             EXPECT_FALSE(Application::QuitRequested());
             app.ExpectFocusOn(EntryPage::ContactButton);
         }},
        {"Welcome", "entry", WelcomePage::Root, WelcomePage::CloseButton,
         [](App& app) {
             app.Press(Key::Right);
             app.host.PressKey(Key::Return);
         },
         [](App& app, const std::function<void()>&) {
             EXPECT_TRUE(app.host.IsShown(ObjectivePage::Root));
             EXPECT_EQ(app.session->entryType, EntryType::Free);
             app.ExpectFocusOn(ObjectivePage::Case(1));
         }},
        {"Overdose", "board", OverdosePage::Root, OverdosePage::BackButton,
         [](App& app) {
             const BoardPage& board = ClassBoard;
             app.host.Submit(board.Drug(DrugType::Phormine));
             app.host.Submit(board.Form(GalenicForm::Tablet));
             app.host.FindComponent<Slider>(board.DoseSlider)->SetValue(11);
             app.host.Submit(board.StartButton);
         },
         [](App& app, const std::function<void()>&) {
             EXPECT_TRUE(app.host.IsShown(ClassBoard.Root));
             EXPECT_FALSE(app.host.IsShown(SummaryPage::Root));
             EXPECT_EQ(app.session->doseMg, 110);
             app.ExpectFocusOn(ClassBoard.StartButton);
         }},
        {"QuitWarning", "simulation", QuitPage::Root, QuitPage::StayButton,
         [](App& app) { app.host.Submit(SimulationPage::QuitButton); },
         [](App& app, const std::function<void()>&) {
             EXPECT_TRUE(app.host.IsShown(SimulationPage::Root));
             EXPECT_FALSE(app.host.IsShown(EntryPage::Root));
             EXPECT_FALSE(app.session->isSimuPaused);
             app.ExpectFocusOn(SimulationPage::QuitButton);
         }},
        // The form's definition chains to the excipient's before the popup closes.
        {"Definition", "board", DefinitionPage::Root, DefinitionPage::CloseButton,
         [](App& app) { app.host.ClickLink(ClassBoard.FormHeading, "galenicform"); },
         [](App& app, const std::function<void()>& again) {
             ASSERT_TRUE(app.host.IsShown(DefinitionPage::Root));
             EXPECT_EQ(app.host.FindComponent<PopupPanel>(DefinitionPage::Root)->Data().Key,
                       "excipient");
             app.ExpectFocusOn(DefinitionPage::CloseButton);
             again();
             EXPECT_FALSE(app.host.IsShown(DefinitionPage::Root));
             EXPECT_TRUE(app.host.IsShown(ClassBoard.Root));
             // Back on the word that opened it.
             app.ExpectFocusOn(ClassBoard.FormHeading + "/" +
                               LinkButtons::ButtonName("galenicform"));
         }},
        {"Redo", "end", RedoPage::Root, RedoPage::CloseButton,
         [](App& app) {
             ASSERT_TRUE(app.StepUntilShown(EndPage::Root));
             app.host.Submit(EndPage::RedoButton);
         },
         [](App& app, const std::function<void()>&) {
             app.host.Step(0.1f, 3);
             EXPECT_TRUE(app.host.IsShown(EndPage::Root));
             EXPECT_FALSE(app.host.IsShown(SimulationPage::Root));
             app.ExpectFocusOn(EndPage::RedoButton);
         }},
    };
}

class AppPopupKeyboardTest : public ::testing::TestWithParam<PopupCase> {};

// Escape does what the popup's way out does when clicked: the same outcome either way.
TEST_P(AppPopupKeyboardTest, EscapeDoesWhatItsWayOutDoes) {
    const PopupCase& c = GetParam();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "click");
        App app(c.startScreen);
        c.open(app);
        SettlePopups(app.host);
        ASSERT_TRUE(app.host.IsShown(c.popup));
        const std::function<void()> wayOut = [&app, &c, escape] {
            if (escape) {
                app.Press(Key::Escape);
            } else {
                ASSERT_TRUE(app.host.Click(c.wayOut));
            }
            SettlePopups(app.host);
        };
        wayOut();
        if (std::string(c.name) != "Definition") {
            EXPECT_FALSE(app.host.IsShown(c.popup));
        }
        c.expectAfter(app, wayOut);
        EXPECT_TRUE(app.host.ErrorLog().empty()) << app.host.ErrorLog().front();
    }
}

// Opened from the keyboard or the mouse, a popup takes the focus, and no Tab, Shift+Tab or arrow
// takes it under the veil.
TEST_P(AppPopupKeyboardTest, TheFocusStaysInsideTheOpenPopup) {
    const PopupCase& c = GetParam();
    App app(c.startScreen);
    c.open(app);
    SettlePopups(app.host);
    ASSERT_TRUE(app.host.IsShown(c.popup));
    const Transform& popup = app.host.Find(c.popup)->GetTransform();
    std::set<std::string> visited;
    auto expectInside = [&](const char* after) {
        const SceneObject* focused = app.FocusedObject();
        ASSERT_NE(focused, nullptr) << after;
        EXPECT_TRUE(focused->GetTransform().IsChildOf(popup)) << after << ": " << focused->Name();
        visited.insert(focused->Name());
    };
    expectInside("opening");
    for (const Key key :
         {Key::Tab, Key::Tab, Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down}) {
        app.Press(key);
        expectInside("a key");
    }
    Input::FeedKey(Key::LeftShift, true);
    app.Press(Key::Tab, 3);
    Input::FeedKey(Key::LeftShift, false);
    expectInside("Shift+Tab");
    // Every button of the popup is reached.
    for (const Button* button : app.host.Find(c.popup)->GetComponentsInChildren<Button>()) {
        EXPECT_EQ(visited.count(button->Object().Name()), 1u) << button->Object().Name();
    }
    EXPECT_TRUE(app.host.ErrorLog().empty()) << app.host.ErrorLog().front();
}

// Every popup grows in from nothing while its veil darkens, stands at full scale, and shrinks
// away before it is hidden.
TEST_P(AppPopupKeyboardTest, EveryPopupPopsInToFullScaleAndOut) {
    const PopupCase& c = GetParam();
    App app(c.startScreen);
    c.open(app);
    ASSERT_TRUE(app.host.IsShown(c.popup));
    const Transform& card = app.host.Find(std::string(c.popup) + "/Card")->GetTransform();
    const Image& veil = *app.host.FindComponent<Image>(c.popup);
    EXPECT_LT(card.LocalScale().x, 0.9f) << "shown at once, without its pop-in";
    EXPECT_LT(veil.color.a, AppStyle::Veil.a);
    SettlePopups(app.host);
    EXPECT_EQ(card.LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(veil.color.a, AppStyle::Veil.a);
    if (std::string(c.name) == "Definition") {
        return;
    }
    ASSERT_TRUE(app.host.Click(c.wayOut));
    EXPECT_TRUE(app.host.IsShown(c.popup)) << "gone without its pop-out";
    EXPECT_LT(card.LocalScale().x, 1.0f);
    SettlePopups(app.host);
    EXPECT_FALSE(app.host.IsShown(c.popup));
}

INSTANTIATE_TEST_SUITE_P(Popups, AppPopupKeyboardTest, ::testing::ValuesIn(PopupCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With no popup open Escape leaves every screen as it is: nothing shown or hidden, the focus
// where it was, no quitting.
// The entry screen has no screen before it, and the end screen's ways on all start afresh.
TEST(AppKeyboardTest, EscapeWithoutAPopupOrAWayBackDoesNothing) {
    for (const std::string screen : {"entry", "end"}) {
        SCOPED_TRACE(screen);
        App app(screen);
        if (screen == "end") {
            ASSERT_TRUE(app.StepUntilShown(EndPage::Root));
        }
        auto shownRoots = [&app] {
            std::vector<std::string> shown;
            const Transform& canvas = app.host.Find(AppPages::CanvasRoot)->GetTransform();
            for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
                if (canvas.GetChild(i).Object().ActiveInHierarchy()) {
                    shown.push_back(canvas.GetChild(i).Object().Name());
                }
            }
            return shown;
        };
        const std::vector<std::string> before = shownRoots();
        const std::string focused = app.Focused();
        EXPECT_FALSE(focused.empty());
        app.Press(Key::Escape);
        app.host.Step(0.1f, 2);
        EXPECT_EQ(shownRoots(), before);
        EXPECT_EQ(app.Focused(), focused);
        EXPECT_FALSE(Application::QuitRequested());
    }
}

// Escape during a run does not pause it or open the quit warning.
TEST(AppKeyboardTest, EscapeDuringARunLeavesItGoing) {
    App app("simulation");
    ASSERT_TRUE(app.host.IsShown(SimulationPage::Root));
    const int minute = app.session->curDuration;
    app.Press(Key::Escape);
    app.host.Step(1.0f, 2);
    EXPECT_FALSE(app.session->isSimuPaused);
    EXPECT_FALSE(app.host.IsShown(QuitPage::Root));
    EXPECT_GT(app.session->curDuration, minute);
}

// Every button's focus frame stands out from the panel behind it, dark or light.
TEST(AppKeyboardTest, EveryFocusFrameStandsOutFromItsBackdrop) {
    App app("entry");
    auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    int frames = 0;
    for (const FocusFrame* frame : Scene::Current()->FindAll<FocusFrame>(true)) {
        const SceneObject& control = frame->GetTransform().Parent()->Object();
        const Color behind = FocusFrame::Backdrop(control);
        EXPECT_GT(std::abs(luminance(FocusFrame::ColourOn(behind)) - luminance(behind)), 0.4f)
            << control.Name();
        ++frames;
    }
    EXPECT_GT(frames, 0);
    // The chosen control's fill keeps its colour while focused: the frame alone marks the focus.
    const Image* entry = app.host.FindComponent<Image>(EntryPage::ClassEntry);
    EXPECT_EQ(app.Focused(), "ClassEntry");
    EXPECT_EQ(entry->DrawnColor(), Color::White());
}

} // namespace
