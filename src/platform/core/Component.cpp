/*
 * Connects a component to its scene: enable changes and routine calls are forwarded through the
 * owning object, and most of these calls tolerate a component not yet attached to one.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace platform {

Component::~Component() {
    // However it is freed (callbacks may add objects under a dying one), no routine may outlive
    // the component that owns it.
    if (_routineCount > 0 && _object != nullptr) {
        _object->GetScene().Routines().StopAll(*this);
    }
}

// Needs an attached component, as does GetScene; _object is not tested here.
Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

Scene& Component::GetScene() const {
    return _object->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    // Stored before the scene is told, so that EnabledChanged finds the new value; an unchanged
    // value never gets that far.
    _enabled = enabled;
    if (_object != nullptr) {
        _object->GetScene().EnabledChanged(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The null test must come first, as the other two read the object. A refused routine yields an
    // empty handle.
    if (_object == nullptr || _object->IsTemplate() || !_object->ActiveInHierarchy()) {
        Log::Error("Routine not started: ", TypeName(), " on '",
                   _object != nullptr ? _object->Name() : std::string("(no object)"),
                   "' is not on an active scene object");
        return {};
    }
    return _object->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (_object != nullptr) {
        _object->GetScene().Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (_object != nullptr) {
        _object->GetScene().Routines().StopAll(*this);
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace platform
