/*
 * Keeps one visibility flag and one list of labels for the whole program; Collect refills the list
 * by letting shown components call Label.
 */
#include "platform/gfx/DebugOverlay.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

namespace {

bool visible = false;

std::vector<DebugLabel>& FrameLabels() {
    static std::vector<DebugLabel> labels;
    return labels;
}

} // namespace

bool DebugOverlay::Visible() {
    return visible;
}

void DebugOverlay::SetVisible(bool value) {
    visible = value;
}

void DebugOverlay::Label(const ScreenRect& rect, std::string_view text, Color color) {
    FrameLabels().push_back({rect, std::string(text), color});
}

const std::vector<DebugLabel>& DebugOverlay::Collect(Scene& scene) {
    // Cleared even while hidden, so old labels vanish. The returned reference is to the shared
    // list, which the next Collect overwrites.
    FrameLabels().clear();
    if (visible) {
        scene.VisitShown([](Component& component) {
            component.OnDebugOverlay();
            return true;
        });
    }
    return FrameLabels();
}

const std::vector<DebugLabel>& DebugOverlay::Labels() {
    return FrameLabels();
}

} // namespace platform
