// The simulation screen of the app drawn for real (needs a display; the test script gives it
// Xvfb), the run paused so that nothing moves: the organs' scattering as the app runs it
// (restricted to the organs, its blur targets in half floats then the frame's format, the
// background skipped) draws the picture of the passes over the whole target in full floats, on
// the real anatomy; its reduced form, blurs at half size, the same picture but along the edges.
#include "app/run/SimulationControls.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gfx/Graphics.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/ui/UiModule.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "simulation/SimuManager.hpp"

#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using namespace platform;

int LargestDifference(const RgbaImage& a, const RgbaImage& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return largest;
}

struct Differences {
    int largest = 0;
    // Shares of the channels off by more than 4 and 8 levels, and the mean difference.
    double over4 = 0;
    double over8 = 0;
    double mean = 0;
};

Differences Compare(const RgbaImage& a, const RgbaImage& b) {
    Differences d;
    std::size_t over4 = 0;
    std::size_t over8 = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int off = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        d.largest = std::max(d.largest, off);
        over4 += off > 4 ? 1 : 0;
        over8 += off > 8 ? 1 : 0;
        sum += off;
    }
    const auto count = static_cast<double>(std::max<std::size_t>(a.pixels.size(), 1));
    d.over4 = static_cast<double>(over4) / count;
    d.over8 = static_cast<double>(over8) / count;
    d.mean = sum / count;
    return d;
}

TEST(DisplayAppScatteringTests, TheSimulationScreenDrawsThePictureOfTheFullSizeFloatPass) {
    std::unique_ptr<SdlGlBackend> backend;
    try {
        backend = std::make_unique<SdlGlBackend>(
            WindowSettings{"Pharmacocinétique", 1280, 720, false, false});
    } catch (const std::exception& error) {
        FAIL() << error.what() << " (this test needs a display: run it under 'xvfb-run -a')";
    }
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    UiModule::Install(engine);
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->ResetValues();
    }
    engine.GetScene().SetBuildList({AppRun::Builder({.screen = "simulation", .scattering = true})});
    engine.GetScene().LoadSceneNow(0);
    // The full form from the start, however slowly a loaded machine draws the frames.
    CP_SSSSS_Main* effect = engine.GetScene().FindFirst<CP_SSSSS_Main>();
    ASSERT_NE(effect, nullptr);
    effect->adaptForm = false;
    for (int frame = 0; frame < 20; ++frame) {
        engine.Step();
    }
    SimulationControls* controls = engine.GetScene().FindFirst<SimulationControls>();
    ASSERT_NE(controls, nullptr);
    controls->ShowOrganicView();
    controls->Pause();
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step();
    }
    // As the app draws it.
    const bool appRestricted = effect->restrictToObjects;
    const RenderTextureFormat appFirst = effect->firstBlurFormat;
    const RenderTextureFormat appSecond = effect->secondBlurFormat;
    const auto draw = [&](bool restricted, RenderTextureFormat first, RenderTextureFormat second,
                          bool enabled) {
        effect->restrictToObjects = restricted;
        effect->firstBlurFormat = first;
        effect->secondBlurFormat = second;
        effect->SetEnabled(enabled);
        for (int frame = 0; frame < 3; ++frame) {
            Graphics::ForgetLastFrame();
            engine.Step();
        }
        return sdl.Device().ReadFrame();
    };
    const auto Float = RenderTextureFormat::ARGBFloat;
    const RgbaImage reference = draw(false, Float, Float, true);
    const RgbaImage again = draw(false, Float, Float, true);
    ASSERT_EQ(LargestDifference(reference, again), 0) << "the paused screen still moves";
    const RgbaImage drawn = draw(appRestricted, appFirst, appSecond, true);
    const RgbaImage plain = draw(true, Float, Float, false);
    EXPECT_GT(LargestDifference(reference, plain), 20) << "the effect shows nothing to compare";
    EXPECT_LE(LargestDifference(drawn, reference), 1);
    // The reduced form, as a software renderer too slow for the full one takes it.
    effect->form = CP_SSSSS_Main::Form::Reduced;
    const RgbaImage reduced = draw(appRestricted, appFirst, appSecond, true);
    effect->form = CP_SSSSS_Main::Form::Full;
    const Differences off = Compare(reduced, reference);
    // Softer only along the organs' edges: within 4 levels nearly everywhere, and on the mean
    // under a sixth of the difference the effect makes (an eighth on the anatomy as it is now,
    // a quarter of a level).
    const Differences none = Compare(plain, reference);
    EXPECT_LE(off.over4, 0.02) << "largest " << off.largest << ", mean " << off.mean;
    EXPECT_LE(off.over8, 0.01);
    EXPECT_LE(off.mean, none.mean / 6);
    EXPECT_EQ(LargestDifference(draw(appRestricted, appFirst, appSecond, true), drawn), 0)
        << "the full form comes back as it was";
    Application::ClearQuitRequest();
    SimuManager::Instance()->ResetValues();
}

} // namespace
