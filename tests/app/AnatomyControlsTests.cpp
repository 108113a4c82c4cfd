// The organic view's organ switch and the case shown on the simulation screen, through the real
// app scene, headless.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "app/views/OrganGraph.hpp"
#include "app/views/SceneCamera.hpp"
#include "app/views/SceneFrame.hpp"

#include "particles/OrganPath.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using AppPages::SimulationPage;
using Quillon::Substance::EntryType;

// Drives the app scene through a headless test host: each test opens or loads the app, clicks
// controls by their paths, then reads what is drawn and where it lies on the screen. Layout tests
// compare two sources, the screen rectangles of labels and panels, and world points projected by
// Pixel through the main camera. DiscOnScreen builds a disc's rectangle from such points, and
// CheckDiagramNames measures names, particle rounds and the whole diagram against those
// rectangles. Clicks and window changes come before the steps, and the steps before the
// measurements, so that each check reads the view as it then stands.
bool Drawn(const UiTestHost& host, const std::string& path) {
    const auto* renderer = host.FindComponent<Renderer>(path);
    // A path without a renderer counts as not drawn, so a false result says something about the
    // switch only for a path that was seen drawn earlier, as the first loop over the organs does.
    return renderer != nullptr && renderer->Enabled();
}

// The switch hides the organs that hide the particles' ways, and nothing else of the model.
TEST(AnatomyControlsTest, TheOrganSwitchShowsAndHidesTheOrgansOnTheOrganicViewOnly) {
    UiTestHost host;
    AppRun::Open(host);
    const char* const organs[] = {"Anatomy/Heart", "Anatomy/LeftKidney", "Anatomy/RightKidney",
                                  "Anatomy/UrinarySystem", "Anatomy/DigestiveSystem"};
    const std::string toggle = SimulationPage::OrgansSwitch;
    auto* box = host.FindComponent<Quillon::UI::SlidingCheckbox>(toggle);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsLeft()) << "the organs start shown, the switch on the right";
    for (const char* organ : organs) {
        EXPECT_TRUE(Drawn(host, organ)) << organ;
    }
    // The state is read straight after the click, with no step between, so the switch has to act
    // on the renderers within the click itself.
    ASSERT_TRUE(host.Click(toggle));
    EXPECT_TRUE(box->IsLeft());
    for (const char* organ : organs) {
        EXPECT_FALSE(Drawn(host, organ)) << organ;
    }
    // Checked while the switch is off, the only moment at which an organ hidden by mistake would
    // show.
    EXPECT_TRUE(Drawn(host, "Anatomy/Liver")) << "the liver is not one of the switch's organs";
    EXPECT_TRUE(Drawn(host, "Anatomy/BloodVessels")) << "the vessels have their own switch";
    // A second click has to bring back the same five organs, which proves that the switch restores
    // what it hid.
    ASSERT_TRUE(host.Click(toggle));
    for (const char* organ : organs) {
        EXPECT_TRUE(Drawn(host, organ)) << organ;
    }
    // The switch belongs to the organic view: it has to go when the compartmental view is chosen
    // and come back with the organic one.
    ASSERT_TRUE(host.Click(SimulationPage::CompartmentalButton));
    EXPECT_FALSE(host.IsShown(SimulationPage::Organs));
    ASSERT_TRUE(host.Click(SimulationPage::OrganicButton));
    EXPECT_TRUE(host.IsShown(SimulationPage::Organs));
}

// In class entry the screen recalls the case being treated, and only that one, whole at every
// classroom window size; the free entry has no case.
TEST(AnatomyControlsTest, TheClassCaseIsRecalledOnTheSimulationScreen) {
    for (int run = 0; run < 16; ++run) {
        // One counter covers the 16 pairs of case and window: the remainder picks the case and the
        // quotient the window. Run 6 gives case 3 (6 % 4 + 1) in window 1 (6 / 4), which is
        // 800x1280.
        const int objective = run % 4 + 1;
        const Vector2 window = std::vector<Vector2>{
            {1920, 1080}, {800, 1280}, {1024, 768}, {1280, 720}}[static_cast<std::size_t>(run / 4)];
        SCOPED_TRACE(std::to_string(objective) + " at " + std::to_string(window.x) + "x" +
                     std::to_string(window.y));
        // A new host for each pair, so that no case or window size is carried over from the run
        // before.
        UiTestHost host;
        AppRun::Load(host, window);
        // A fatal assertion inside a helper ends only that helper. The macro ends the test as
        // well, so the checks below do not run on a simulation that never started.
        ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(
            host, {.caseNumber = objective, .drug = "Phormine", .form = "Injection"}));
        // All four case panels are looked at, not just the expected one, so a second case left
        // showing fails too.
        for (int shown = 1; shown <= 4; ++shown) {
            EXPECT_EQ(host.IsShown(SimulationPage::CasePanel + "/Case" + std::to_string(shown)),
                      shown == objective)
                << shown;
        }
        const auto text = host.LabelText(SimulationPage::CasePanel + "/Case" +
                                         std::to_string(objective) + "/CaseText");
        // The text is optional and is dereferenced just below, so the test has to end here when
        // the label is missing.
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find(std::string("Cas ") + std::to_string(objective)), std::string::npos)
            << *text;
        // The whole case is read on the screen, none of it past its box.
        host.Step();
        const auto* label = host.FindComponent<TextLabel>(SimulationPage::CasePanel + "/Case" +
                                                          std::to_string(objective) + "/CaseText");
        ASSERT_NE(label, nullptr);
        const auto layout = label->Layout();
        ASSERT_TRUE(layout);
        const UiRect box = label->GetComponent<LayoutRect>()->ScreenRectangle();
        // Half a unit of slack absorbs rounding: in a box 100 high, text 100.4 high passes and
        // text 100.6 high fails.
        EXPECT_LE(layout->bounds.height, box.height + 0.5f) << "the case runs past its box";
        EXPECT_LE(layout->bounds.width, box.width + 0.5f);
    }

    // The free entry is started without a case number, and the panel that holds the cases has to
    // be hidden as a whole.
    UiTestHost host;
    AppRun::Load(host);
    ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(
        host, {.entry = EntryType::Free, .drug = "Phormine", .form = "Injection"}));
    EXPECT_FALSE(host.IsShown(SimulationPage::CasePanel));
}

} // namespace

namespace {

// Where a world point of the scene falls on the screen, through the camera that draws it.
Vector2 Pixel(Vector3 world) {
    const Camera* camera = Camera::Main();
    // A function that returns a value cannot use the ASSERT macros, so a missing camera is
    // recorded as a failure and the origin is returned. The test goes on and is already marked as
    // failed.
    if (camera == nullptr) {
        ADD_FAILURE() << "no main camera";
        return {};
    }
    const Vector3 p = SceneFrame::ScreenPoint(*camera, world);
    return {p.x, p.y};
}

// The comparisons are strict, so boxes that only touch do not overlap: one from x 0 to 10 and one
// starting at x 10 give 10 < 10, which is false.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Each view's organs, where their particles go round, and their names lie in the part of the
// screen that the header, the controls, the switches and the amounts leave free, and each name
// is by its organ, at every classroom window size: the camera's lens, the labels and the
// layout agree.
TEST(AnatomyControlsTest, EveryOrganAndItsNameAreInTheFreePartOfTheView) {
    for (const Vector2 window :
         {Vector2{800, 1280}, Vector2{1024, 768}, Vector2{1280, 720}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        UiTestHost host;
        AppRun::Open(host, {.window = window});
        const SceneObject* frame = host.Find(SimulationPage::SceneFrame);
        ASSERT_NE(frame, nullptr);
        struct View {
            const char* button;
            const char* root;
            const char* labels;
            // Pairs each label with the circuits it names. An empty list means that only the
            // label's own place is checked, without any distance to an organ.
            std::vector<std::pair<const char*, std::vector<const char*>>> names;
        };
        const View views[] = {{"OrganicButton",
                               "Anatomy",
                               "AnatomyLabels",
                               {{"organ.liver", {"Liver"}},
                                {"organ.stomach", {"Stomach"}},
                                {"organ.circulation", {"Circulation"}},
                                {"organ.kidneys", {}},
                                {"organ.bladder", {"Bladder"}},
                                {"organ.colon", {"Colon", "Rectum"}}}},
                              {"CompartmentalButton",
                               "CompartmentDiagram",
                               "DiagramLabels",
                               {{"Stomach", {"Stomach"}},
                                {"Liver", {"Liver"}},
                                {"Circulation", {"Circulation"}},
                                {"Bladder", {"Bladder"}},
                                {"Colon", {"Colon", "Rectum"}}}}};
        for (const View& view : views) {
            SCOPED_TRACE(view.root);
            // The button's name completes the path of the controls. The two steps that follow let
            // the view settle before anything is measured.
            ASSERT_TRUE(host.Click(SimulationPage::Controls + "/" + view.button));
            host.Step(0.1f, 2);
            // Distances of the reference frame, on the frame as the window shows this view.
            const float frameScale =
                frame->GetComponent<LayoutRect>()->ScreenRectangle().width / 1920;
            // Guards the distance limit below, which is multiplied by this scale: a collapsed
            // frame would bring the limit close to zero and blame the labels for it.
            ASSERT_GT(frameScale, 0.2f);
            // Read again for each view, after the switch, because the panels in place can differ
            // between the two.
            const std::vector<UiRect> taken = AppRun::SimulationPanels(host);
            const UiRect screen{0, 0, window.x, window.y};
            // A point is free when it lies on the screen and in none of the panels' rectangles.
            const auto free = [&](Vector2 p) {
                return screen.Contains(p) &&
                       std::none_of(taken.begin(), taken.end(),
                                    [&](const UiRect& r) { return r.Contains(p); });
            };
            std::vector<UiRect> names;
            for (const auto& [label, circuits] : view.names) {
                SCOPED_TRACE(label);
                const SceneObject* object =
                    host.Find(SimulationPage::Root + "/" + view.labels + "/" + label);
                ASSERT_NE(object, nullptr);
                const UiRect rect = object->GetComponent<LayoutRect>()->ScreenRectangle();
                EXPECT_TRUE(free(rect.Min()) && free(rect.Max())) << "the name is under a panel";
                // Each name is compared with those already placed in this view, so each pair is
                // tested once. The list starts empty for each view because the two sets of labels
                // are not shown together.
                for (const UiRect& other : names) {
                    EXPECT_FALSE(Overlap(rect, other)) << "two names overlap";
                }
                names.push_back(rect);
                // Shared by all the circuits of one label and started far beyond any screen
                // distance. The colon's name therefore needs to be near just one waypoint of
                // either Colon or Rectum, while every waypoint of both has to be in the free part.
                float nearest = 1e9f;
                for (const char* circuit : circuits) {
                    const auto* path = host.FindComponent<Assets::Sandbox::OrganPath>(
                        std::string(view.root) + "/Paths/" + circuit);
                    ASSERT_NE(path, nullptr) << circuit;
                    for (const Vector3& point : path->path->Waypoints()) {
                        const Vector2 pixel = Pixel(point);
                        EXPECT_TRUE(free(pixel))
                            << circuit << " under a panel at " << pixel.x << ", " << pixel.y;
                        // From the name's box: the box keeps its size in canvas units while
                        // the picture is scaled.
                        const Vector2 closest{std::clamp(pixel.x, rect.x, rect.x + rect.width),
                                              std::clamp(pixel.y, rect.y, rect.y + rect.height)};
                        // The distance is zero for a point inside the box. For a box from x 100 to
                        // 200, a point at x 230 and level with it is clamped to 200 and counts as
                        // 30 away.
                        nearest = std::min(nearest, (pixel - closest).Magnitude());
                    }
                }
                if (!circuits.empty()) {
                    // The limit is given for a frame 1920 wide and shrinks with it: a frame shown
                    // 960 wide has a scale of 0.5 and allows 110 pixels.
                    EXPECT_LT(nearest, 220.0f * frameScale) << "the name is far from its organ";
                }
            }
        }
        // The kidneys have no circuit: their name sits on one of them.
        ASSERT_TRUE(host.Click(SimulationPage::OrganicButton));
        host.Step(0.1f, 2);
        const UiRect kidneys = host.Find(SimulationPage::AnatomyLabel("organ.kidneys"))
                                   ->GetComponent<LayoutRect>()
                                   ->ScreenRectangle();
        // Measured to the left kidney alone, from the centre of the label's box rather than from
        // its nearest edge, hence a tighter limit than for the other names.
        const Vector2 left = Pixel(host.Find("Anatomy/LeftKidney")->GetTransform().WorldPosition());
        EXPECT_LT((kidneys.Center() - left).Magnitude(),
                  60.0f * frame->GetComponent<LayoutRect>()->ScreenRectangle().width / 1920);
    }
}

// Where a disc of the diagram lies on the screen: the rectangle around its mesh, through the
// camera.
UiRect DiscOnScreen(const UiTestHost& host, const std::string& disc) {
    const auto* renderer = host.FindComponent<Renderer>("CompartmentDiagram/" + disc);
    // A missing renderer, mesh or vertex list is reported here and gives an empty rectangle.
    // Without the vertex test, the starting values below would come back as a huge negative size.
    if (renderer == nullptr || renderer->mesh == nullptr || renderer->mesh->vertices.empty()) {
        ADD_FAILURE() << "no disc " << disc;
        return {};
    }
    const Transform& transform = renderer->Object().GetTransform();
    // The corners start inverted, so the first vertex sets both of them.
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    for (const Vector3& vertex : renderer->mesh->vertices) {
        // Vertices are in the disc's own frame, so they go to the world first and then to the
        // screen. The rectangle thus follows the disc's position and scale as well as the camera.
        const Vector2 p = Pixel(transform.TransformPoint(vertex));
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Every compartment's name, as laid out, reads at 14 pixels or more inside its disc, within the
// window, clear of the rounds its particles go on; and the diagram fills its view's cell along
// one side at least.
void CheckDiagramNames(const UiTestHost& host, Vector2 window) {
    // Returns nothing so that it can use ASSERT. A fatal failure ends the checks for this window
    // only, and the caller goes on with its next one.
    struct Disc {
        const char* name;
        std::vector<const char*> circuits;
    };
    const Disc discs[] = {{"Administration", {}},   {"Stomach", {"Stomach"}},
                          {"Liver", {"Liver"}},     {"Circulation", {"Circulation"}},
                          {"Bladder", {"Bladder"}}, {"Colon", {"Colon", "Rectum"}}};
    constexpr float Tolerance = 1;
    // The union starts from a real disc. Starting from an empty rectangle at the origin would
    // stretch it to the screen's top left corner.
    UiRect all = DiscOnScreen(host, "Administration");
    for (const Disc& disc : discs) {
        SCOPED_TRACE(disc.name);
        const UiRect onScreen = DiscOnScreen(host, disc.name);
        // The new values are all computed from the old rectangle before it is replaced. Spans of
        // 100 to 200 and 150 to 260 join into x 100, width 160.
        all = {std::min(all.x, onScreen.x), std::min(all.y, onScreen.y),
               std::max(all.Max().x, onScreen.Max().x) - std::min(all.x, onScreen.x),
               std::max(all.Max().y, onScreen.Max().y) - std::min(all.y, onScreen.y)};
        const std::string path = SimulationPage::DiagramLabel(disc.name);
        const auto* label = host.FindComponent<TextLabel>(path);
        ASSERT_NE(label, nullptr);
        // The size as seen is the font size times the scale it is placed with: 20 at a scale of
        // 0.7 is just 14. The 0.01 allows for rounding in that product.
        EXPECT_GE(label->fontSize *
                      std::abs(label->GetComponent<LayoutRect>()->Placement().scale.y),
                  14.0f - 0.01f);
        const auto layout = label->Layout();
        ASSERT_TRUE(layout);
        // With no lines, the corners below would keep their starting values and the text's
        // rectangle would mean nothing.
        ASSERT_FALSE(layout->lines.empty());
        EXPECT_LE(layout->lines.size(), 2u) << "the name takes more than two lines";
        Vector2 low{1e9f, 1e9f};
        Vector2 high{-1e9f, -1e9f};
        for (const TextLine& line : layout->lines) {
            for (const LaidGlyph& glyph : line.glyphs) {
                // Glyphs without width are left out so that they do not widen the rectangle. The
                // others count from the pen to the end of their advance, over the full height of
                // their line.
                if (glyph.width > 0) {
                    low = {std::min(low.x, glyph.penX), std::min(low.y, line.top)};
                    high = {std::max(high.x, glyph.penX + glyph.advance),
                            std::max(high.y, line.top + line.height)};
                }
            }
        }
        const UiRect text{low.x, low.y, high.x - low.x, high.y - low.y};
        // Compared with the rectangle around the disc, with one pixel of tolerance on each side.
        // The window check that follows has no tolerance.
        EXPECT_TRUE(
            text.x >= onScreen.x - Tolerance && text.Max().x <= onScreen.Max().x + Tolerance &&
            text.y >= onScreen.y - Tolerance && text.Max().y <= onScreen.Max().y + Tolerance)
            << "the name at " << text.x << "," << text.y << " " << text.width << "x" << text.height
            << " leaves its disc at " << onScreen.x << "," << onScreen.y << " " << onScreen.width
            << "x" << onScreen.height;
        EXPECT_TRUE(text.x >= 0 && text.y >= 0 && text.Max().x <= window.x &&
                    text.Max().y <= window.y)
            << "the name leaves the window";
        for (const char* circuit : disc.circuits) {
            const auto* round = host.FindComponent<Assets::Sandbox::OrganPath>(
                std::string("CompartmentDiagram/Paths/") + circuit);
            ASSERT_NE(round, nullptr) << circuit;
            for (const Vector3& point : round->path->Waypoints()) {
                // Tested at the waypoints of the round, projected like the disc, against the
                // rectangle around all lines of the name.
                EXPECT_FALSE(text.Contains(Pixel(point))) << circuit << " runs over the name";
            }
        }
    }
    const UiRect header =
        host.Find(SimulationPage::Header)->GetComponent<LayoutRect>()->ScreenRectangle();
    const UiRect controls =
        host.Find(SimulationPage::Controls)->GetComponent<LayoutRect>()->ScreenRectangle();
    const UiRect amounts =
        host.Find(SimulationPage::Amounts)->GetComponent<LayoutRect>()->ScreenRectangle();
    // When the amounts start higher than the controls, they stand beside the diagram and the cell
    // ends at their left edge. Otherwise the cell takes the window's full width.
    const float right = amounts.y < controls.y ? amounts.x : window.x;
    // From the header's bottom to the controls' top. With the header ending at 80, the controls at
    // 600 and the amounts at x 1000 beside the diagram, the cell is 1000 wide and 520 high.
    const UiRect cell{0, header.Max().y, right, controls.y - header.Max().y};
    EXPECT_TRUE(all.x >= cell.x && all.y >= cell.y && all.Max().x <= cell.Max().x &&
                all.Max().y <= cell.Max().y)
        << "the diagram leaves its cell";
    // One side is enough, since the diagram and the cell may differ in proportions. In a cell of
    // 1000x520, it has to be at least 850 wide or 442 high.
    EXPECT_TRUE(all.width >= 0.85f * cell.width || all.height >= 0.85f * cell.height)
        << "the diagram fills " << all.width << "x" << all.height << " of " << cell.width << "x"
        << cell.height;
}

// At every classroom size, shown first, again after the organic view, and after the window is
// resized while it is shown.
TEST(AnatomyControlsTest, EveryCompartmentsNameReadsInsideItsDisc) {
    const Vector2 windows[] = {{800, 1280}, {1024, 768}, {1280, 720}, {1920, 1080}};
    for (const Vector2 window : windows) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        UiTestHost host;
        AppRun::Open(host, {.window = window});
        // The same host goes round twice. The return to the organic view at the end of the first
        // round is what makes the second a check of the diagram after that view.
        for (const char* back : {"first", "after the organic view"}) {
            SCOPED_TRACE(back);
            ASSERT_TRUE(host.Click(SimulationPage::CompartmentalButton));
            host.Step(0.1f, 2);
            CheckDiagramNames(host, window);
            ASSERT_TRUE(host.Click(SimulationPage::OrganicButton));
            host.Step(0.1f, 2);
        }
    }
    UiTestHost host;
    // One host is kept for all the resizes that follow, with the diagram already shown, so a
    // layout computed only when the view opens would fail here.
    AppRun::Open(host, {.window = {1920, 1080}});
    ASSERT_TRUE(host.Click(SimulationPage::CompartmentalButton));
    for (const Vector2 window : windows) {
        SCOPED_TRACE("resized to " + std::to_string(window.x) + "x" + std::to_string(window.y));
        // The steps come after the new size is set, so the names and the camera are measured as
        // they stand for that window.
        host.Backend().SetScreenSize(window);
        host.Step(0.1f, 2);
        CheckDiagramNames(host, window);
    }
    // At the largest text size, for a projector, a name its disc would not hold is drawn as
    // large as the disc holds.
    host.PressKey(Key::F10);
    host.Step();
    host.PressKey(Key::F10);
    host.Step(0.1f, 2);
    // The loop below is only worth running at the largest text size, so the test ends here if the
    // two presses did not reach it. The exact comparison works because 1.5 has an exact float
    // value.
    ASSERT_EQ(host.FindComponent<Canvas>(AppPages::CanvasRoot)->textScale, 1.5f);
    for (const Vector2 window : windows) {
        SCOPED_TRACE("150 % at " + std::to_string(window.x) + "x" + std::to_string(window.y));
        host.Backend().SetScreenSize(window);
        host.Step(0.1f, 2);
        // The same rules hold at this text size: at most two lines, at least 14 pixels, and inside
        // the disc.
        CheckDiagramNames(host, window);
    }
}

} // namespace
