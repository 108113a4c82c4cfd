#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneObject;
class Transform;
class Scene;

// Defined by the drawing library (src/platform/gfx).
class Camera;
// Defined by the UI toolkit (src/platform/ui).
struct PointerEventData;
struct BaseEventData;
struct AxisEventData;

// Base of every behaviour attached to a scene object. The lifecycle callbacks and when they run
// are written down in Engine.hpp ("Frame order") and Scene.hpp ("Lifecycle"). In short:
//   OnCreate      once, the first time the object is active in the hierarchy (after the scene
//                 builder or the template copy has set the configured fields);
//   OnShow        each time the component becomes enabled on an object active in the hierarchy;
//   OnFirstFrame  once, at the start of the first frame in which it is shown, before OnFrame;
//   OnFrame, OnLateFrame  every frame while shown;
//   OnHide        each time it stops being shown (disabled, deactivated, or before destruction);
//   OnDestroy     once, when it is destroyed at the end of a frame (only if OnCreate ran).
//
// A concrete component derives through Cloneable (Cloneable.hpp), which supplies Clone: its
// configured fields are copied when its object is copied from a template.
class Component : public Referable {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    // The component's own switch, apart from its object's active flag.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnShow has run.
    bool IsShown() const { return _shown; }
    bool IsBeingDestroyed() const { return _dying; }

    template <class T> T* GetComponent() const;

    // Runs the routine's first step at once; the frame loop resumes it after each wait. On an
    // object that is not active in the hierarchy the routine does not start (error logged).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    // Stops every routine this component started, with the routines they handed over to.
    void StopAllRoutines();

    // A new, unattached copy of this component's configured fields.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // The dynamic type's name, for messages.
    std::string TypeName() const;

    // Pointer and selection events, sent by the UI event system.
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnSelect(BaseEventData&) {}
    virtual void OnDeselect(BaseEventData&) {}
    virtual void OnSubmit(BaseEventData&) {}
    virtual void OnMove(AxisEventData&) {}

    // Drawing hooks, called by the drawing back end during the frame's draw step.
    // Before a camera renders (on the camera's components).
    virtual void OnBeforeCameraRender() {}
    // Before this object's renderers are drawn by camera.
    virtual void OnWillBeDrawn(Camera&) {}
    // While the immediate-mode debug overlay is being drawn.
    virtual void OnDebugOverlay() {}

protected:
    Component() = default;
    // Copies the configured state only: the enabled flag. Lifecycle state starts afresh.
    Component(const Component& other) : Referable(other), _enabled(other._enabled) {}

    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnHide() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class RoutineRunner;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _shown = false;
    bool _started = false;
    bool _dying = false;
    int _routineCount = 0;
};

} // namespace platform
