#include "widgets/controller/ModelRotator.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Input.hpp"

#include <cmath>

namespace Lumivex::Controller {

TargetPlatform ModelRotator::RunningPlatform() {
#if defined(__ANDROID__)
    return TargetPlatform::Android;
#elif defined(__APPLE__)
    return TargetPlatform::IOS;
#else
    return TargetPlatform::Desktop;
#endif
}

void ModelRotator::SetModelToRotate(platform::Transform* model) {
    _modelToRotate = model;
}

// Only stores the values: OnFirstFrame makes the choice, so a later call does not change the force
// in use.
void ModelRotator::SetInertiaForces(float pc, float android, float ios) {
    _pcInertiaForce = pc;
    _androidInertiaForce = android;
    _iosInertiaForce = ios;
}

void ModelRotator::OnFirstFrame() {
    switch (RunningPlatform()) {
    case TargetPlatform::Android:
        _inertiaForce = _androidInertiaForce;
        break;
    case TargetPlatform::IOS:
        _inertiaForce = _iosInertiaForce;
        break;
    case TargetPlatform::Desktop:
        _inertiaForce = _pcInertiaForce;
        break;
    }
    _rotationAtStart = GetTransform().WorldRotation();
    // Written as a negated comparison so that NaN is caught too, which a test for <= 0 would let
    // through.
    if (!(_inertiaForce > 0.0f)) {
        platform::Log::Error("ModelRotator on '", Object().Name(), "': inertia force ",
                             _inertiaForce, " must be > 0; releases turn no further");
    }
}

void ModelRotator::Rotate(platform::Vector3 axis, float angle) {
    if (platform::Transform* model = _modelToRotate.Get()) {
        model->Rotate(platform::Quaternion::AngleAxis(angle, axis), false);
    }
}

void ModelRotator::ResetRotation() {
    // A spin left from the last drag would turn the model away from its pose again.
    StopRoutine(_inertia);
    _curRotationSpeed = 0.0f;
    GetTransform().SetWorldRotation(_rotationAtStart);
}

void ModelRotator::OnDrag(platform::PointerEventData&) {
    if (platform::Input::TouchCount() > 1) {
        return;
    }
    StopRoutine(_inertia);
    const float axis = platform::Input::GetAxis("Mouse X");
    // At the default multiplier of 200 the factor is about 3.49, so an axis value of 0.5 turns the
    // model by about -1.75 degrees.
    const float angle = -axis * speedMultiplier * DegreeFactor;
    Rotate(platform::Vector3::Up(), angle);
    const float seconds = platform::Time::UnscaledDeltaTime();
    // A frame without movement neither lowers the speed nor renews _lastDragTime; OnEndDrag
    // notices the pause from the age of that time. The test on seconds also keeps the division
    // below defined.
    if (angle != 0.0f && seconds > 0.0f) {
        // Smoothed over the last frames, so that one uneven frame does not set the spin.
        const float measured = angle / seconds;
        // The old speed's weight falls with the frame's length: after 0.05 s it is e^-1, about
        // 0.37, so an old speed of 0 and a measured 100 give about 63.
        const float keep = std::exp(-seconds / SpeedSmoothing);
        _curRotationSpeed = measured + (_curRotationSpeed - measured) * keep;
        _lastDragTime = platform::Time::UnscaledNow();
    }
}

void ModelRotator::OnEndDrag(platform::PointerEventData&) {
    StopRoutine(_inertia);
    // Still from the last move up to the start of the release's frame: the hand may have let go
    // at any moment of that frame, so a slow frame alone is not a pause.
    const double still =
        platform::Time::UnscaledNow() - platform::Time::UnscaledDeltaTime() - _lastDragTime;
    if (still > HeldStill) {
        _curRotationSpeed = 0.0f;
    }
    _inertia = StartRoutine(Inertia());
}

platform::Routine ModelRotator::Inertia() {
    // A force of 0 or less would never bring the speed down; the turn stops instead.
    if (!(_inertiaForce > 0.0f)) {
        _curRotationSpeed = 0.0f;
    }
    while (std::abs(_curRotationSpeed) > StopSpeed) {
        co_await platform::NextFrame{};
        // The exact turn of a speed dying away over the frame's seconds.
        const float keep = std::exp(-_inertiaForce * platform::Time::UnscaledDeltaTime());
        // At speed 100, force 10 and a frame of 0.1 s, keep is about 0.37 and the turn about 6.3
        // degrees, where speed times time would give 10. The force is above 0 here, since
        // otherwise the speed was zeroed and the loop never entered.
        Rotate(platform::Vector3::Up(), _curRotationSpeed * (1.0f - keep) / _inertiaForce);
        _curRotationSpeed *= keep;
    }
    _curRotationSpeed = 0.0f;
}

} // namespace Lumivex::Controller
