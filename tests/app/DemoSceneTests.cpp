/*
 * Loads the demo scene on a headless host and checks what it draws from the calls a recording
 * device noted, not from pixels. A test goes through BuildDemoScene, steps the host so that frames
 * are drawn, then reads cameras, command lists, events or 2D lists back through the fixture's
 * drawing, or finds components by object name. The order matters: what is read exists only once
 * the scene is loaded and stepped.
 */
#include "app/demo/DemoScene.hpp"

#include "app/demo/DemoText.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/CP_SSSSS_Object.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/RecordingDevice.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace platform;

class DemoSceneTests : public ::testing::Test {
protected:
    DemoSceneTests() : drawing(host.Backend()) {}

    // Stays above drawing, whose constructor takes this host's back end: members are built in
    // declaration order and destroyed in reverse.
    TestHost host;
    HeadlessDrawing drawing;
};

TEST_F(DemoSceneTests, ThreeOrgansScatterThroughTheMainCameraList) {
    host.Load([](Scene& scene) { BuildDemoScene(scene); });
    host.Step(1.0f / 60, 2);
    EXPECT_EQ(host.GetScene().FindAll<CP_SSSSS_Object>().size(), 3u);
    const RecordingDevice& device = drawing.Device();
    ASSERT_FALSE(device.commandLists.empty());
    EXPECT_EQ(device.commandLists.back().cameraName, "Main Camera");
    EXPECT_EQ(device.commandLists.back().name, "Screen Space Subsurface Scattering");
    int hostDraws = 0;
    for (const RecordedCamera& camera : device.cameras) {
        for (const RecordedDraw& draw : camera.draws) {
            // Searching backwards from position 0 can match only there, so this tests for a prefix
            // and any suffix after it is accepted.
            if (draw.materialName.rfind("CP_SSSSS host", 0) == 0) {
                EXPECT_EQ(camera.cameraName, "SSSSSMaskRenderCamera");
                ++hostDraws;
            }
        }
    }
    EXPECT_EQ(hostDraws, 3 * 2) << "three organs, two frames";
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(DemoSceneTests, WithoutScatteringThereIsNoListAndNoMaskCamera) {
    host.Load([](Scene& scene) { BuildDemoScene(scene, {.scattering = false}); });
    host.Step();
    EXPECT_TRUE(drawing.Device().commandLists.empty());
    // The whole event list is compared, so a second camera of any name would fail the test too.
    EXPECT_EQ(drawing.Device().events, std::vector<std::string>{"camera Main Camera"});
}

TEST_F(DemoSceneTests, ParagraphUsesTheThreeWeightsWithEveryGlyphPresent) {
    host.Load([](Scene& scene) { BuildDemoScene(scene); });
    host.Step();
    const DemoText* text = host.FindComponent<DemoText>("Paragraphe");
    ASSERT_NE(text, nullptr);
    // The set keeps one entry per face however many glyphs use it, so its size is the number of
    // distinct weights.
    std::set<FontFace> faces;
    for (const LaidGlyph* glyph : text->Layout().Glyphs()) {
        faces.insert(glyph->face);
        EXPECT_TRUE(glyph->present) << "U+" << std::hex << static_cast<unsigned>(glyph->character);
    }
    EXPECT_EQ(faces.size(), 3u);
    const ScreenRect& panel = text->ScreenPanel();
    EXPECT_LE(text->Layout().bounds.y + text->Layout().bounds.height, panel.y + panel.height)
        << "the paragraph fits its panel";
}

TEST_F(DemoSceneTests, BothCurvesDrawFromOneSharedPointList) {
    host.Load([](Scene& scene) { BuildDemoScene(scene); });
    host.Step();
    const auto* curve = host.FindComponent<PolylineShape>("Courbe");
    const auto* echo = host.FindComponent<PolylineShape>("Courbe (écho)");
    ASSERT_TRUE(curve && echo);
    EXPECT_EQ(curve->SharedPoints(), echo->SharedPoints());
    int strokes = 0;
    // Only the last 2D list is counted, and any triangles count: another triangle shape added to
    // the scene would raise the total above the two curves.
    for (const DrawItem2D& item : drawing.Device().lists2D.back().Items()) {
        strokes += std::holds_alternative<draw2d::Triangles>(item) ? 1 : 0;
    }
    EXPECT_EQ(strokes, 2);
}

} // namespace
