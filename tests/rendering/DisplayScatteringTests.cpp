// The scattering effect drawn for real (needs a display; the test script gives it Xvfb): a
// window resized after the first frames draws what a fresh start at the new size draws; the
// passes restricted to the organs, in half floats, draw the picture of the full-size pass in
// full floats, with the organs in the middle or cut by the screen's edges, in a resized window,
// after the organs moved; and outside the organs the frame is the scene draw's.
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/CP_SSSSS_Object.hpp"
#include "rendering/SsssShaders.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/SdlGlBackend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

std::unique_ptr<SdlGlBackend> OpenWindow(int width, int height) {
    try {
        return std::make_unique<SdlGlBackend>(
            WindowSettings{"Pharmacocinétique", width, height, false, false});
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << " (this test needs a display: run it under 'xvfb-run -a')";
        return nullptr;
    }
}

// Where the organs stand: before the camera, or cut by the screen's edges.
enum class Layout { Centre, AtTheEdges };

// Two scattering organs and a plain one before the camera, lit from the side; adjust runs on
// the effect before it is first shown.
void BuildOrgans(Scene& scene, const std::function<void(CP_SSSSS_Main&)>& adjust = {},
                 Layout layout = Layout::Centre) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -6});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.settings.backgroundColor = Color(0.07f, 0.12f, 0.21f, 0);
    auto& effect = cameraObject.AddComponent<CP_SSSSS_Main>();
    effect.shader = SsssShaders::Effect();
    effect.maskReplacementShader = SsssShaders::MaskReplacement();
    effect.scatterDistance = 0.5f;
    if (adjust) {
        adjust(effect);
    }
    scene.CreateObject("Light").AddComponent<Light>();
    struct Organ {
        const char* name;
        Vector3 at;
        Vector3 atTheEdge;
        Color color;
        bool scatters;
    };
    for (const Organ& organ :
         {Organ{"Liver", {-1.2f, 0.3f, 0}, {-5.6f, 2.6f, 0}, Color(0.6f, 0.1f, 0.1f, 1), true},
          Organ{"Stomach", {1.0f, -0.2f, 0}, {5.4f, -2.9f, 0}, Color(0.9f, 0.6f, 0.5f, 1), true},
          Organ{"Bone", {0, 1.4f, 0.5f}, {0, 1.4f, 0.5f}, Color(0.9f, 0.9f, 0.8f, 1), false}}) {
        SceneObject& object = scene.CreateObject(organ.name);
        object.GetTransform().SetLocalPosition(layout == Layout::Centre ? organ.at
                                                                        : organ.atTheEdge);
        auto material = std::make_shared<Material>(Shader::Find("Standard"));
        material->SetColor("_Color", organ.color);
        object.AddComponent<Renderer>(MeshGenerators::Ellipsoid({1, 0.7f, 0.6f}, 24, 16), material);
        if (organ.scatters) {
            object.AddComponent<CP_SSSSS_Object>();
        }
    }
}

// The largest difference of one channel between two frames of the same size.
int LargestDifference(const RgbaImage& a, const RgbaImage& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return largest;
}

// How a frame is drawn: the window's size, a size it is resized to after the first frames (or
// none), the organs' layout, and what is done to the scene before the frame read.
struct Drawing {
    int width = 480;
    int height = 270;
    int toWidth = 0;
    int toHeight = 0;
    Layout layout = Layout::Centre;
    std::function<void(CP_SSSSS_Main&)> adjust = {};
    std::function<void(Scene&)> beforeLastFrames = {};
};

RgbaImage Draw(const Drawing& d) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow(d.width, d.height);
    if (backend == nullptr) {
        return {};
    }
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList(
        {[&d](Scene& scene) { BuildOrgans(scene, d.adjust, d.layout); }});
    engine.GetScene().LoadSceneNow(0);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
    }
    if (d.toWidth > 0) {
        SDL_SetWindowSize(sdl.Window(), d.toWidth, d.toHeight);
    }
    if (d.beforeLastFrames) {
        d.beforeLastFrames(engine.GetScene());
    }
    // The window system answers a resize when it can: three frames drawn at the final size, at
    // most some seconds' worth of frames.
    const Vector2 size(static_cast<float>(d.toWidth > 0 ? d.toWidth : d.width),
                       static_cast<float>(d.toWidth > 0 ? d.toHeight : d.height));
    for (int frame = 0, atSize = 0; frame < 600 && atSize < 3; ++frame) {
        engine.Step();
        atSize = sdl.ScreenSize() == size ? atSize + 1 : 0;
    }
    Application::ClearQuitRequest();
    return sdl.Device().ReadFrame();
}

TEST(DisplayScatteringTests, AResizedWindowDrawsWhatAFreshStartAtItsSizeDraws) {
    const RgbaImage resized = Draw({.width = 320, .height = 180, .toWidth = 180, .toHeight = 320});
    const RgbaImage fresh = Draw({.width = 180, .height = 320});
    ASSERT_EQ(fresh.width, 180);
    ASSERT_EQ(resized.width, 180) << "the window was not resized";
    ASSERT_EQ(resized.height, 320);
    EXPECT_LE(LargestDifference(resized, fresh), 1);
}

void FullSizeFloat(CP_SSSSS_Main& effect) {
    effect.restrictToObjects = false;
    effect.firstBlurFormat = RenderTextureFormat::ARGBFloat;
    effect.secondBlurFormat = RenderTextureFormat::ARGBFloat;
}

struct PassCase {
    const char* name;
    bool restricted;
    RenderTextureFormat firstBlur;
    RenderTextureFormat secondBlur;
    Layout layout;
    // The candidate is drawn in a window resized to the reference's size.
    bool resized;
};

void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.name;
}

class ScatteringPassTests : public ::testing::TestWithParam<PassCase> {};

// The reference: the passes over the whole target, background included, in 32-bit floats, at
// the final size.
TEST_P(ScatteringPassTests, DrawsThePictureOfTheFullSizeFloatPass) {
    const PassCase& c = GetParam();
    const RgbaImage reference = Draw({.layout = c.layout, .adjust = FullSizeFloat});
    const RgbaImage plain = Draw(
        {.layout = c.layout, .adjust = [](CP_SSSSS_Main& effect) { effect.SetEnabled(false); }});
    ASSERT_GT(LargestDifference(reference, plain), 20) << "the effect shows nothing to compare";
    Drawing candidate{.layout = c.layout, .adjust = [&c](CP_SSSSS_Main& effect) {
                          effect.restrictToObjects = c.restricted;
                          effect.firstBlurFormat = c.firstBlur;
                          effect.secondBlurFormat = c.secondBlur;
                      }};
    if (c.resized) {
        candidate.width = 270;
        candidate.height = 480;
        candidate.toWidth = 480;
        candidate.toHeight = 270;
    }
    const RgbaImage drawn = Draw(candidate);
    ASSERT_EQ(drawn.width, reference.width) << "the window was not resized";
    ASSERT_EQ(drawn.pixels.size(), reference.pixels.size());
    EXPECT_LE(LargestDifference(drawn, reference), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ScatteringPassTests,
    ::testing::Values(PassCase{"RestrictedFloat", true, RenderTextureFormat::ARGBFloat,
                               RenderTextureFormat::ARGBFloat, Layout::Centre, false},
                      PassCase{"FullHalf", false, RenderTextureFormat::ARGBHalf,
                               RenderTextureFormat::ARGBHalf, Layout::Centre, false},
                      PassCase{"FullHalfThenFrameFormat", false, RenderTextureFormat::ARGBHalf,
                               RenderTextureFormat::Default, Layout::Centre, false},
                      PassCase{"RestrictedHalfThenFrameFormat", true, RenderTextureFormat::ARGBHalf,
                               RenderTextureFormat::Default, Layout::Centre, false},
                      PassCase{"RestrictedAtTheEdges", true, RenderTextureFormat::ARGBHalf,
                               RenderTextureFormat::Default, Layout::AtTheEdges, false},
                      PassCase{"RestrictedResized", true, RenderTextureFormat::ARGBHalf,
                               RenderTextureFormat::Default, Layout::Centre, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The organs moved across the screen after the first frames: the mask left where they were, which
// the restricted mask camera no longer clears, takes no part in the picture.
TEST(DisplayScatteringTests, OrgansMovedAwayLeaveNoTraceOfTheirEarlierMask) {
    const auto moveOrgans = [](Scene& scene) {
        for (const char* name : {"Liver", "Stomach"}) {
            Transform& t = scene.Find(name)->GetTransform();
            t.SetLocalPosition({-t.LocalPosition().x, -t.LocalPosition().y - 1.0f, 0});
        }
    };
    const RgbaImage moved = Draw({.beforeLastFrames = moveOrgans});
    const RgbaImage reference = Draw({.adjust = FullSizeFloat, .beforeLastFrames = moveOrgans});
    ASSERT_EQ(moved.pixels.size(), reference.pixels.size());
    EXPECT_LE(LargestDifference(moved, reference), 1);
}

// Outside the organs' rectangle (and the pixel a bilinear tap reads beyond it) the copies, blurs
// and composite write nothing: the frame there is the scene draw's, to the bit.
TEST(DisplayScatteringTests, PixelsOutsideTheOrgansAreTheSceneDrawsExactly) {
    std::optional<ScreenRect> objects;
    const RgbaImage drawn = Draw({.beforeLastFrames = [&objects](Scene& scene) {
        const Camera* camera = scene.FindFirst<Camera>();
        objects = scene.FindFirst<CP_SSSSS_Main>()->ObjectsRect(*camera);
    }});
    const RgbaImage plain =
        Draw({.adjust = [](CP_SSSSS_Main& effect) { effect.SetEnabled(false); }});
    ASSERT_TRUE(objects);
    ASSERT_EQ(drawn.pixels.size(), plain.pixels.size());
    ASSERT_LT(objects->width * objects->height, 0.8f * 480 * 270) << "nothing lies outside";
    int outside = 0;
    int changedOutside = 0;
    int changedInside = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const bool changed = std::memcmp(drawn.At(x, y), plain.At(x, y), 3) != 0;
            const bool inside = x >= objects->x - 2 && x < objects->x + objects->width + 2 &&
                                y >= objects->y - 2 && y < objects->y + objects->height + 2;
            outside += inside ? 0 : 1;
            (inside ? changedInside : changedOutside) += changed ? 1 : 0;
        }
    }
    EXPECT_GT(outside, 0);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 100) << "the effect shows nothing";
}

} // namespace
} // namespace platform
