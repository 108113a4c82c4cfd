#pragma once

#include "particles/OrganPath.hpp"
#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

// A simple path follower: runs its organ path's route in a fixed number of simulated seconds
// and stays on the last waypoint of an open route. It never hides.
class GalenicFormBehaviour : public platform::Cloneable<GalenicFormBehaviour> {
public:
    // An absent path destroys the object.
    void SetPath(Assets::Sandbox::OrganPath* path);
    void SetTimeToTravel(float simulatedSeconds) { _timeToTraval = simulatedSeconds; }

    Assets::Sandbox::OrganPath* Path() const { return _path.Get(); }
    float Timer() const { return _timer; }

protected:
    void OnFrame() override;

private:
    platform::Ref<Assets::Sandbox::OrganPath> _path;
    float _timeToTraval = 8000.0f;
    float _timer = 0.0f;
};
