#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and its place in the
// object tree. Every scene object has exactly one; it owns the object's children, in order.
class Transform final : public Referable {
public:
    SceneObject& Object() const { return *_object; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) { _localRotation = rotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::Euler(degrees); }

    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Quaternion WorldRotation() const;
    void SetWorldRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return WorldRotation().EulerAngles(); }
    // World scale, ignoring any skew of rotated parents.
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const; // rotation only
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;

    // The object's axes in world space.
    Vector3 Forward() const { return WorldRotation() * Vector3::Forward(); }
    Vector3 Up() const { return WorldRotation() * Vector3::Up(); }
    Vector3 Right() const { return WorldRotation() * Vector3::Right(); }
    // Turns the object so that its forward axis points at worldTarget.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    // Rotates by rotation, about the object's own axes or about the world's.
    void Rotate(Quaternion rotation, bool worldSpace = false);

    Transform* Parent() const { return _parent; }
    // Moves the object under parent (nullptr: a root of its scene), last among the children.
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("Panel/Button"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const; // true for the transform itself
    Transform& Root();

private:
    friend class SceneObject;
    friend class Scene;
    explicit Transform(SceneObject& object) : _object(&object) {}

    SceneObject* _object;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
};

} // namespace platform
