// Runs the program on the app scene in a real window (an X display is needed; under the test
// script it is Xvfb with Mesa's software renderer) and checks screens on the screenshots: where
// the headless host, on a screen of the same size, lays them out, the pixels show them.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "RunProgram.hpp"
#include "app/AppBuild.hpp"
#include "app/views/SceneCamera.hpp"
#include "app/views/SceneFrame.hpp"
#include "simulation/Amounts.hpp"

#include "platform/gfx/Camera.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A pixel of the released amount's curve.
bool IsReleasedColour(const std::uint8_t* p) {
    const platform::Color colour = AmountOf(Quillon::Substance::ParticleState::Liberated).color;
    return std::abs(p[0] - colour.r * 255) < 20 && std::abs(p[1] - colour.g * 255) < 30 &&
           std::abs(p[2] - colour.b * 255) < 30;
}

using namespace platform;
using namespace AppPages;

class DisplayAppTest : public ::testing::Test {
protected:
    // The screenshot of the app started on screen, after 40 frames unless extra gives --frames.
    void Shoot(const std::string& screen, const std::vector<std::string>& extra = {}) {
        ShootAt(screen, {1920, 1080}, extra);
    }
    void ShootAt(const std::string& screen, Vector2 size,
                 const std::vector<std::string>& extra = {}) {
        const std::string pixels = std::to_string(static_cast<int>(size.x)) + "x" +
                                   std::to_string(static_cast<int>(size.y));
        std::vector<std::string> arguments{"--scene", "app", "--screen", screen, "--size", pixels};
        if (std::find(extra.begin(), extra.end(), "--frames") == extra.end()) {
            arguments.insert(arguments.end(), {"--frames", "40"});
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ASSERT_EQ(ShootProgram("app-" + screen + "-" + pixels, arguments, shot), "");
        ASSERT_EQ(shot.width, static_cast<int>(size.x));
        ASSERT_EQ(shot.height, static_cast<int>(size.y));
    }

    // The rectangle of an object of the app scene started on screen, laid out headless.
    UiRect RectOf(const std::string& screen, const std::string& path, Vector2 size = {1920, 1080}) {
        UiTestHost host;
        AppRun::Open(host, {.window = size, .screen = screen});
        const SceneObject* object = host.Find(path);
        EXPECT_NE(object, nullptr) << "no " << path << " on the " << screen << " screen";
        return object != nullptr ? object->GetComponent<LayoutRect>()->ScreenRectangle() : UiRect{};
    }

    // Where a point of the app scene started on screen falls through its camera, laid out
    // headless.
    Vector2 PixelOf(const std::string& screen, Vector3 world, Vector2 size) {
        UiTestHost host;
        AppRun::Open(host, {.window = size, .screen = screen});
        const Camera* camera = host.FindComponent<Camera>(MainCamera);
        const Vector3 pixel =
            camera != nullptr ? SceneFrame::ScreenPoint(*camera, world) : Vector3{};
        return {pixel.x, pixel.y};
    }

    void ExpectColour(Vector2 at, Color colour, const char* what, int tolerance = 12) {
        const std::uint8_t* p = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(p[0], colour.r * 255, tolerance) << what;
        EXPECT_NEAR(p[1], colour.g * 255, tolerance) << what;
        EXPECT_NEAR(p[2], colour.b * 255, tolerance) << what;
    }

    RgbaImage shot;
};

// The app is the program's own scene: the entry screen without a --scene.
TEST_F(DisplayAppTest, TheEntryScreenShowsItsTwoWaysIn) {
    const UiRect classEntry = RectOf("entry", EntryPage::ClassEntry);
    const UiRect freeEntry = RectOf("entry", EntryPage::FreeEntry);
    ASSERT_GT(classEntry.width, 0);
    Shoot("entry");
    ExpectColour({20, 20}, AppStyle::Background, "background");
    ExpectColour(classEntry.Min() + Vector2{6, 6}, Color::White(), "class entry button");
    ExpectColour(freeEntry.Min() + Vector2{6, 6}, Color::White(), "free entry button");
    ExpectColour({960, (classEntry.y + classEntry.height / 2)}, AppStyle::Background,
                 "between the buttons");
}

// At the window sizes of a classroom, upright tablet to large screen, the screens that reflow
// are drawn where the headless host lays them out at that size: the entry screen's two ways in,
// the board's two panels.
TEST_F(DisplayAppTest, ReflowingScreensAreDrawnAsLaidOutAtEveryClassroomSize) {
    for (const Vector2 size : {Vector2{800, 1280}, Vector2{1024, 768}, Vector2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const UiRect classEntry = RectOf("entry", EntryPage::ClassEntry, size);
        const UiRect freeEntry = RectOf("entry", EntryPage::FreeEntry, size);
        ASSERT_GT(classEntry.width, 0);
        ShootAt("entry", size);
        ExpectColour(classEntry.Min() + Vector2{6, 6}, Color::White(), "class entry button");
        ExpectColour(freeEntry.Max() - Vector2{6, 6}, Color::White(), "free entry button");
        const UiRect cases = RectOf("board", ClassBoard.CasePanel, size);
        const UiRect choices = RectOf("board", ClassBoard.Choices, size);
        ASSERT_GT(choices.width, 0);
        ShootAt("board", size);
        ExpectColour(cases.Max() - Vector2{8, 8}, AppStyle::Panel, "case panel");
        ExpectColour(choices.Max() - Vector2{8, 8}, AppStyle::PanelLight, "choices panel");
        ExpectColour(choices.Min() + Vector2{8, 8}, AppStyle::PanelLight, "choices panel");
    }
}

TEST_F(DisplayAppTest, TheMainBoardShowsTheCaseBesideTheChoices) {
    const UiRect cases = RectOf("board", ClassBoard.CasePanel);
    const UiRect choices = RectOf("board", ClassBoard.Choices);
    ASSERT_GT(choices.width, 0);
    Shoot("board");
    ExpectColour(cases.Max() - Vector2{8, 8}, AppStyle::Panel, "case panel");
    ExpectColour(choices.Max() - Vector2{8, 8}, AppStyle::PanelLight, "choices panel");
}

// The run under way: the header, the released gauge filled from its left, and the organs lit
// and scattered in the organic view.
TEST_F(DisplayAppTest, TheSimulationDrawsItsHeaderGaugesAndOrgans) {
    const UiRect header = RectOf("simulation", SimulationPage::Header);
    const UiRect gauge = RectOf("simulation", SimulationPage::LegendSlider("Liberated"));
    ASSERT_GT(gauge.width, 0);
    Shoot("simulation", {"--speed", "4000"});
    ExpectColour(header.Min() + Vector2{600, 8}, AppStyle::Panel, "header");
    ExpectColour({gauge.x + 6, gauge.y + gauge.height / 2},
                 AmountOf(Quillon::Substance::ParticleState::Liberated).color, "released gauge");
    // The liver's middle is red, well away from the background, wherever the window puts the
    // view: the picture, scattered, is drawn through the lens the headless camera projects with.
    const Vector3 liver =
        SceneCamera::World(SceneCamera::ViewCentre + Vector3{-0.85f, 1.05f, -0.6f});
    for (const Vector2 size : {Vector2{1920, 1080}, Vector2{800, 1280}, Vector2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const Vector2 at = PixelOf("simulation", liver, size);
        if (size.x != 1920) {
            ShootAt("simulation", size, {"--speed", "20"});
        }
        const std::uint8_t* p = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GT(p[0], 90) << "liver";
        EXPECT_GT(p[0], p[2] + 50) << "liver";
        // The control bar where the layout puts it, beside or under the view.
        const UiRect bar = RectOf("simulation", SimulationPage::Controls, size);
        ASSERT_GT(bar.width, 0);
        ExpectColour(bar.Max() - Vector2{6, 6}, AppStyle::Panel, "control bar");
        ExpectColour(bar.Min() + Vector2{6, 6}, AppStyle::Panel, "control bar");
    }
}

TEST(AppProgramArgumentTest, AScreenOutsideTheRoadOrWithoutTheAppIsRefused) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--screen", "nowhere"},
          {"--scene", "demo", "--screen", "board"},
          {"--scene", "gallery", "--speed", "100"},
          {"--speed", "0"},
          {"--pointer", "12"},
          {"--pointer", "12,x"},
          {"--scene", "demo", "--click", "10,10"}}) {
        EXPECT_EQ(RunProgram(arguments), 2) << arguments[1];
    }
}

// A screenshot's frames have a fixed length: the same command gives the same picture, whatever
// the machine's load. The end screen is reached in the default five frames; a run under way
// stands at the same minute, its particles at the same places.
TEST_F(DisplayAppTest, TheSameScreenshotCommandGivesTheSamePicture) {
    const UiRect run = RectOf("entry", EndPage::Run, {960, 540});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--screen", "end"},
          std::vector<std::string>{"--screen", "simulation", "--frames", "30"}}) {
        SCOPED_TRACE(args[1]);
        std::vector<platform::RgbaImage> shots(2);
        for (platform::RgbaImage& picture : shots) {
            std::vector<std::string> arguments{"--scene", "app", "--size", "960x540"};
            arguments.insert(arguments.end(), args.begin(), args.end());
            ASSERT_EQ(ShootProgram("app-twice-" + args[1], arguments, picture), "");
        }
        ASSERT_EQ(shots[0].width, 960);
        EXPECT_TRUE(shots[0].pixels == shots[1].pixels) << "two shots of one command differ";
        if (args[1] == "end") {
            shot = shots[0];
            ExpectColour(run.Max() - Vector2{8, 8}, AppStyle::PanelLight, "end screen's panel");
        }
    }
}

// The run played through at once: the end screen with its summary panel and the released
// curve drawn from the simulation's points on its own graph.
TEST_F(DisplayAppTest, TheEndScreenRecallsTheRunWithItsCurves) {
    const UiRect run = RectOf("entry", EndPage::Run);
    const UiRect graph = RectOf("entry", EndPage::Graph);
    ASSERT_GT(graph.width, 0);
    Shoot("end", {"--speed", "200000"});
    ExpectColour(run.Max() - Vector2{8, 8}, AppStyle::PanelLight, "summary panel");
    int released = 0;
    for (int y = static_cast<int>(graph.y); y < static_cast<int>(graph.y + graph.height); ++y) {
        for (int x = static_cast<int>(graph.x); x < static_cast<int>(graph.x + graph.width);
             x += 4) {
            const std::uint8_t* p = shot.At(x, y);
            released += IsReleasedColour(p);
        }
    }
    EXPECT_GT(released, 20) << "no released curve on the end screen";
}

// At the window sizes of a classroom the end screen is drawn where the headless host lays it out:
// the run's panel, the curves panel with the released curve on its graph, the save button.
TEST_F(DisplayAppTest, TheEndScreenIsDrawnAsLaidOutAtEveryClassroomSize) {
    for (const Vector2 size : {Vector2{800, 1280}, Vector2{1024, 768}, Vector2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const UiRect run = RectOf("entry", EndPage::Run, size);
        const UiRect curves = RectOf("entry", EndPage::Curves, size);
        const UiRect graph = RectOf("entry", EndPage::Graph, size);
        const UiRect save = RectOf("entry", EndPage::SaveButton, size);
        ASSERT_GT(graph.width, 0);
        ShootAt("end", size, {"--speed", "200000", "--pointer", "1,1"});
        ExpectColour(run.Max() - Vector2{8, 8}, AppStyle::PanelLight, "run panel");
        ExpectColour(run.Min() + Vector2{8, 8}, AppStyle::PanelLight, "run panel");
        ExpectColour(curves.Max() - Vector2{8, 8}, AppStyle::Panel, "curves panel");
        ExpectColour(save.Min() + Vector2{6, 6}, Color::White(), "save button");
        int released = 0;
        for (int y = static_cast<int>(graph.y); y < static_cast<int>(graph.y + graph.height); ++y) {
            for (int x = static_cast<int>(graph.x); x < static_cast<int>(graph.x + graph.width);
                 x += 2) {
                const std::uint8_t* p = shot.At(x, y);
                released += IsReleasedColour(p);
            }
        }
        EXPECT_GT(released, 20) << "no released curve on the end screen's graph";
    }
}

// The pointer resting on the end screen's graph: the cursor's line in its column and, beside
// it, the minute in the accent colour.
TEST_F(DisplayAppTest, TheCurveCursorShowsTheMinuteWhereThePointerRests) {
    const UiRect graph = RectOf("entry", EndPage::Graph);
    ASSERT_GT(graph.width, 0);
    const int x = static_cast<int>(graph.x + graph.width * 0.4f);
    const int y = static_cast<int>(graph.y + graph.height * 0.7f);
    Shoot("end", {"--speed", "200000", "--pointer", std::to_string(x) + "," + std::to_string(y)});
    int line = 0;
    for (int dx = -4; dx <= 4; ++dx) {
        const std::uint8_t* p = shot.At(x + dx, static_cast<int>(graph.y + graph.height * 0.95f));
        line += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    EXPECT_GT(line, 0) << "no cursor line under the pointer";
    int minute = 0;
    for (int py = static_cast<int>(graph.y) + 6; py < static_cast<int>(graph.y) + 40; ++py) {
        for (int px = x + 10; px < x + 240; ++px) {
            const std::uint8_t* p = shot.At(px, py);
            minute += std::abs(p[0] - 255) < 30 && std::abs(p[1] - 196) < 12 && p[2] < 110;
        }
    }
    EXPECT_GT(minute, 20) << "no minute beside the cursor";
}

// The figures' switch pressed: the figures in place of the summary, their words in the links'
// blue.
TEST_F(DisplayAppTest, TheKeyFiguresShowInPlaceOfTheSummary) {
    const UiRect button = RectOf("entry", EndPage::FiguresButton);
    const UiRect figures = RectOf("entry", EndPage::Figures);
    ASSERT_GT(button.width, 0);
    const Vector2 centre = button.Min() + Vector2{button.width / 2, button.height / 2};
    Shoot("end", {"--frames", "30", "--speed", "200000", "--click",
                  std::to_string(static_cast<int>(centre.x)) + "," +
                      std::to_string(static_cast<int>(centre.y))});
    int links = 0;
    for (int y = static_cast<int>(figures.y); y < static_cast<int>(figures.y + figures.height);
         ++y) {
        for (int x = static_cast<int>(figures.x); x < static_cast<int>(figures.x + figures.width);
             x += 2) {
            const std::uint8_t* p = shot.At(x, y);
            links +=
                std::abs(p[0] - 31) < 25 && std::abs(p[1] - 95) < 25 && std::abs(p[2] - 168) < 25;
        }
    }
    EXPECT_GT(links, 50) << "no glossary words among the figures";
}

// "Enregistrer" pressed the session's first time: the prompt for the learner's name and class
// over the end screen, its two white fields on its card and its lit way on; nothing is written
// before it is answered (a home folder of the test's own). The confirmation that follows is laid
// out in ScreenLayoutTests.
TEST_F(DisplayAppTest, SavingTheRunFirstAsksForTheLearnersName) {
    const UiRect button = RectOf("entry", EndPage::SaveButton);
    ASSERT_GT(button.width, 0);
    // The prompt's rectangles once it stands, laid out headless.
    UiRect card, firstName, className, confirm;
    {
        UiTestHost host;
        AppRun::Open(host, {.screen = "end"});
        ASSERT_TRUE(host.Click(EndPage::SaveButton));
        SettlePopups(host);
        const auto rect = [&host](const char* path) {
            const SceneObject* object = host.Find(StudentPromptPage::Card + path);
            return object != nullptr ? object->GetComponent<LayoutRect>()->ScreenRectangle()
                                     : UiRect{};
        };
        card = rect("");
        firstName = rect("/FirstName");
        className = rect("/ClassName");
        confirm = rect("/ConfirmButton");
    }
    ASSERT_GT(firstName.width, 0);
    std::string home = (std::filesystem::temp_directory_path() / "pharmaco-shot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(home.data()), nullptr);
    const char* oldHome = std::getenv("HOME");
    const std::string kept = oldHome != nullptr ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    const Vector2 centre = button.Min() + Vector2{button.width / 2, button.height / 2};
    Shoot("end", {"--frames", "40", "--speed", "200000", "--click",
                  std::to_string(static_cast<int>(centre.x)) + "," +
                      std::to_string(static_cast<int>(centre.y))});
    if (oldHome != nullptr) {
        ::setenv("HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    const auto files = std::distance(std::filesystem::directory_iterator(home),
                                     std::filesystem::directory_iterator());
    std::filesystem::remove_all(home);
    EXPECT_EQ(files, 0);
    // Points that stay on their parts while the card still grows in from the middle.
    ExpectColour(card.Min() + Vector2{25, card.height / 2}, AppStyle::PanelLight,
                 "the prompt's card");
    for (const UiRect& field : {firstName, className}) {
        ExpectColour(field.Min() + Vector2{field.width * 0.8f, field.height / 2}, Color::White(),
                     "a field");
    }
    ExpectColour(confirm.Min() + Vector2{confirm.width * 0.15f, confirm.height / 2},
                 AppStyle::Accent, "the way on");
}

// The entry screen's sound switch, and the end screen's stop button lit in the listen button's
// place once the narration is asked for.
TEST_F(DisplayAppTest, TheSoundSwitchAndTheNarrationsStopButtonAreDrawn) {
    const UiRect sound = RectOf("entry", EntryPage::SoundButton);
    ASSERT_GT(sound.width, 0);
    Shoot("entry");
    ExpectColour(sound.Min() + Vector2{6, 6}, Color::White(), "sound switch");

    const UiRect listen = RectOf("entry", EndPage::ListenButton);
    ASSERT_GT(listen.width, 0);
    const Vector2 centre = listen.Min() + Vector2{listen.width / 2, listen.height / 2};
    Shoot("end", {"--frames", "30", "--speed", "200000", "--click",
                  std::to_string(static_cast<int>(centre.x)) + "," +
                      std::to_string(static_cast<int>(centre.y))});
    ExpectColour(listen.Min() + Vector2{6, 6}, AppStyle::Accent, "stop button");
}

// The state legend under the amounts' rows: its words in the muted ink and its line samples in
// the light one.
TEST_F(DisplayAppTest, TheStateLegendIsDrawnUnderTheRows) {
    const UiRect legend = RectOf("simulation", SimulationPage::StateLegend);
    const UiRect solid = RectOf("simulation", SimulationPage::SolidSample);
    ASSERT_GT(legend.width, 0);
    Shoot("simulation", {"--speed", "2000"});
    ExpectColour(solid.Min() + Vector2{solid.width / 2, solid.height / 2}, AppStyle::Ink,
                 "solid sample", 40);
    int words = 0;
    for (int y = static_cast<int>(legend.y); y < static_cast<int>(legend.y + 26); ++y) {
        for (int x = static_cast<int>(legend.x); x < static_cast<int>(legend.x + legend.width);
             ++x) {
            const std::uint8_t* p = shot.At(x, y);
            words += p[0] > 120 && p[2] > 150;
        }
    }
    EXPECT_GT(words, 200) << "no legend words";
}

// "?" pressed on the simulation screen: the tour's card over the screen, its way on lit.
TEST_F(DisplayAppTest, TheGuidedTourShowsItsFirstStep) {
    const UiRect button = RectOf("simulation", SimulationPage::GuideButton);
    ASSERT_GT(button.width, 0);
    const Vector2 centre = button.Min() + Vector2{button.width / 2, button.height / 2};
    Shoot("simulation", {"--frames", "60", "--click",
                         std::to_string(static_cast<int>(centre.x)) + "," +
                             std::to_string(static_cast<int>(centre.y))});
    // The card stands where the layout puts it, over the view, the buttons along its foot.
    const UiRect card = RectOf("simulation", GuidePage::Card);
    const UiRect next = RectOf("simulation", GuidePage::NextButton);
    ASSERT_GT(card.width, 0);
    ExpectColour(card.Min() + Vector2{20, 20}, AppStyle::PanelLight, "tour card");
    ExpectColour(next.Min() + Vector2{8, 8}, AppStyle::Accent, "next button");
}

} // namespace
