#include "app/ScriptedClick.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Input.hpp"

using namespace platform;

void ScriptedClick::OnFrame() {
    ++_frame;
    // The pointer is held on the point until the release: the window system may move it
    // meanwhile (a window opening or moving under it), and the release would land elsewhere.
    if (_frame >= afterFrames && _frame <= afterFrames + 2) {
        Input::FeedMouseMove(at);
    }
    if (_frame == afterFrames) {
        Input::FeedMouseButton(0, true);
    } else if (_frame == afterFrames + 2) {
        Input::FeedMouseButton(0, false);
    }
}

void AddScriptedClick(Scene& scene, Vector2 at, int afterFrames) {
    auto& click = scene.CreateObject("ScriptedClick").AddComponent<ScriptedClick>();
    click.at = at;
    click.afterFrames = afterFrames;
}
