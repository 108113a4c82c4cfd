// The dosage form itself (tablet, capsule, suppository, injected dose) travelling its route in a
// simulation view: it moves along the route with the simulated clock, reaching its end when the
// clock reaches the drug's time to leave the stomach, then hides for the rest of the run. Its
// particle initializer shows and hides it together with the particles.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/WaypointPath.hpp"

namespace platform {
class Image;
class Renderer;
} // namespace platform

class GalenicFormFollowPath : public platform::Cloneable<GalenicFormFollowPath> {
public:
    // Configuration. Arrival times are simulated minutes; an absent look is looked up on the
    // object itself when shown.
    void SetPath(platform::WaypointPath* path) { _path = path; }
    void SetTimesToExitStomach(float pataremacolMinutes, float phormineMinutes);
    void SetImage(platform::Image* image);
    void SetRenderer(platform::Renderer* renderer);

    // Turns the looks on, unless the object has already arrived.
    void Show();
    // Turns the looks off, arrived or not.
    void Hide();

    bool HasReachEnd() const { return _hasReachEnd; }
    // The arrival time of the current run, in simulated minutes.
    float TravelTime() const { return _travelTime; }
    // Simulated seconds travelled in the current run.
    float Timer() const { return _timer; }

protected:
    void OnShow() override;

private:
    // Ends the travel on arrival, checked from one second after the form is shown.
    platform::Routine Travel();
    platform::Routine Move();

    platform::Ref<platform::WaypointPath> _path;
    float _timeToExitStomachPata = 0.0f;
    float _timeToExtiStomchPhor = 0.0f;
    platform::Ref<platform::Image> _image;
    platform::Ref<platform::Renderer> _renderer;
    bool _hasReachEnd = false;
    float _travelTime = 0.0f;
    float _timer = 0.0f;
    platform::RoutineHandle _moving;
};
