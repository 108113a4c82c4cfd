#pragma once

#include "platform/core/Assert.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scene;

// An object of the scene: a name, a tag, an active flag, a transform and its components in order.
// Created, copied and destroyed only through its Scene.
class SceneObject final : public Referable {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // Its own flag.
    bool ActiveSelf() const { return _activeSelf; }
    // Its own flag and every ancestor's.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Shows or hides the object and its subtree (see the lifecycle in Scene.hpp); setting the
    // flag it already has does nothing.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    // Part of an object template: never called back, never found, only copied.
    bool IsTemplate() const { return _isTemplate; }
    bool IsBeingDestroyed() const { return _dying; }
    // Its root is kept across scene loads.
    bool KeptAcrossLoads() const;

    // Attaches a new T built from args. On a live, active object outside a scene build its
    // OnCreate (and OnShow) run inside this call; give the constructor what OnCreate needs.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived from it), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // On this object, else on the nearest ancestor that has one.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
            if (auto* found = t->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // On this object or its descendants, depth first in child order; inactive descendants are
    // skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        VisitSubtree(includeInactive, [&result](const SceneObject& object) {
            result = object.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&found](const SceneObject& object) {
            for (T* typed : object.GetComponents<T>()) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    SceneObject(Scene& scene, std::string name, bool isTemplate);
    void Attach(std::unique_ptr<Component> component);
    // Pre-order walk; the visitor returns false to stop.
    template <class Visitor> bool VisitSubtree(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !_activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (std::size_t i = 0; i < _transform.ChildCount(); ++i) {
            if (!_transform.GetChild(i).Object().VisitSubtree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _isTemplate;
    bool _dying = false;
    bool _keepAcrossLoads = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

} // namespace platform
