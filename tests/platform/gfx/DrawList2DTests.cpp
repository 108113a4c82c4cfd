/*
 * Records shapes, text and clips into a 2D draw list and reads the items back, without a window or
 * a device. A polyline becomes one triangle item with six vertices per segment, text one item per
 * visible glyph, and each clip change an item of its own. The tests index vertices directly, so
 * they depend on the order of a segment's corners: 0 and 1 at its start, 2 and 5 at its end.
 */
#include "platform/gfx/DrawList2D.hpp"

#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// On an empty list at() throws, and on another kind of item std::get does, so a wrong list fails
// the test rather than being misread. Callers keep the list alive and unchanged while they read
// the result.
const draw2d::Triangles& OnlyTriangles(const DrawList2D& list) {
    EXPECT_EQ(list.Items().size(), 1u);
    return std::get<draw2d::Triangles>(list.Items().at(0));
}

TEST(DrawList2DTests, PolylineSegmentsBlendFromPointToPoint) {
    DrawList2D list;
    const PolylinePoints points{
        {{0, 0}, Color::White(), 1}, {{10, 0}, Color::White(), 1}, {{20, 0}, Color(0, 0, 0, 0), 1}};
    // A vertex takes its point's colour times the line's: white leaves the red as it is, and the
    // all-zero last point gives transparent black.
    list.AddPolyline(points, Color(1, 0, 0, 1), 4, Affine2D{});
    const draw2d::Triangles& t = OnlyTriangles(list);
    ASSERT_EQ(t.positions.size(), 12u);
    // First segment opaque red at both ends; second fades to transparent at its end.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.colors[static_cast<std::size_t>(i)], Color(1, 0, 0, 1));
    }
    EXPECT_EQ(t.colors[6], Color(1, 0, 0, 1));
    EXPECT_EQ(t.colors[8], Color(0, 0, 0, 0));
    EXPECT_EQ(t.colors[11], Color(0, 0, 0, 0));
    // Width 4 across a horizontal line: edges at y = +-2.
    for (const Vector2& p : t.positions) {
        EXPECT_NEAR(std::abs(p.y), 2.0f, 1e-5f);
    }
}

TEST(DrawList2DTests, PolylineThicknessScalesWithItsFrameAndPoints) {
    DrawList2D list;
    const PolylinePoints points{{{0, 0}, Color::White(), 1}, {{10, 0}, Color::White(), 3}};
    list.AddPolyline(points, Color::White(), 2, Affine2D::ScaleThenMove(2, -2, 100, 500));
    const draw2d::Triangles& t = OnlyTriangles(list);
    // Width 2 times frame scale 2 times point thickness 1 gives 4 at the start; thickness 3 gives
    // 12 at the end. The frame's flip in y does not affect the width.
    EXPECT_NEAR(Vector2::Distance(t.positions[0], t.positions[1]), 2 * 2, 1e-4f);
    EXPECT_NEAR(Vector2::Distance(t.positions[2], t.positions[5]), 2 * 2 * 3, 1e-4f);
    EXPECT_NEAR(t.positions[2].x, 120, 1e-4f);
    EXPECT_NEAR((t.positions[0].y + t.positions[1].y) / 2, 500, 1e-4f);
}

TEST(DrawList2DTests, MitredJoinKeepsTheWidthOnBothSegments) {
    DrawList2D list;
    const PolylinePoints points{{{0, 0}}, {{10, 0}}, {{10, 10}}};
    list.AddPolyline(points, Color::White(), 2, Affine2D{});
    const draw2d::Triangles& t = OnlyTriangles(list);
    // The corner's outer vertex sits on both offset lines: (11, -1) or (9, 1).
    const Vector2 cornerLeft = t.positions[2];
    const Vector2 cornerRight = t.positions[5];
    EXPECT_NEAR(std::abs(cornerLeft.x - 10), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(cornerLeft.y), 1.0f, 1e-4f);
    // From (11, -1) to (9, 1) is sqrt(8), about 2.83: the mitre is longer than the width of 2 so
    // that both segments keep theirs.
    EXPECT_NEAR(Vector2::Distance(cornerLeft, cornerRight), 2 * std::sqrt(2.0f), 1e-4f);
}

TEST(DrawList2DTests, DegeneratePolylinesDrawNothing) {
    DrawList2D list;
    list.AddPolyline({}, Color::White(), 1, Affine2D{});
    list.AddPolyline({{{1, 1}}}, Color::White(), 1, Affine2D{});
    // Two equal points make a segment without length, which has no direction to be widened across.
    list.AddPolyline({{{1, 1}}, {{1, 1}}}, Color::White(), 1, Affine2D{});
    EXPECT_TRUE(list.Items().empty());
}

TEST(DrawList2DTests, TwoShapesShareOnePointList) {
    PolylineShape simulation;
    PolylineShape end;
    simulation.AddPoint({0, 0});
    end.SetSharedPoints(simulation.SharedPoints());
    // Added after the sharing, yet seen through the other shape: both hold one list, not a
    // snapshot.
    simulation.AddPoint({5, 5}, Color(0, 0, 0, 0));
    EXPECT_EQ(end.PointCount(), 2u);
    EXPECT_EQ(end.Points()[1].color, Color(0, 0, 0, 0));
    end.ClearPoints();
    EXPECT_EQ(simulation.PointCount(), 0u);
    // A template copy has a list of its own.
    simulation.AddPoint({1, 1});
    PolylineShape copy(simulation);
    copy.AddPoint({2, 2});
    EXPECT_EQ(simulation.PointCount(), 1u);
    EXPECT_EQ(copy.PointCount(), 2u);
}

TEST(DrawList2DTests, TextBecomesOneGlyphPerVisibleCharacter) {
    TextRun run{"à l’œil", {FontFace::Bold, 30, Color(0, 0, 1, 1)}};
    const TextLayout layout =
        LayOutText(FontLibrary::Shared(), std::span(&run, 1), {0, 0, 500, 100});
    DrawList2D list;
    list.AddText(layout, 0.5f);
    // Seven characters, but the space leaves no item.
    ASSERT_EQ(list.Items().size(), 6u);
    const auto& glyph = std::get<draw2d::Glyph>(list.Items()[0]);
    EXPECT_EQ(glyph.glyph, FontLibrary::Shared().GlyphIndex(FontFace::Bold, U'à'));
    EXPECT_EQ(glyph.face, FontFace::Bold);
    EXPECT_EQ(glyph.pixelSize, 30);
    EXPECT_FLOAT_EQ(glyph.color.a, 0.5f);
}

TEST(DrawList2DTests, NestedClipsIntersectAndPopBackToTheOuterOne) {
    DrawList2D list;
    list.PopClip();
    EXPECT_TRUE(list.Items().empty()) << "popping nothing adds nothing";
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 80, 100, 100});
    list.PopClip();
    list.PopClip();
    ASSERT_EQ(list.Items().size(), 4u);
    const auto clip = [&list](std::size_t i) { return std::get<draw2d::Clip>(list.Items()[i]); };
    // The overlap runs from 50 to 100 in x and from 80 to 100 in y.
    EXPECT_EQ(clip(1).rect, (ScreenRect{50, 80, 50, 20}));
    EXPECT_TRUE(clip(2).clipped);
    EXPECT_EQ(clip(2).rect, (ScreenRect{0, 0, 100, 100}));
    EXPECT_FALSE(clip(3).clipped);
}

TEST(DrawList2DTests, DisjointClipsLeaveNothingVisible) {
    DrawList2D list;
    list.PushClip({0, 0, 10, 10});
    list.PushClip({20, 20, 10, 10});
    const auto& inner = std::get<draw2d::Clip>(list.Items().back());
    // Plain subtraction would give 10 - 20 = -10 here; the size must stop at zero.
    EXPECT_EQ(inner.rect.width, 0.0f);
    EXPECT_EQ(inner.rect.height, 0.0f);
}

} // namespace
} // namespace platform
