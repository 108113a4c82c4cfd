#pragma once
// The formula check scene (pharmaco --scene formula): FormulaTesting lays out the eight
// scenarios' values in the debug overlay, shown from the start, at the minute of a slider along
// the bottom of the screen. Its four columns fill a 1920x1080 window.
namespace platform {
class Scene;
}

struct FormulaSceneLayout {
    // A minute where every scenario has released, absorbed and eliminated something.
    static constexpr float StartMinute = 120;
    // Past the longest run of any drug and form.
    static constexpr float LastMinute = 1440;
};

// Turns the debug overlay on: the scene shows nothing else worth reading.
void BuildFormulaScene(platform::Scene& scene);
