// The scattering effect drawn for real (needs a display; the test script gives it Xvfb): a
// window resized after the first frames draws what a fresh start at the new size draws.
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
#include <functional>
#include <memory>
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

// Two scattering organs and a plain one before the camera, lit from the side; adjust runs on
// the effect before it is first shown.
void BuildOrgans(Scene& scene, const std::function<void(CP_SSSSS_Main&)>& adjust = {}) {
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
        Color color;
        bool scatters;
    };
    for (const Organ& organ : {Organ{"Liver", {-1.2f, 0.3f, 0}, Color(0.6f, 0.1f, 0.1f, 1), true},
                               Organ{"Stomach", {1.0f, -0.2f, 0}, Color(0.9f, 0.6f, 0.5f, 1), true},
                               Organ{"Bone", {0, 1.4f, 0.5f}, Color(0.9f, 0.9f, 0.8f, 1), false}}) {
        SceneObject& object = scene.CreateObject(organ.name);
        object.GetTransform().SetLocalPosition(organ.at);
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

RgbaImage DrawAfterResize(int width, int height, int toWidth, int toHeight) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow(width, height);
    if (backend == nullptr) {
        return {};
    }
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList({[](Scene& scene) { BuildOrgans(scene); }});
    engine.GetScene().LoadSceneNow(0);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
    }
    if (toWidth != width || toHeight != height) {
        SDL_SetWindowSize(sdl.Window(), toWidth, toHeight);
    }
    // The window system answers a resize when it can: three frames drawn at the new size, at
    // most some seconds' worth of frames.
    const Vector2 target(static_cast<float>(toWidth), static_cast<float>(toHeight));
    for (int frame = 0, atSize = 0; frame < 600 && atSize < 3; ++frame) {
        engine.Step();
        atSize = sdl.ScreenSize() == target ? atSize + 1 : 0;
    }
    Application::ClearQuitRequest();
    return sdl.Device().ReadFrame();
}

TEST(DisplayScatteringTests, AResizedWindowDrawsWhatAFreshStartAtItsSizeDraws) {
    const RgbaImage resized = DrawAfterResize(320, 180, 180, 320);
    const RgbaImage fresh = DrawAfterResize(180, 320, 180, 320);
    ASSERT_EQ(fresh.width, 180);
    ASSERT_EQ(resized.width, 180) << "the window was not resized";
    ASSERT_EQ(resized.height, 320);
    EXPECT_LE(LargestDifference(resized, fresh), 1);
}

RgbaImage Draw(const std::function<void(CP_SSSSS_Main&)>& adjust) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow(480, 270);
    if (backend == nullptr) {
        return {};
    }
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList({[adjust](Scene& scene) { BuildOrgans(scene, adjust); }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    engine.Step();
    Application::ClearQuitRequest();
    return sdl.Device().ReadFrame();
}

struct PassCase {
    const char* name;
    bool restricted;
    RenderTextureFormat format;
};

void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.name;
}

class ScatteringPassTests : public ::testing::TestWithParam<PassCase> {};

// The reference: the pass over the whole target in 32-bit floats.
TEST_P(ScatteringPassTests, DrawsThePictureOfTheFullSizeFloatPass) {
    const RgbaImage reference = Draw([](CP_SSSSS_Main& effect) {
        effect.restrictToObjects = false;
        effect.temporaryFormat = RenderTextureFormat::ARGBFloat;
    });
    const RgbaImage plain = Draw([](CP_SSSSS_Main& effect) { effect.SetEnabled(false); });
    ASSERT_GT(LargestDifference(reference, plain), 20) << "the effect shows nothing to compare";
    const PassCase& c = GetParam();
    const RgbaImage drawn = Draw([&c](CP_SSSSS_Main& effect) {
        effect.restrictToObjects = c.restricted;
        effect.temporaryFormat = c.format;
    });
    ASSERT_EQ(drawn.pixels.size(), reference.pixels.size());
    EXPECT_LE(LargestDifference(drawn, reference), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ScatteringPassTests,
    ::testing::Values(PassCase{"RestrictedFloat", true, RenderTextureFormat::ARGBFloat},
                      PassCase{"FullHalf", false, RenderTextureFormat::ARGBHalf},
                      PassCase{"RestrictedHalf", true, RenderTextureFormat::ARGBHalf}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
