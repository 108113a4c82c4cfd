/*
 * Walks from an object up through its parents on each query, hands every shown opacity group on
 * the way to a visitor, and folds the groups' values into one answer without caching it.
 */
#include "platform/ui/OpacityGroup.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

namespace {

template <class Visit> void ForEachGroup(const SceneObject& object, Visit&& visit) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (OpacityGroup* group : t->Object().GetComponents<OpacityGroup>()) {
            if (group->IsShown()) {
                visit(*group);
            }
        }
    }
}

} // namespace

float OpacityGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25. With no shown group on the way up, the result stays 1.
    ForEachGroup(object, [&alpha](const OpacityGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool OpacityGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const OpacityGroup& group) { allowed &= group.interactable; });
    return allowed;
}

bool OpacityGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object,
                 [&allowed](const OpacityGroup& group) { allowed &= group.blocksRaycasts; });
    return allowed;
}

} // namespace platform
