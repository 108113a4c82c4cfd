/*
 * Places a graphic at the point of a path that belongs to a given progress. It keeps no clock of
 * its own: each call to SetNormalizedTime works the position out afresh from the shared points, so
 * changes the caller makes to them show on the next call.
 */
#include "widgets/animation/LinearMultipointAnimation.hpp"

#include "platform/core/SceneObject.hpp"
#include "widgets/utils/Interpolation.hpp"

namespace Quillon::Animation {

LinearMultipointAnimation::LinearMultipointAnimation(
    platform::Ref<platform::Graphic> movingElement,
    std::shared_ptr<std::vector<platform::Vector3>> points, bool local)
    : _movingElement(std::move(movingElement)), _points(std::move(points)), _local(local) {}

void LinearMultipointAnimation::SetNormalizedTime(float time) {
    platform::Graphic* element = _movingElement.Get();
    // Tested on every call, since the caller may empty the shared vector after construction.
    if (element == nullptr || _points == nullptr || _points->empty()) {
        return;
    }
    const platform::Vector3 position = Utils::Interpolation::MultiLerp(*_points, time);
    platform::Transform& transform = element->GetTransform();
    if (_local) {
        transform.SetLocalPosition(position);
    } else {
        transform.SetWorldPosition(position);
    }
}

} // namespace Quillon::Animation
