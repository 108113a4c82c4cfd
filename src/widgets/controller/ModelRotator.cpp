#include "widgets/controller/ModelRotator.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Input.hpp"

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
    GetTransform().SetWorldRotation(_rotationAtStart);
}

void ModelRotator::OnDrag(platform::PointerEventData&) {
    if (platform::Input::TouchCount() > 1) {
        return;
    }
    const float axis = platform::Input::GetAxis("Mouse X");
    Rotate(platform::Vector3::Up(), -axis * speedMultiplier * DegreeFactor);
}

void ModelRotator::OnEndDrag(platform::PointerEventData&) {
    _curRotationSpeed = speedMultiplier * DegreeFactor;
    StartRoutine(Inertia());
}

platform::Routine ModelRotator::Inertia() {
    const float axis = platform::Input::GetAxis("Mouse X");
    // A decrement of 0 or less would never bring the speed down; the turn stops instead.
    if (!(_inertiaForce > 0.0f)) {
        _curRotationSpeed = 0.0f;
    }
    while (_curRotationSpeed > 0.0f) {
        _curRotationSpeed -= _inertiaForce;
        Rotate(platform::Vector3::Up(), _curRotationSpeed * axis * -DegreeFactor);
        co_await platform::EndOfFrame{};
    }
    co_await platform::NextFrame{};
}

} // namespace Lumivex::Controller
