// The OpenGL device on a real context (needs a display; the test script gives it Xvfb):
// render textures of each colour format and depth size, copies through a material pass, and
// the depth test; copies and cameras held to scissor rectangles; the 2D list.
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/BuiltinShaders.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/CommandBuffer.hpp"
#include "platform/gfx/DrawList2D.hpp"
#include "platform/gfx/FontLibrary.hpp"
#include "platform/gfx/Graphics.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Painter2D.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>

namespace platform {
namespace {

struct TargetCase {
    const char* name;
    RenderTextureFormat format;
    int depthBits;
    // The centre pixel after the quartering copy of a (4, 2, 1) colour.
    int expected[3];
};

// Test listings name the case, not its bytes.
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

// A 320x180 window, or a failure that says what the test needs.
std::unique_ptr<SdlGlBackend> OpenWindow() {
    try {
        return std::make_unique<SdlGlBackend>(
            WindowSettings{"Pharmacocinétique", 320, 180, false, false});
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << " (this test needs a display: run it under 'xvfb-run -a')";
        return nullptr;
    }
}

class DisplayGlDeviceTests : public ::testing::TestWithParam<TargetCase> {};

// A copy pass that keeps a quarter of its source's colour, opaque.
std::shared_ptr<Shader> Quarter() {
    return std::make_shared<Shader>(
        "Quarter",
        std::vector<SubShader>{{{},
                                {ShaderPass{BuiltinShaders::BlitVertexSource(), R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = vec4(texture(_MainTex, v_Uv).rgb * 0.25, 1.0);
}
)",
                                            BlendMode::Opaque, false, false, CullMode::Off}}}});
}

std::shared_ptr<Material> Unlit(Color color) {
    auto material = std::make_shared<Material>(Shader::Find("Unlit"));
    material->SetColor("_Color", color);
    return material;
}

TEST_P(DisplayGlDeviceTests, TargetKeepsItsFormatAndDepth) {
    const TargetCase& c = GetParam();
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    auto target = std::make_shared<RenderTexture>(64, 64, c.depthBits, c.format);
    const std::shared_ptr<Shader> quarter = Quarter();
    engine.GetScene().SetBuildList({[&](Scene& scene) {
        auto mesh = MeshGenerators::Ellipsoid({1, 1, 1}, 24, 16);
        SceneObject& offscreen = scene.CreateObject("Offscreen");
        offscreen.GetTransform().SetLocalPosition({0, 0, -3});
        Camera& camera = offscreen.AddComponent<Camera>();
        camera.settings.depth = -1;
        camera.settings.orthographic = true;
        camera.settings.orthographicSize = 0.4f;
        camera.settings.backgroundColor = Color(0, 0, 0, 1);
        camera.settings.targetTexture = target;
        // Front first in the list, back drawn last: only the depth test keeps the front.
        scene.CreateObject("Front").AddComponent<Renderer>(mesh, Unlit(Color(4, 2, 1, 1)));
        SceneObject& back = scene.CreateObject("Back");
        back.GetTransform().SetLocalPosition({0, 0, 1.5f});
        back.AddComponent<Renderer>(mesh, Unlit(Color(0, 4, 0, 1)));

        SceneObject& screen = scene.CreateObject("Screen");
        screen.GetTransform().SetLocalPosition({0, 0, -100});
        Camera& main = screen.AddComponent<Camera>();
        main.settings.farClipPlane = 10;
        auto list = std::make_shared<CommandBuffer>("Show target");
        list->Blit(RenderTargetIdentifier::Of(target), RenderTargetIdentifier::CameraTarget(),
                   std::make_shared<Material>(quarter), 0);
        main.AddCommandBuffer(CameraEvent::AfterEverything, list);
    }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    engine.Step();
    const RgbaImage frame = sdl.Device().ReadFrame();
    const std::uint8_t* centre = frame.At(frame.width / 2, frame.height / 2);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(centre[channel], c.expected[channel], 3) << "channel " << channel;
    }
    Application::ClearQuitRequest();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DisplayGlDeviceTests,
    ::testing::Values(TargetCase{"Bytes16", RenderTextureFormat::ARGB32, 16, {64, 64, 64}},
                      TargetCase{"Bytes24", RenderTextureFormat::ARGB32, 24, {64, 64, 64}},
                      TargetCase{"Floats16", RenderTextureFormat::ARGBFloat, 16, {255, 128, 64}},
                      TargetCase{"Floats24", RenderTextureFormat::ARGBFloat, 24, {255, 128, 64}}),
    [](const auto& info) { return std::string(info.param.name); });

// A red screen clipped to its left half, a picture in the top-right corner, and a
// semi-transparent white square over both.
class ClipProbe : public Cloneable<ClipProbe, Painter2D> {
public:
    void Paint(DrawList2D& list) override {
        list.PushClip({0, 0, 160, 180});
        list.AddRect({0, 0, 320, 180}, Color(1, 0, 0, 1));
        list.PopClip();
        auto picture = std::make_shared<Texture2D>(2, 2, Color(0, 0, 1, 1));
        list.AddImage({280, 0, 40, 40}, picture, Color::White());
        list.AddRect({140, 80, 40, 40}, Color(1, 1, 1, 0.5f));
    }
};

// The window takes an icon of any size; an image without its pixels is refused, said in the log.
TEST(DisplayWindowTests, TakesAnIconAndRefusesAnEmptyOne) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    LogCapture log;
    RgbaImage icon{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
    EXPECT_TRUE(backend->SetIcon(icon));
    EXPECT_TRUE(log.Errors().empty());
    for (const RgbaImage& bad : {RgbaImage{}, RgbaImage{16, 16, std::vector<std::uint8_t>(10)}}) {
        log.Clear();
        EXPECT_FALSE(backend->SetIcon(bad));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("the window icon has no pixels"), std::string::npos)
            << log.Errors()[0];
    }
}

TEST(Display2DTests, ClipsPicturesAndAlphaReachTheFrame) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList(
        {[](Scene& scene) { scene.CreateObject("Probe").AddComponent<ClipProbe>(); }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    const RgbaImage frame = sdl.Device().ReadFrame();
    auto pixel = [&frame](int x, int y) {
        const std::uint8_t* p = frame.At(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(20, 170), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(200, 170), (std::array<int, 3>{0, 0, 0})) << "outside the clip";
    EXPECT_EQ(pixel(300, 20), (std::array<int, 3>{0, 0, 255})) << "the picture";
    const std::array<int, 3> overRed = pixel(150, 100);
    const std::array<int, 3> overBlack = pixel(170, 100);
    EXPECT_NEAR(overRed[0], 255, 2);
    EXPECT_NEAR(overRed[1], 128, 3);
    EXPECT_NEAR(overBlack[0], 128, 3);
    EXPECT_NEAR(overBlack[2], 128, 3);
}

// White text, a picture the device has never seen (it is sent to the GPU in the middle of the
// list), then white text again.
class FirstPictureProbe : public Cloneable<FirstPictureProbe, Painter2D> {
public:
    TextLayout before;
    TextLayout after;

    void Paint(DrawList2D& list) override {
        TextRun run{"HHHH", {FontFace::Bold, 60, Color::White()}};
        before = LayOutText(FontLibrary::Shared(), std::span(&run, 1), {10, 0, 300, 80});
        after = LayOutText(FontLibrary::Shared(), std::span(&run, 1), {10, 100, 300, 80});
        list.AddText(before);
        list.AddImage({280, 0, 40, 40}, std::make_shared<Texture2D>(2, 2, Color(0, 0, 1, 1)),
                      Color::White());
        list.AddText(after);
    }
};

// A picture first sent to the GPU while the list is drawn leaves the glyphs' atlas bound: the
// text after it is drawn too (it vanished, and a still screen kept it so).
TEST(Display2DTests, TextAfterAPictureSeenForTheFirstTimeIsDrawn) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList(
        {[](Scene& scene) { scene.CreateObject("Probe").AddComponent<FirstPictureProbe>(); }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    const RgbaImage frame = sdl.Device().ReadFrame();
    const auto inkIn = [&frame](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 260; ++x) {
                ink += frame.At(x, y)[0] > 128 ? 1 : 0;
            }
        }
        return ink;
    };
    const int before = inkIn(0, 90);
    ASSERT_GT(before, 500) << "no text is drawn";
    EXPECT_NEAR(inkIn(100, 180), before, before / 10) << "the text after the picture";
    EXPECT_EQ(frame.At(300, 20)[2], 255) << "the picture";
}

// What a scene sent to the GPU (its meshes, a picture, a shader of its own, a render texture)
// is freed when a scene without them replaces it.
TEST(DisplayGpuObjectTests, SceneObjectsLeaveTheGpuWithTheirScene) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    const GpuObjectCounts empty = sdl.Device().LiveObjects();
    engine.GetScene().SetBuildList(
        {[](Scene& scene) {
             auto own = std::make_shared<Shader>(
                 "OwnUnlit", std::vector<SubShader>{*Shader::Find("Unlit")->Main()});
             auto target = std::make_shared<RenderTexture>(32, 32, 16);
             for (int i = 0; i < 3; ++i) {
                 auto material = std::make_shared<Material>(own);
                 material->SetMainTexture(std::make_shared<Texture2D>(2, 2, Color(0, 1, 0, 1)));
                 SceneObject& object = scene.CreateObject("Ball");
                 object.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 5});
                 object.AddComponent<Renderer>(MeshGenerators::Ellipsoid({1, 1, 1}, 8, 6),
                                               material);
             }
             scene.CreateObject("Screen").AddComponent<Camera>();
             SceneObject& offscreen = scene.CreateObject("Offscreen");
             offscreen.AddComponent<Camera>().settings.targetTexture = target;
         },
         [](Scene& scene) { scene.CreateObject("Screen").AddComponent<Camera>(); }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    const GpuObjectCounts drawn = sdl.Device().LiveObjects();
    EXPECT_EQ(drawn.meshes, empty.meshes + 3);
    EXPECT_EQ(drawn.textures, empty.textures + 3);
    EXPECT_EQ(drawn.programs, empty.programs + 1);
    EXPECT_EQ(drawn.targets, empty.targets + 1);
    engine.GetScene().LoadSceneNow(1);
    engine.Step();
    EXPECT_EQ(sdl.Device().LiveObjects(), empty);
    Application::ClearQuitRequest();
}

// A temporary target given back waits in the pool for the next list that asks for its size;
// one no list has asked for over a few lists goes (the scattering's blurs after a change of
// size), so the pool holds only what the lists take.
TEST(DisplayGpuObjectTests, APooledTargetNoListTakesGoes) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    auto list = std::make_shared<CommandBuffer>("sizes");
    engine.GetScene().SetBuildList({[list](Scene& scene) {
        scene.CreateObject("Screen").AddComponent<Camera>().AddCommandBuffer(
            CameraEvent::BeforeImageEffectsOpaque, list);
    }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    const GpuObjectCounts empty = sdl.Device().LiveObjects();
    const int id = Shader::PropertyToID("_PoolProbe");
    const auto take = [&](int size) {
        list->Clear();
        list->GetTemporaryRT(id, size, size, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
        list->ReleaseTemporaryRT(id);
        for (int frame = 0; frame < 6; ++frame) {
            Graphics::ForgetLastFrame();
            engine.Step();
        }
        return sdl.Device().LiveObjects().targets - empty.targets;
    };
    EXPECT_EQ(take(CameraPixelSize), 1u) << "one target, taken again every frame";
    EXPECT_EQ(take(HalfCameraPixelSize), 1u) << "the full-size one went";
    EXPECT_EQ(take(CameraPixelSize), 1u);
    Application::ClearQuitRequest();
}

// A camera's red frame copied as it is into a temporary target of its own format inside a
// scissor rectangle, and the temporary shown back through a pass that keeps a quarter: inside
// the rectangle a quarter of red, outside it the temporary's untouched black. With a camera
// scissor of its own, a camera clears and draws only inside that.
TEST(DisplayCopyTests, CopiesAndCamerasKeepToTheirScissorRectangles) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    const std::shared_ptr<Shader> quarter = Quarter();
    const ScreenRect copied{40, 20, 100, 60};
    const ScreenRect overlay{200, 100, 50, 40};
    engine.GetScene().SetBuildList({[&](Scene& scene) {
        Camera& camera = scene.CreateObject("Screen").AddComponent<Camera>();
        camera.settings.backgroundColor = Color(1, 0, 0, 1);
        const int temporary = Shader::PropertyToID("_CopyProbe");
        auto list = std::make_shared<CommandBuffer>("Copy probe");
        list->GetTemporaryRT(temporary, CameraPixelSize, CameraPixelSize, 0, FilterMode::Point,
                             RenderTextureFormat::Default);
        list->EnableScissorRect(copied);
        list->Blit(RenderTargetIdentifier::CameraTarget(),
                   RenderTargetIdentifier::Temporary(temporary));
        list->DisableScissorRect();
        list->Blit(RenderTargetIdentifier::Temporary(temporary),
                   RenderTargetIdentifier::CameraTarget(), std::make_shared<Material>(quarter), 0);
        list->ReleaseTemporaryRT(temporary);
        camera.AddCommandBuffer(CameraEvent::AfterEverything, list);
        // Drawn after it: a green clear of one rectangle only.
        Camera& over = scene.CreateObject("Overlay").AddComponent<Camera>();
        over.settings.depth = 1;
        over.settings.backgroundColor = Color(0, 1, 0, 1);
        over.settings.scissorRect = overlay;
    }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    engine.Step();
    const RgbaImage frame = sdl.Device().ReadFrame();
    const struct {
        const char* what;
        ScreenRect rect;
        std::array<int, 3> colour;
    } areas[] = {{"the copy's rectangle", copied, {64, 0, 0}},
                 {"the overlay's rectangle", overlay, {0, 255, 0}},
                 {"elsewhere", {0, 0, 320, 180}, {0, 0, 0}}};
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto px = static_cast<float>(x) + 0.5f;
            const auto py = static_cast<float>(y) + 0.5f;
            const auto* area = std::find_if(std::begin(areas), std::end(areas),
                                            [&](const auto& a) { return a.rect.Contains(px, py); });
            const std::uint8_t* p = frame.At(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                ASSERT_NEAR(p[channel], area->colour[channel], 1)
                    << area->what << " at " << x << "," << y << " channel " << channel;
            }
        }
    }
    Application::ClearQuitRequest();
}

// A pass drawn only over geometry: a quarter of the green ball where it lies, the red
// background untouched around it.
TEST(DisplayCopyTests, APassOnlyOverGeometryLeavesTheBackgroundAsItWas) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    const std::shared_ptr<Shader> quarter = Quarter();
    engine.GetScene().SetBuildList({[&](Scene& scene) {
        SceneObject& screen = scene.CreateObject("Screen");
        screen.GetTransform().SetLocalPosition({0, 0, -4});
        Camera& camera = screen.AddComponent<Camera>();
        camera.settings.backgroundColor = Color(1, 0, 0, 1);
        scene.CreateObject("Ball").AddComponent<Renderer>(
            MeshGenerators::Ellipsoid({1, 1, 1}, 24, 16), Unlit(Color(0, 1, 0, 1)));
        const int temporary = Shader::PropertyToID("_OverGeometryProbe");
        auto list = std::make_shared<CommandBuffer>("Over geometry");
        list->GetTemporaryRT(temporary, CameraPixelSize, CameraPixelSize, 0, FilterMode::Point,
                             RenderTextureFormat::ARGBHalf);
        list->Blit(RenderTargetIdentifier::CameraTarget(),
                   RenderTargetIdentifier::Temporary(temporary));
        list->BlitOverGeometry(RenderTargetIdentifier::Temporary(temporary),
                               RenderTargetIdentifier::CameraTarget(),
                               std::make_shared<Material>(quarter), 0);
        list->ReleaseTemporaryRT(temporary);
        camera.AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, list);
    }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    const RgbaImage frame = sdl.Device().ReadFrame();
    const std::uint8_t* centre = frame.At(frame.width / 2, frame.height / 2);
    const std::uint8_t* corner = frame.At(4, 4);
    EXPECT_NEAR(centre[0], 0, 1);
    EXPECT_NEAR(centre[1], 64, 1);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 0);
    Application::ClearQuitRequest();
}

// Each frame starts black, whether or not a camera clears it: a camera that stops clearing shows
// black, not the red it cleared to in the frame before.
TEST(DisplayCopyTests, EachFrameStartsBlackUnderACameraThatDoesNotClear) {
    std::unique_ptr<SdlGlBackend> backend = OpenWindow();
    ASSERT_NE(backend, nullptr);
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList({[](Scene& scene) {
        scene.CreateObject("Screen").AddComponent<Camera>().settings.backgroundColor =
            Color(1, 0, 0, 1);
    }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    ASSERT_EQ(sdl.Device().ReadFrame().At(10, 10)[0], 255);
    for (const CameraClearFlags flags : {CameraClearFlags::Nothing, CameraClearFlags::Depth}) {
        engine.GetScene().FindFirst<Camera>()->settings.clearFlags = flags;
        Graphics::ForgetLastFrame();
        engine.Step();
        const RgbaImage frame = sdl.Device().ReadFrame();
        EXPECT_EQ(frame.At(10, 10)[0], 0) << static_cast<int>(flags);
    }
    Application::ClearQuitRequest();
}

} // namespace
} // namespace platform
