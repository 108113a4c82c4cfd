#pragma once
// The app's scene: the session, the screens of the learner's road (entry, clinical case, main
// board, choice summary, simulation, evaluation, end), the popups and the glossary, the 3D
// anatomy and the 2D compartment diagram with the particles' paths, all built from the French
// content built into the program.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Scene;
}

struct AppOptions {
    bool scattering = true;
    // The screen shown at start; the screens before it are passed through as a learner would,
    // with case 2 and its expected answer (Patarémacol, tablet, 1000 mg).
    std::string startScreen = "entry";
    // Those screens passed in free access, and with this dose of Patarémacol in milligrams.
    bool freeEntry = false;
    int doseMg = 1000;
    // Simulated seconds per real second of every run, whatever the start screen: the simulation
    // screen's first speed, which its x2 and x4 double and quadruple. 0 keeps the screen's own,
    // and a start on the evaluation or end screen then plays the run through in about three
    // seconds.
    float previewSpeed = 0.0f;
    // Frames of a fixed length (a screenshot's): the play-through to the evaluation or end screen
    // takes one frame instead of seconds.
    bool fixedFrames = false;
};

// The screens a start can name, in road order.
const std::vector<std::string_view>& AppStartScreens();

void BuildAppScene(platform::Scene& scene, const AppOptions& options = {});
