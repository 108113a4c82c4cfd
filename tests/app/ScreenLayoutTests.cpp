// The layout helpers, and every screen that reflows laid out at the window sizes of a classroom
// (a tablet held upright, 4:3, 16:9 small and large) through the real app scene: text never
// under 14 pixels and inside its box, buttons at least 44 pixels tall, nothing outside the
// window, no two shown neighbours overlapping.
#include "AppRun.hpp"
#include "TestHome.hpp"
#include "app/run/GraphPlacement.hpp"
#include "app/ui/LinkButtons.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using namespace ScreenLayout;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

TEST(ScreenLayout, RowsAndColumnsGiveFixedCellsTheirUnitsAndShareTheRest) {
    const UiRect area{100, 50, 1000, 400};
    const std::vector<UiRect> row = Row(area, {Fixed(200), Share(1), Share(3), Fixed(100)}, 20);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], (UiRect{100, 50, 200, 400}));
    EXPECT_EQ(row[1], (UiRect{320, 50, 160, 400}));
    EXPECT_EQ(row[2], (UiRect{500, 50, 480, 400}));
    EXPECT_EQ(row[3], (UiRect{1000, 50, 100, 400}));
    const std::vector<UiRect> column = Column(area, {Fixed(100), Share()}, 10);
    EXPECT_EQ(column[0], (UiRect{100, 50, 1000, 100}));
    EXPECT_EQ(column[1], (UiRect{100, 160, 1000, 290}));
    // Fixed cells wider than the area leave the shared ones nothing, never less.
    const std::vector<UiRect> crowded = Row({0, 0, 100, 10}, {Fixed(80), Share(), Fixed(80)});
    EXPECT_EQ(crowded[1].width, 0);
    EXPECT_EQ(crowded[2].x, 80);
    const std::vector<UiRect> equal = EqualColumn(area, 3, 20);
    EXPECT_EQ(equal[2], (UiRect{100, 330, 1000, 120}));
    EXPECT_TRUE(EqualRow(area, 0).empty());
}

TEST(ScreenLayout, CutsTakeStripsOffTheEdgesAndLeaveTheRestLessTheGap) {
    UiRect area{0, 0, 1920, 1080};
    EXPECT_EQ(CutTop(area, 100, 20), (UiRect{0, 0, 1920, 100}));
    EXPECT_EQ(CutBottom(area, 80), (UiRect{0, 1000, 1920, 80}));
    EXPECT_EQ(CutLeft(area, 300, 10), (UiRect{0, 120, 300, 880}));
    EXPECT_EQ(CutRight(area, 200), (UiRect{1720, 120, 200, 880}));
    EXPECT_EQ(area, (UiRect{310, 120, 1410, 880}));
    // A cut longer than the area takes the whole of it.
    EXPECT_EQ(CutTop(area, 5000, 50), (UiRect{310, 120, 1410, 880}));
    EXPECT_EQ(area.height, 0);
}

TEST(ScreenLayout, InsetsAnchorsAndInnerRectangles) {
    const UiRect area{100, 100, 400, 200};
    EXPECT_EQ(Inset(area, 10), (UiRect{110, 110, 380, 180}));
    EXPECT_EQ(Inset(area, {1, 2, 3, 4}), (UiRect{101, 102, 396, 194}));
    // Margins wider than the area leave it empty at their middle.
    EXPECT_EQ(Inset(area, {300, 0, 300, 0}), (UiRect{300, 100, 0, 200}));
    EXPECT_EQ(Anchor(area, {0.5f, 0.5f}, {100, 50}), (UiRect{250, 175, 100, 50}));
    EXPECT_EQ(Anchor(area, {1, 0}, {100, 50}), (UiRect{400, 100, 100, 50}));
    EXPECT_EQ(Anchor(area, {0, 1}, {100, 50}), (UiRect{100, 250, 100, 50}));
    EXPECT_EQ(Inner(area), (UiRect{0, 0, 400, 200}));
    EXPECT_TRUE(IsPortrait({800, 1280}));
    EXPECT_FALSE(IsPortrait({1024, 768}));
}

// A panel of fixed proportions sits in the middle of its cell, as large as the cell allows up to
// its own size, whatever the cell's shape; its children scale with it.
TEST(ScreenLayout, APanelPlacedScaledFitsItsCellAndKeepsItsProportions) {
    struct Case {
        UiRect cell;
        float maxScale;
        float scale;
        UiRect placed;
    };
    const Case cases[] = {
        {{0, 0, 400, 1000}, 1, 0.5f, {0, 475, 400, 50}},  // narrow: the width decides
        {{100, 0, 2000, 50}, 1, 0.5f, {900, 0, 400, 50}}, // flat: the height decides
        {{0, 0, 1600, 400}, 1, 1, {400, 150, 800, 100}},  // roomy: never above its own size
        {{0, 0, 1600, 400}, 1.5f, 1.5f, {200, 125, 1200, 150}},
    };
    for (const Case& c : cases) {
        UiTestHost host;
        host.Load([](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, AppPages::CanvasRoot);
            SceneObject& panel = UiFactory::CreateElement(scene, "Panel", canvas, Unplaced());
            UiFactory::CreateElement(scene, "Child", panel, UiFactory::Fill());
        });
        SceneObject& panel = *host.Find(CanvasRoot + "/Panel");
        const float canvasScale =
            host.Find(AppPages::CanvasRoot)->GetComponent<LayoutRect>()->Placement().scale.x;
        EXPECT_FLOAT_EQ(PlaceScaled(panel, c.cell, {800, 100}, c.maxScale), c.scale);
        const UiRect child =
            host.Find(CanvasRoot + "/Panel/Child")->GetComponent<LayoutRect>()->ScreenRectangle();
        EXPECT_NEAR(child.x, c.placed.x * canvasScale, 0.01f);
        EXPECT_NEAR(child.y, c.placed.y * canvasScale, 0.01f);
        EXPECT_NEAR(child.width, c.placed.width * canvasScale, 0.01f);
        EXPECT_NEAR(child.height, c.placed.height * canvasScale, 0.01f);
    }
}

struct WindowSize {
    const char* name;
    Vector2 pixels;
};
const WindowSize WindowSizes[] = {
    {"800x1280", {800, 1280}},
    {"1024x768", {1024, 768}},
    {"1280x720", {1280, 720}},
    {"1920x1080", {1920, 1080}},
};

struct ScreenCase {
    const char* start;
    std::string root;
};
// The screens that reflow, each reached as a learner would. Made when first asked for: the page
// objects' paths are set up by then.
const std::vector<ScreenCase>& ReflowingScreens() {
    static const std::vector<ScreenCase> screens = {
        {"entry", EntryPage::Root},           {"objective", ObjectivePage::Root},
        {"board", ClassBoard.Root},           {"summary", SummaryPage::Root},
        {"evaluation", EvaluationPage::Root}, {"end", EndPage::Root},
        {"simulation", SimulationPage::Root},
    };
    return screens;
}

bool Shown(const SceneObject& object) {
    return object.ActiveInHierarchy();
}

bool Drawn(const SceneObject& object) {
    if (!Shown(object)) {
        return false;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (dynamic_cast<const Graphic*>(&component) != nullptr && component.IsShown()) {
            return true;
        }
    }
    return false;
}

bool Overlap(const UiRect& a, const UiRect& b, float tolerance) {
    return a.x + tolerance < b.x + b.width && b.x + tolerance < a.x + a.width &&
           a.y + tolerance < b.y + b.height && b.y + tolerance < a.y + a.height;
}

std::string PathOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? PathOf(parent->Object()) + "/" + object.Name() : object.Name();
}

// Checks the object and every shown object under it, for a window of the given size.
void CheckLayout(const SceneObject& object, Vector2 window) {
    constexpr float Tolerance = 1.0f;
    const LayoutRect* rect = object.GetComponent<LayoutRect>();
    if (rect != nullptr && Drawn(object)) {
        const UiRect box = rect->ScreenRectangle();
        EXPECT_TRUE(box.x >= -Tolerance && box.y >= -Tolerance &&
                    box.x + box.width <= window.x + Tolerance &&
                    box.y + box.height <= window.y + Tolerance)
            << PathOf(object) << " leaves the window: " << box.x << "," << box.y << " " << box.width
            << "x" << box.height;
        const TextLabel* label = object.GetComponent<TextLabel>();
        if (label != nullptr && !label->PlainText().empty()) {
            const float pixels = label->fontSize * std::abs(rect->Placement().scale.y);
            EXPECT_GE(pixels, 14.0f) << PathOf(object) << " '" << label->PlainText() << "'";
            if (const auto layout = label->Layout()) {
                for (const TextLine& line : layout->lines) {
                    EXPECT_TRUE(line.top >= box.y - Tolerance &&
                                line.top + line.height <= box.y + box.height + Tolerance)
                        << PathOf(object) << " '" << label->PlainText() << "': a line at "
                        << line.top << " of " << line.height << " outside " << box.y << " + "
                        << box.height;
                    for (const LaidGlyph& glyph : line.glyphs) {
                        // Cells, not ink, which may overhang as a font draws it; spaces left
                        // out, which may end a line beyond its box.
                        EXPECT_TRUE(glyph.width == 0 ||
                                    (glyph.penX >= box.x - Tolerance &&
                                     glyph.penX + glyph.advance <= box.x + box.width + Tolerance))
                            << PathOf(object) << " '" << label->PlainText() << "': a glyph at "
                            << glyph.x << " of " << glyph.width << " outside " << box.x << " + "
                            << box.width;
                    }
                }
            }
        }
        const Selectable* control = object.GetComponent<Selectable>();
        // A glossary link is a word of its text, as tall as its line.
        if (control != nullptr && object.GetComponentInParent<LinkButtons>() == nullptr) {
            EXPECT_GE(box.height, 44.0f) << PathOf(object);
        }
    }
    const Transform& transform = object.GetTransform();
    std::vector<const SceneObject*> drawn;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const SceneObject& child = transform.GetChild(i).Object();
        if (!Shown(child)) {
            continue;
        }
        CheckLayout(child, window);
        if (Drawn(child) && child.GetComponent<LayoutRect>() != nullptr) {
            drawn.push_back(&child);
        }
    }
    // A control's own parts (its label, its focus frame) lie over one another by design, and so
    // do a graph's (its frame, grid, curves, cursor and the legend over them).
    if (object.GetComponent<Selectable>() != nullptr ||
        object.GetComponent<GraphPlacement>() != nullptr) {
        return;
    }
    // So do a part that covers all of its parent (a plot's backdrop, its pointer surface) and
    // what is drawn on it.
    const auto wholeParent = [rect](const UiRect& part) {
        if (rect == nullptr) {
            return false;
        }
        const UiRect whole = rect->ScreenRectangle();
        return part.x <= whole.x + 1 && part.y <= whole.y + 1 &&
               part.x + part.width >= whole.x + whole.width - 1 &&
               part.y + part.height >= whole.y + whole.height - 1;
    };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const UiRect a = drawn[i]->GetComponent<LayoutRect>()->ScreenRectangle();
            const UiRect b = drawn[j]->GetComponent<LayoutRect>()->ScreenRectangle();
            if (wholeParent(a) || wholeParent(b)) {
                continue;
            }
            EXPECT_FALSE(Overlap(a, b, Tolerance))
                << PathOf(*drawn[i]) << " overlaps " << PathOf(*drawn[j]);
        }
    }
}

TEST(ReflowingScreens, ReadableAndUnoverlappedAtEveryClassroomWindowSize) {
    for (const ScreenCase& screen : ReflowingScreens()) {
        for (const WindowSize& size : WindowSizes) {
            for (const float textScale : {1.0f, 1.5f}) {
                SCOPED_TRACE(std::string(screen.start) + " at " + size.name + ", texts at " +
                             std::to_string(static_cast<int>(textScale * 100)) + " %");
                UiTestHost host;
                AppRun::Open(
                    host, {.window = size.pixels, .screen = screen.start, .seconds = 1.0f / 60.0f});
                SimuManager::Instance()->textScale = textScale;
                const SceneObject* root = host.Find(screen.root);
                ASSERT_NE(root, nullptr);
                // A screen after the run comes once the run has played through.
                for (int frame = 0; frame < 400 && !root->ActiveInHierarchy(); ++frame) {
                    host.Step(1.0f / 10.0f);
                }
                host.Step(1.0f / 60.0f, 3);
                ASSERT_TRUE(root->ActiveInHierarchy());
                CheckLayout(*root, size.pixels);
            }
        }
    }
}

// Both boards with their longest content at every size: the free access's with its weight
// slider, each with a drug's details (Patarémacol's four lines) and an overdose's alert shown.
TEST(ReflowingScreens, TheBoardsWithADrugsDetailsAndTheAlertAreReadableAtEveryClassroomWindowSize) {
    for (const bool freeEntry : {false, true}) {
        const BoardPage& board = freeEntry ? FreeBoard : ClassBoard;
        for (const WindowSize& size : WindowSizes) {
            SCOPED_TRACE(board.Root + " at " + size.name);
            UiTestHost host;
            AppRun::Open(host, {.window = size.pixels,
                                .screen = "board",
                                .freeEntry = freeEntry,
                                .seconds = 1.0f / 60.0f});
            ASSERT_TRUE(host.IsShown(board.Root));
            ASSERT_TRUE(host.Click(board.Drug(DrugType::Patarémacol)));
            ASSERT_TRUE(host.Click(board.Form(GalenicForm::Suppository)));
            host.FindComponent<Slider>(board.DoseSlider)->SetValue(20);
            host.Step(1.0f / 60.0f, 3);
            ASSERT_TRUE(host.IsShown(board.AlertButton));
            CheckLayout(*host.Find(board.Root), size.pixels);
        }
    }
}

// What the end screen shows only after an action, at every size: the key figures, the narration's
// stop button, the earlier runs compared (their legend and the chooser), the cursor pinned with
// its readout, the save message (the longest run title makes the longest file names), the
// replay question.
TEST(ReflowingScreens, TheEndScreenAfterEachActionIsReadableAtEveryClassroomWindowSize) {
    const TestHome home;
    struct Action {
        const char* name;
        std::function<void(UiTestHost&)> act;
        // Empty for the save, whose message is read instead.
        std::string shown;
    };
    const Action actions[] = {
        {"comparison",
         [](UiTestHost& host) {
             // Three earlier runs, the longest titles, under a run of a title as long.
             for (const auto& [drug, form] :
                  {std::pair{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet},
                   std::pair{DrugType::Phormine, GalenicForm::Intravenous_Injection},
                   std::pair{DrugType::Patarémacol, GalenicForm::Intravenous_Injection}}) {
                 ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
                 host.Step(0.1f, 3);
                 AppRun::StartRun(host, drug, form, false);
                 AppRun::FinishRun(host);
             }
             ASSERT_TRUE(host.Click(EndPage::CompareBy("Eliminated")));
             host.Step(1.0f / 60.0f, 3);
             // The legend under the plot or in the run's panel, wherever there is room.
             const SceneObject* under = host.Find(EndPage::LegendRun(EndPage::LegendUnder, 3));
             const SceneObject* beside = host.Find(EndPage::LegendRun(EndPage::LegendBeside, 3));
             EXPECT_NE(under->ActiveInHierarchy(), beside->ActiveInHierarchy());
             EXPECT_NE(
                 host.LabelText(EndPage::LegendTitle(
                     under->ActiveInHierarchy() ? EndPage::LegendUnder : EndPage::LegendBeside, 3)),
                 "");
         },
         EndPage::CompareChooser},
        {"figures", [](UiTestHost& host) { ASSERT_TRUE(host.Click(EndPage::FiguresButton)); },
         EndPage::Figures},
        {"narration", [](UiTestHost& host) { ASSERT_TRUE(host.Click(EndPage::ListenButton)); },
         EndPage::StopButton},
        {"cursor",
         [](UiTestHost& host) {
             host.ClickAt(*host.ScreenPoint(EndPage::Graph, {0.2f, 0.5f}));
             host.Unhover();
         },
         EndPage::CursorReadout},
        // The session's first save asks for the learner's name and class, in a prompt that fits
        // the window too.
        {"save",
         [](UiTestHost& host) {
             ASSERT_TRUE(host.Click(EndPage::SaveButton));
             SettlePopups(host);
             ASSERT_TRUE(host.IsShown(StudentPromptPage::Root));
             CheckLayout(*host.Find(StudentPromptPage::Root), host.Backend().ScreenSize());
             ASSERT_TRUE(host.Click(StudentPromptPage::ConfirmButton));
         },
         {}},
        {"replay", [](UiTestHost& host) { ASSERT_TRUE(host.Click(EndPage::RedoButton)); },
         RedoPage::Root},
    };
    const auto expectShown = [](UiTestHost& host, const Action& action) {
        if (!action.shown.empty()) {
            EXPECT_TRUE(host.Find(action.shown)->ActiveInHierarchy()) << action.name;
        } else {
            EXPECT_FALSE(host.LabelText(EndPage::SaveMessage).value_or("").empty());
        }
    };
    // Each action alone, then all of them at once, each leaving the others' room.
    for (std::size_t only = 0; only <= std::size(actions); ++only) {
        for (const WindowSize& size : WindowSizes) {
            SCOPED_TRACE(std::string(only < std::size(actions) ? actions[only].name : "all") +
                         " at " + size.name);
            UiTestHost host;
            AppRun::Load(host, size.pixels);
            AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet);
            AppRun::FinishRun(host);
            for (std::size_t i = 0; i < std::size(actions); ++i) {
                if (only == std::size(actions) || i == only) {
                    actions[i].act(host);
                    host.Step(1.0f / 60.0f, 30);
                }
            }
            for (std::size_t i = 0; i < std::size(actions); ++i) {
                if (only == std::size(actions) || i == only) {
                    expectShown(host, actions[i]);
                }
            }
            CheckLayout(*host.Find(EndPage::Root), size.pixels);
            CheckLayout(*host.Find(RedoPage::Root), size.pixels);
        }
    }
}

// The narrations' words with the sound off, the reason before them: the summary's caption of the
// longest choice and the end screen's longest texts, at every size, at 100 % and 150 %.
TEST(ReflowingScreens, TheNarrationsWordsAreReadableAtEveryClassroomWindowAndTextSize) {
    for (const char* drug : {"Pataremacol", "Phormine"}) {
        for (const WindowSize& size : WindowSizes) {
            for (const int presses : {0, 2}) {
                SCOPED_TRACE(std::string(drug) + " at " + size.name + ", text size " +
                             std::to_string(presses));
                UiTestHost host;
                AppRun::Load(host, size.pixels);
                for (int press = 0; press < presses; ++press) {
                    host.PressKey(Key::F10);
                }
                ASSERT_TRUE(host.Click(EntryPage::SoundButton));
                ASSERT_NO_FATAL_FAILURE(
                    AppRun::Choose(host, {.drug = drug, .form = "TabletGr", .dose = 10}));
                ASSERT_TRUE(host.Click(SummaryPage::ListenButton));
                host.Step(1.0f / 60.0f, 3);
                ASSERT_NE(host.LabelText(SummaryPage::Caption).value_or(""), "");
                CheckLayout(*host.Find(SummaryPage::Root), size.pixels);
                ASSERT_TRUE(host.Click(SummaryPage::StartButton));
                AppRun::FinishRun(host);
                ASSERT_TRUE(host.Click(EndPage::ListenButton));
                host.Step(1.0f / 60.0f, 3);
                ASSERT_TRUE(host.Find(EndPage::NarrationText)->ActiveInHierarchy());
                CheckLayout(*host.Find(EndPage::Root), size.pixels);
            }
        }
    }
}

// The popups' cards, each opened over the entry screen, fit every window with readable text and
// buttons.
TEST(ReflowingScreens, PopupsAreReadableAtEveryClassroomWindowSize) {
    for (const std::string& popup : {WelcomePage::Root, QuitPage::Root, OverdosePage::Root,
                                     ContactPage::Root, RedoPage::Root}) {
        for (const WindowSize& size : WindowSizes) {
            SCOPED_TRACE(std::string(popup) + " at " + size.name);
            UiTestHost host;
            AppRun::Load(host, size.pixels);
            SceneObject* root = host.Find(popup);
            ASSERT_NE(root, nullptr);
            root->SetActive(true);
            for (int frame = 0; frame < 60; ++frame) {
                host.Step();
            }
            CheckLayout(*root, size.pixels);
        }
    }
}

// A window turned while a screen is shown lays the screen out again, for its new shape.
TEST(ReflowingScreens, ATurnedWindowStacksTheEntryScreensWaysIn) {
    UiTestHost host;
    AppRun::Load(host);
    const auto centre = [&host](const std::string& path) { return *host.ScreenCenter(path); };
    EXPECT_NEAR(centre(EntryPage::ClassEntry).y, centre(EntryPage::FreeEntry).y, 0.5f);
    host.Backend().SetScreenSize({800, 1280});
    host.Step();
    EXPECT_NEAR(centre(EntryPage::ClassEntry).x, centre(EntryPage::FreeEntry).x, 0.5f);
    EXPECT_LT(centre(EntryPage::ClassEntry).y + 44, centre(EntryPage::FreeEntry).y);
    CheckLayout(*host.Find(EntryPage::Root), {800, 1280});
}

// A window turned during a run lays the run's screen out again: the amounts beside the view in a
// wide window, under the view and its controls once upright, the camera's lens on the new frame.
TEST(ReflowingScreens, ATurnedWindowStacksTheRunUnderItsView) {
    UiTestHost host;
    AppRun::Open(host, {.seconds = 1.0f / 60.0f});
    const auto rect = [&host](const std::string& path) {
        return host.Find(path)->GetComponent<LayoutRect>()->ScreenRectangle();
    };
    const auto lensOnFrame = [&](Vector2 window) {
        const CameraLens& lens = host.FindComponent<Camera>("Main Camera")->settings.lens;
        const UiRect frame = rect(SimulationPage::SceneFrame);
        EXPECT_NEAR(lens.x * window.x, frame.x, 0.5f);
        EXPECT_NEAR(lens.y * window.y, frame.y, 0.5f);
        EXPECT_NEAR(lens.width * window.x, frame.width, 0.5f);
    };
    EXPECT_GE(rect(SimulationPage::Amounts).x, rect(SimulationPage::ModelDragArea).Max().x);
    EXPECT_LT(rect(SimulationPage::Amounts).y, rect(SimulationPage::Controls).y);
    lensOnFrame({1920, 1080});
    const float minute = SimuManager::Instance()->curDuration;
    host.Backend().SetScreenSize({800, 1280});
    host.Step(1.0f / 60.0f, 2);
    const UiRect view = rect(SimulationPage::ModelDragArea);
    const UiRect controls = rect(SimulationPage::Controls);
    const UiRect amounts = rect(SimulationPage::Amounts);
    EXPECT_LE(rect(SimulationPage::Header).Max().y, view.y + 0.5f);
    EXPECT_LE(view.Max().y, controls.y + 0.5f);
    EXPECT_LE(controls.Max().y, amounts.y + 0.5f);
    EXPECT_GT(amounts.width, 0.9f * 800);
    lensOnFrame({800, 1280});
    CheckLayout(*host.Find(SimulationPage::Root), {800, 1280});
    EXPECT_GE(SimuManager::Instance()->curDuration, minute) << "the run goes on";
}

// A screen lays itself out again when the window changes size or the text size changes (F10),
// for layouts that give their texts the room they take, and not on other frames.
TEST(ScreenLayout, AReflowLaysOutAgainForANewSizeOrTextSizeOnly) {
    UiTestHost host;
    host.Backend().SetScreenSize({1280, 720});
    int layouts = 0;
    host.Load([&layouts](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, AppPages::CanvasRoot);
        SceneObject& screen = UiFactory::CreateElement(scene, "Screen", canvas, UiFactory::Fill());
        AddReflow(screen, [&layouts](const UiRect&) { ++layouts; });
    });
    host.Step(1.0f / 60.0f, 3);
    const int shown = layouts;
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(layouts, shown);
    host.FindComponent<Canvas>(AppPages::CanvasRoot)->textScale = 1.5f;
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(layouts, shown + 1);
    host.Backend().SetScreenSize({800, 1280});
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(layouts, shown + 2);
}

// The verdict's card, reached as a learner reaches it (the class entry, a case, the board's
// drug, form and dose, the summary, the whole run), at every classroom size and at the
// presentation sizes: the success and the longest failures, each with its explanation. Every text
// inside its box and nothing overlapping; the card clear of the heading, above "Continuer" and
// no taller than what it holds; the mark level with a one-line verdict's middle, or beside a
// longer one from its top.
TEST(ReflowingScreens, TheVerdictsCardFitsItsContentAtEveryClassroomWindowSize) {
    struct Verdict {
        const char* name;
        int caseNumber;
        const char* drug;
        const char* form;
        float dose;
        bool explained;
    };
    const Verdict verdicts[] = {
        {"success", 4, "Pataremacol", "Suppository", 7, true},
        // The longest verdict and the longest explanation of its case.
        {"overdose", 4, "Pataremacol", "Suppository", 10, true},
        {"vomiting", 4, "Pataremacol", "Tablet", 7, true},
        {"wrong drug", 2, "Phormine", "Tablet", 1, true},
    };
    for (const Verdict& verdict : verdicts) {
        for (const WindowSize& size : WindowSizes) {
            for (const int presses : {0, 2}) {
                SCOPED_TRACE(std::string(verdict.name) + " at " + size.name + ", text size " +
                             std::to_string(presses));
                UiTestHost host;
                AppRun::Load(host, size.pixels);
                for (int press = 0; press < presses; ++press) {
                    host.PressKey(Key::F10);
                }
                ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, {.caseNumber = verdict.caseNumber,
                                                                .drug = verdict.drug,
                                                                .form = verdict.form,
                                                                .dose = verdict.dose}));
                SimuManager* session = SimuManager::Instance().Get();
                ASSERT_NE(session, nullptr);
                session->SetSpeed(session->maxDuration * 1.5f);
                const SceneObject& screen = *host.Find(EvaluationPage::Root);
                for (int frame = 0; frame < 100 && !screen.ActiveInHierarchy(); ++frame) {
                    host.Step(1.0f, 1);
                }
                host.Step(1.0f / 60.0f, 3);
                ASSERT_TRUE(screen.ActiveInHierarchy());
                ASSERT_EQ(host.Find(EvaluationPage::Explanation)->ActiveSelf(), verdict.explained);
                CheckLayout(screen, size.pixels);

                const auto rect = [&host](const std::string& path) {
                    return host.Find(path)->GetComponent<LayoutRect>()->ScreenRectangle();
                };
                const UiRect card = rect(EvaluationPage::Card);
                const UiRect next = rect(EvaluationPage::NextButton);
                const UiRect heading = rect(EvaluationPage::Heading);
                const float unit = host.Find(AppPages::CanvasRoot)
                                       ->GetComponent<LayoutRect>()
                                       ->Placement()
                                       .scale.y;
                EXPECT_GE(card.y, heading.y + heading.height + 20 * unit) << "under the heading";
                EXPECT_LE(card.y + card.height, next.y - 20 * unit) << "above Continuer";
                // What the card holds inside it, its lowest part a margin from its foot.
                float lowest = card.y;
                const Transform& cardTransform = host.Find(EvaluationPage::Card)->GetTransform();
                for (std::size_t i = 0; i < cardTransform.ChildCount(); ++i) {
                    const SceneObject& part = cardTransform.GetChild(i).Object();
                    if (!part.ActiveInHierarchy()) {
                        continue;
                    }
                    const UiRect box = part.GetComponent<LayoutRect>()->ScreenRectangle();
                    EXPECT_TRUE(
                        box.x >= card.x - 1 && box.x + box.width <= card.x + card.width + 1 &&
                        box.y >= card.y - 1 && box.y + box.height <= card.y + card.height + 1)
                        << part.Name() << " outside the card";
                    lowest = std::max(lowest, box.y + box.height);
                }
                const TextLabel& result = *host.FindComponent<TextLabel>(EvaluationPage::Result);
                const auto lines = result.Layout()->lines;
                ASSERT_FALSE(lines.empty());
                // The text ends where its box does, nothing left empty under it.
                const UiRect resultBox = rect(EvaluationPage::Result);
                const UiRect mark = rect(EvaluationPage::StateIcon);
                const float textBottom = lines.back().top + lines.back().height;
                EXPECT_LE(resultBox.y + resultBox.height,
                          std::max(textBottom, mark.y + mark.height) + 2 * unit);
                const TextLabel* explanation =
                    host.FindComponent<TextLabel>(EvaluationPage::ExplanationText);
                if (verdict.explained) {
                    const auto& text = explanation->Layout()->lines;
                    EXPECT_LE(rect(EvaluationPage::ExplanationText).y +
                                  rect(EvaluationPage::ExplanationText).height,
                              text.back().top + text.back().height + 2 * unit);
                }
                EXPECT_LE(card.y + card.height - lowest, 42 * unit) << "taller than its content";
                if (lines.size() == 1) {
                    EXPECT_NEAR(lines[0].top + lines[0].height / 2, mark.y + mark.height / 2, 1.0f)
                        << "a one-line verdict beside its mark's middle";
                } else {
                    EXPECT_NEAR(lines[0].top, mark.y, 1.0f)
                        << "a longer verdict from the mark's top";
                }
            }
        }
    }
}

} // namespace

namespace {

// An upright tablet gives the run's view two fifths of its height and its graph 160 pixels, tall
// enough to be read from the back of a classroom: the amounts compact under the view, each on one
// line, and the anatomy drawn at three quarters of the frame's size.
TEST(ReflowingScreens, AnUprightWindowGivesTheRunsViewTwoFifthsAndItsGraph160Pixels) {
    UiTestHost host;
    AppRun::Open(host, {.window = {800, 1280}, .seconds = 1.0f / 60.0f});
    const auto rect = [&host](const std::string& path) {
        return host.Find(path)->GetComponent<LayoutRect>()->ScreenRectangle();
    };
    const float view = rect(SimulationPage::Controls).y - rect(SimulationPage::Header).Max().y;
    EXPECT_GE(view, 0.40f * 1280) << "the view is " << view << " pixels tall";
    EXPECT_GE(rect(SimulationPage::SceneFrame).width, 0.75f * 1920 * 800 / 1080)
        << "the anatomy is drawn small";
    EXPECT_GE(rect(SimulationPage::Graph).height, 160) << "the graph is too short to read";
    for (const char* amount : {"Liberated", "Absorbed", "Degraded", "Eliminated"}) {
        SCOPED_TRACE(amount);
        const UiRect name = rect(SimulationPage::LegendName(amount));
        for (const char* part : {"Slider", "Value"}) {
            const UiRect other = rect(SimulationPage::LegendPart(amount, part));
            EXPECT_LT(std::abs(other.Center().y - name.Center().y), name.height / 2) << part;
            EXPECT_GE(other.x, name.Max().x) << part;
        }
    }
    CheckLayout(*host.Find(SimulationPage::Root), {800, 1280});
}

} // namespace
