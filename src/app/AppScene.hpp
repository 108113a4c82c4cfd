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
    // Simulated seconds per real second when starting on the simulation screen or later; 0 keeps
    // the screen's own speed, or runs the whole run in about three seconds for a later start.
    float previewSpeed = 0.0f;
};

// The screens a start can name, in road order.
const std::vector<std::string_view>& AppStartScreens();

void BuildAppScene(platform::Scene& scene, const AppOptions& options = {});
