/*
 * Holds an object's own flag and component list, and leaves the lifecycle effects of changing them
 * to the Scene.
 */
#include "platform/core/SceneObject.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name, bool isTemplate)
    : _scene(&scene), _name(std::move(name)), _isTemplate(isTemplate), _transform(*this) {}

SceneObject::~SceneObject() {
    // Components go before the children, which the transform owns.
    _components.clear();
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) {
        return;
    }
    // Stored first, so the new value is in place when the scene reacts.
    _activeSelf = active;
    _scene->ActiveChanged(*this);
}

bool SceneObject::KeptAcrossLoads() const {
    // Only the root's flag counts, so moving an object under another root can change the answer.
    const Transform* root = &_transform;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return root->Object()._keepAcrossLoads;
}

Component& SceneObject::GetComponentAt(std::size_t index) const {
    PLATFORM_ASSERT(index < _components.size(), "component index " << index << " on '" << _name
                                                                   << "' out of range (count "
                                                                   << _components.size() << ")");
    return *_components[index];
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Owner and list entry must be set before OnAttached, which may run OnCreate at once, and that
    // may look up sibling components.
    attached._object = this;
    _components.push_back(std::move(component));
    _scene->OnAttached(attached);
}

} // namespace platform
