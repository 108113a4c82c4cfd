#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/ui/UiEventTarget.hpp"

namespace platform {
class Transform;
}

namespace Lumivex::Controller {

// The build a program runs on, which picks the inertia decrement.
enum class TargetPlatform { Desktop, Android, IOS };

// Turns a model about its own vertical axis while a one-finger (or mouse) drag goes on over
// the object holding this component (a raycast target). Released while moving, the model goes
// on turning at the speed the drag had and slows to a stop: the speed falls by the factor
// e^(-inertia force x seconds), the same over a second whatever the frame rate, so a release
// turns the model by the same angle at 10 frames a second as at 200. A drag with two fingers
// down belongs to the zoom and is ignored; a new drag stops the inertia. Remembers the world
// rotation of its own object on its first frame, to which ResetRotation returns.
class ModelRotator : public platform::Cloneable<ModelRotator>, public platform::UiEventTarget {
public:
    // Degrees of turn per unit of the "Mouse X" axis are speedMultiplier x pi / 180.
    float speedMultiplier = 200.0f;

    static constexpr float DegreeFactor = platform::Deg2Rad;
    static TargetPlatform RunningPlatform();

    void SetModelToRotate(platform::Transform* model);
    // How fast the inertia dies away on each platform, per second: desktop builds use the PC
    // value.
    void SetInertiaForces(float pc, float android, float ios);
    float InertiaForce() const { return _inertiaForce; }
    // The turn's speed, degrees a second about the model's up axis: the drag's while it goes
    // on, the inertia's after release.
    float CurrentRotationSpeed() const { return _curRotationSpeed; }

    // Below this speed (degrees a second) the inertia stops.
    static constexpr float StopSpeed = 1.0f;
    // A drag held still this long (seconds) before release leaves no inertia: measured from
    // the last move to the start of the frame the release came in.
    static constexpr float HeldStill = 0.1f;
    // Seconds over which the drag's speed is measured.
    static constexpr float SpeedSmoothing = 0.05f;

    // Turns the model by angle degrees about axis, taken in the model's own frame.
    void Rotate(platform::Vector3 axis, float angle);
    // Puts the world rotation of this component's own object back to its first-frame value,
    // stopping the inertia.
    void ResetRotation();

    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

protected:
    void OnFirstFrame() override;

private:
    platform::Routine Inertia();

    platform::Ref<platform::Transform> _modelToRotate;
    float _pcInertiaForce = 10.0f;
    float _androidInertiaForce = 20.0f;
    float _iosInertiaForce = 20.0f;
    float _inertiaForce = 0.0f;
    float _curRotationSpeed = 0.0f;
    platform::Quaternion _rotationAtStart;
    // Real time of the drag's last move.
    double _lastDragTime = 0.0;
    platform::RoutineHandle _inertia;
};

} // namespace Lumivex::Controller
