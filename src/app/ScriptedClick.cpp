#include "app/ScriptedClick.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Input.hpp"

using namespace platform;

void ScriptedClick::OnFrame() {
    ++_frame;
    if (_frame == afterFrames) {
        Input::FeedMouseMove(at);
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
