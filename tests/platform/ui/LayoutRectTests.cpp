/*
 * Checks where elements land on the screen as their anchors, pivot, size, scale or local position
 * change, how a canvas scales, and when an element counts as shown. The tests build a small scene
 * inside UiTestHost::Load, run one Step to lay it out, then change things and compare the results,
 * mostly screen rectangles. No further Step follows a change, so results must be current as soon
 * as they are read. The expected numbers rest on a 1920 by 1080 screen whose y grows upwards from
 * the bottom-left corner.
 */
#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

TEST(LayoutRect, PlacesElementsOnTheScreenAndConvertsPoints) {
    UiTestHost host;
    LayoutRect* corner = nullptr;
    LayoutRect* child = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        RectLayout layout;
        // Anchors and pivot all sit at the top-right corner, so the offset puts that corner at
        // (1900, 1070); taking off the size gives the origin (1700, 970).
        layout.anchorMin = layout.anchorMax = {1, 1};
        layout.pivot = {1, 1};
        layout.sizeDelta = {200, 100};
        layout.anchoredPosition = {-20, -10};
        SceneObject& panel = UiFactory::CreateElement(scene, "Corner", canvas, layout);
        corner = panel.GetComponent<LayoutRect>();
        child = UiFactory::CreateElement(scene, "Child", panel, UiFactory::Fill(10, 10, 10, 10))
                    .GetComponent<LayoutRect>();
    });
    host.Step();
    EXPECT_EQ(corner->ScreenRectangle(), (UiRect{1700, 970, 200, 100}));
    EXPECT_EQ(child->ScreenRectangle(), (UiRect{1710, 980, 180, 80}));
    Vector2 local;
    // Local points are measured from the pivot at (1900, 1070), hence (-100, -50).
    ASSERT_TRUE(corner->ScreenPointToLocalPoint({1800, 1020}, local));
    EXPECT_EQ(local, (Vector2{-100, -50}));
    EXPECT_TRUE(corner->ContainsScreenPoint({1899, 1069}));
    // The right edge is exclusive: 1700 + 200 = 1900 is already outside.
    EXPECT_FALSE(corner->ContainsScreenPoint({1900, 1000}));

    // Scaling the element scales it around its pivot, children included.
    corner->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The pivot corner stays at (1900, 1070) while the size halves: 1900 - 100 = 1800 and 1070 -
    // 50 = 1020. The child's inset shrinks from 10 to 5 with it.
    EXPECT_EQ(corner->ScreenRectangle(), (UiRect{1800, 1020, 100, 50}));
    EXPECT_EQ(child->ScreenRectangle(), (UiRect{1805, 1025, 90, 40}));
    corner->GetTransform().SetLocalScale({1, 1, 1});

    // A local position written to the transform is taken over as the anchored position.
    Vector3 position = corner->GetTransform().LocalPosition();
    // Moved relative to the value read, so the test need not know where local space starts. The
    // left edge ends at 1920 - 120 - 200 = 1600.
    position.x -= 100;
    corner->GetTransform().SetLocalPosition(position);
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-120, -10}));
    EXPECT_EQ(corner->ScreenRectangle().x, 1600.0f);

    // Axis 0 is the width. The pivot holds the right edge at 1800, so the element grows leftwards
    // to 1800 - 300 = 1500.
    corner->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_EQ(corner->ScreenRectangle(), (UiRect{1500, 970, 300, 100}));
    LayoutRect::ForceRebuildLayoutImmediate(*corner);
}

TEST(LayoutRect, LocalPositionWrittenBeforeAnyLayoutIsKept) {
    UiTestHost host;
    LayoutRect* knob = nullptr;
    host.Load([&knob](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        RectLayout trackLayout = UiFactory::At({0.5f, 0.5f}, {400, 40});
        // This pivot puts the track's left edge at the screen's centre, x = 960. The knob is
        // anchored to that same point, so its local and anchored positions have equal numbers.
        trackLayout.pivot = {0, 0.5f};
        SceneObject& track = UiFactory::CreateElement(scene, "Track", canvas, trackLayout);
        RectLayout knobLayout;
        knobLayout.anchorMin = knobLayout.anchorMax = {0, 0.5f};
        knobLayout.pivot = {0, 0.5f};
        knobLayout.sizeDelta = {40, 40};
        knob =
            UiFactory::CreateElement(scene, "Knob", track, knobLayout).GetComponent<LayoutRect>();
        // A widget places its knob by local position while the scene is built.
        knob->GetTransform().SetLocalPosition({360, 0, 0});
    });
    // The first layout happens with the local position already written; it must not put the knob
    // back at its anchor.
    host.Step();
    EXPECT_EQ(knob->AnchoredPosition(), (Vector2{360, 0}));
    EXPECT_EQ(knob->ScreenRectangle(), (UiRect{960 + 360, 520, 40, 40}));
}

TEST(LayoutRect, ChangingTheLayoutKeepsALocalPositionWrittenBefore) {
    UiTestHost host;
    LayoutRect* knob = nullptr;
    host.Load([&knob](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        RectLayout layout;
        // With anchors and pivot at the bottom-left corner, a resize leaves the origin in place,
        // so every case expects (300, 200).
        layout.anchorMin = layout.anchorMax = {0, 0};
        layout.pivot = {0, 0};
        layout.sizeDelta = {40, 40};
        knob = UiFactory::CreateElement(scene, "Knob", canvas, layout).GetComponent<LayoutRect>();
    });
    host.Step();
    // An animation moves the element by its local position, then a widget resizes or
    // re-anchors it: the element stays where the animation left it.
    const struct {
        const char* what;
        std::function<void(LayoutRect&)> change;
        UiRect expected;
    } cases[] = {
        {"size",
         [](LayoutRect& r) {
             r.SetSizeDelta({80, 40});
         },
         {300, 200, 80, 40}},
        {"pivot",
         [](LayoutRect& r) {
             // This case and those below write values the element already has, so it can only move
             // if the local position is lost.
             r.SetPivot({0, 0});
         },
         {300, 200, 40, 40}},
        {"anchors",
         [](LayoutRect& r) {
             r.SetAnchors({0, 0}, {0, 0});
         },
         {300, 200, 40, 40}},
        {"anchor min",
         [](LayoutRect& r) {
             r.SetAnchorMin({0, 0});
         },
         {300, 200, 40, 40}},
        {"anchor max",
         [](LayoutRect& r) {
             r.SetAnchorMax({0, 0});
         },
         {300, 200, 40, 40}},
    };
    for (const auto& c : cases) {
        // Undoes the previous case, which may have left a width of 80 and the position (300, 200).
        // The local position is written last, so the change under test is the first to meet it.
        knob->SetSizeDelta({40, 40});
        knob->SetAnchoredPosition({0, 0});
        knob->GetTransform().SetLocalPosition({300, 200, 0});
        c.change(*knob);
        EXPECT_EQ(knob->ScreenRectangle(), c.expected) << c.what;
        EXPECT_EQ(knob->AnchoredPosition(), (Vector2{300, 200})) << c.what;
    }
}

TEST(LayoutRect, CanvasScalesToTheScreen) {
    UiTestHost host;
    Canvas* canvas = nullptr;
    host.Load([&canvas](Scene& scene) {
        canvas = UiFactory::CreateCanvas(scene, "Canvas").GetComponent<Canvas>();
    });
    host.Step();
    // The headless screen is the reference size.
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas->CanvasSize(), (Vector2{1920, 1080}));
    // Both axes give the same ratio, 1920 / 960 = 1080 / 540 = 2. The canvas still covers the
    // whole screen.
    canvas->referenceResolution = {960, 540};
    EXPECT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas->GetComponent<LayoutRect>()->ScreenRectangle(), (UiRect{0, 0, 1920, 1080}));
}

} // namespace
} // namespace platform

namespace {

// Shown is active with every parent; a path naming nothing is not shown, and said so.
TEST(UiTestHostShown, IsShownWithItsParentsAndReportsAPathThatNamesNothing) {
    platform::UiTestHost host;
    host.Load([](platform::Scene& scene) {
        platform::SceneObject& canvas = platform::UiFactory::CreateCanvas(scene, "Canvas");
        platform::SceneObject& panel =
            platform::UiFactory::CreateElement(scene, "Panel", canvas, platform::UiFactory::Fill());
        platform::UiFactory::CreateElement(scene, "Child", panel, platform::UiFactory::Fill());
    });
    host.Step();
    EXPECT_TRUE(host.IsShown("Canvas/Panel/Child"));
    // Only the parent is switched off. A hidden element is an ordinary false answer and logs
    // nothing, unlike the missing path below.
    host.Find("Canvas/Panel")->SetActive(false);
    EXPECT_FALSE(host.IsShown("Canvas/Panel/Child"));
    EXPECT_TRUE(host.ErrorLog().empty());
    EXPECT_FALSE(host.IsShown("Canvas/Panel/Nothing"));
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog().front().find("Canvas/Panel/Nothing"), std::string::npos);
}

} // namespace
