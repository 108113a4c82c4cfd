// A click the program makes by itself, for screenshots of what a click shows: the mouse goes to a
// pixel and presses and releases its left button there after a number of frames.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Vector2.hpp"

namespace platform {
class Scene;
}

class ScriptedClick : public platform::Cloneable<ScriptedClick> {
public:
    platform::Vector2 at;
    int afterFrames = 20;

protected:
    void OnFrame() override;

private:
    int _frame = 0;
};

// An object of the scene that clicks at the pixel after the frames.
void AddScriptedClick(platform::Scene& scene, platform::Vector2 at, int afterFrames);
