#include "app/demo/FormulaScene.hpp"

#include "particles/Particle.hpp"
#include "simulation/FormulaTesting.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;

void BuildFormulaScene(Scene& scene) {
    SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    // Dark, so that the overlay's white labels read on it.
    UiFactory::CreateImage(scene, "Background", canvas, UiFactory::Fill(),
                           Color::FromBytes(22, 30, 46));
    // In a 1920x1080 window, below the overlay's second row of scenarios (it ends at 970).
    Slider& minute = UiFactory::CreateSlider(
        scene, "Minute", canvas, UiFactory::At({0.5f, 1.0f}, {1700, 40}, {0, -50}), 0,
        FormulaSceneLayout::LastMinute, FormulaSceneLayout::StartMinute, true);

    // The precomputation needs particles only for their itineraries: nothing is drawn.
    SceneObject& particle = scene.CreateTemplate("Particle");
    particle.AddComponent<Particle>();

    auto& formulas = scene.CreateObject("Formulas").AddComponent<FormulaTesting>();
    formulas._slider = &minute;
    formulas._particlePrefab = &particle;

    DebugOverlay::SetVisible(true);
}
