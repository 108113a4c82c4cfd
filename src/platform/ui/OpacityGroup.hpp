#pragma once

#include "platform/core/Cloneable.hpp"

namespace platform {

class SceneObject;

// Alpha of a whole UI subtree, and whether that subtree takes input. Nested groups
// multiply their alphas and combine their flags.
class OpacityGroup : public Cloneable<OpacityGroup> {
public:
    float alpha = 1.0f;
    // Controls below can be used (a false here makes them read as not interactable).
    bool interactable = true;
    // Graphics below can be hit by the pointer.
    bool blocksRaycasts = true;

    // Combined over the object and its ancestors (shown groups only).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

} // namespace platform
