/*
 * Derives world poses on demand by walking the parent chain, and reshapes the object tree by
 * moving owning pointers between sibling lists. No world value is cached, so a change to a parent
 * shows in its descendants at the next read, at the cost of a walk to the root. The world setters
 * convert into the parent's space and store local values only. Reordering and reparenting finish
 * by notifying the scene, once the lists are consistent again.
 */
#include "platform/core/Transform.hpp"

#include "platform/core/Assert.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

#include <algorithm>

namespace platform {

Vector3 Transform::WorldPosition() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) is stored as
// the local point (2, 0, 0).
void Transform::SetWorldPosition(Vector3 position) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::WorldRotation() const {
    return _parent != nullptr ? _parent->WorldRotation() * _localRotation : _localRotation;
}

void Transform::SetWorldRotation(Quaternion rotation) {
    _localRotation =
        _parent != nullptr ? Quaternion::Inverse(_parent->WorldRotation()) * rotation : rotation;
}

// Multiplies the scales component by component up the chain and leaves rotations out, which is why
// it can differ from the scale within LocalToWorldMatrix.
Vector3 Transform::LossyScale() const {
    return _parent != nullptr ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Matrix4 Transform::LocalMatrix() const {
    return Matrix4::TRS(_localPosition, _localRotation, _localScale);
}

Matrix4 Transform::LocalToWorldMatrix() const {
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const {
    return WorldRotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(WorldRotation()) * worldDirection;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 forward = worldTarget - WorldPosition();
    // A target at the object's own position gives no direction to face, so the rotation is left as
    // it was.
    if (forward.SqrMagnitude() > 0.0f) {
        SetWorldRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

// The order of the product picks the axes: a rotation multiplied on the left acts about the
// world's axes, one on the right about the object's own.
void Transform::Rotate(Quaternion rotation, bool worldSpace) {
    if (worldSpace) {
        SetWorldRotation(rotation * WorldRotation());
    } else {
        _localRotation = _localRotation * rotation;
    }
}

Transform& Transform::GetChild(std::size_t index) const {
    PLATFORM_ASSERT(index < _children.size(), "child index " << index << " of '" << _object->Name()
                                                             << "' out of range (count "
                                                             << _children.size() << ")");
    return _children[index]->GetTransform();
}

std::size_t Transform::SiblingIndex() const {
    const auto& siblings = _object->GetScene().SiblingsOf(*_object);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == _object) {
            return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = _object->GetScene().SiblingsOf(*_object);
    const std::size_t from = SiblingIndex();
    // The list contains the object itself, so it has at least one entry and the subtraction cannot
    // wrap. An index past the end means the last place.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) {
        return;
    }
    // The target index counts in the finished list, as the insertion follows the removal. Moving A
    // to 2 in [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D].
    auto moving = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
    _object->GetScene().TreeChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(_object->GetScene().SiblingsOf(*_object).size() - 1);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Asking for the current parent changes nothing: the object keeps its place among its siblings
    // instead of moving to the end.
    if (parent == _parent) {
        return;
    }
    Scene& scene = _object->GetScene();
    PLATFORM_ASSERT(parent == nullptr || &parent->Object().GetScene() == &scene,
                    "'" << _object->Name() << "' cannot move to another scene");
    // IsChildOf counts the transform itself, so this also refuses making an object its own parent.
    // A cycle would make the walks up to the root endless.
    PLATFORM_ASSERT(parent == nullptr || !parent->IsChildOf(*this),
                    "'" << _object->Name() << "' cannot become a child of its own descendant '"
                        << parent->Object().Name() << "'");
    PLATFORM_ASSERT(parent == nullptr || parent->Object().IsTemplate() == _object->IsTemplate(),
                    "'" << _object->Name() << "' cannot move between a template and the scene");
    PLATFORM_ASSERT(!_object->IsBeingDestroyed(),
                    "'" << _object->Name() << "' is being destroyed and cannot move");

    // The world pose has to be read while _parent is still the old one, since these calls compute
    // it from the current chain.
    const Vector3 position = WorldPosition();
    const Quaternion rotation = WorldRotation();
    const Vector3 scale = LossyScale();

    // The old list is fetched before _parent changes and the new one after it, because the lookup
    // depends on the object's current place. Between the two, self is the sole owner of the object
    // and keeps it alive.
    auto& oldSiblings = scene.SiblingsOf(*_object);
    const auto found =
        std::find_if(oldSiblings.begin(), oldSiblings.end(),
                     [this](const auto& sibling) { return sibling.get() == _object; });
    std::unique_ptr<SceneObject> self = std::move(*found);
    oldSiblings.erase(found);
    _parent = parent;
    scene.SiblingsOf(*_object).push_back(std::move(self));

    if (worldPositionStays) {
        SetWorldPosition(position);
        SetWorldRotation(rotation);
        // Divides the former world scale by the new parent's: 6 under a parent of 2 becomes a
        // local 3. On an axis where the parent's scale is 0 no quotient exists, so the world value
        // is stored as it is.
        const Vector3 parentScale = _parent != nullptr ? _parent->LossyScale() : Vector3::One();
        _localScale = {parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z};
    }
    scene.TreeChanged();
    scene.ActiveChanged(*_object);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->Name() == head) {
            if (slash == std::string_view::npos) {
                return &child->GetTransform();
            }
            // Siblings may share a name, so a failed search below one match goes on to the next.
            // With two children named Panel, "Panel/Button" finds the Button of the second if the
            // first has none.
            if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return *root;
}

} // namespace platform
