#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <vector>

namespace platform {
class SceneObject;
}

// The time axis's graduation marks, one per simulated hour: the direct children that carry this
// object's own tag, in child order (mark 0 is hour 0). When shown it shows the marks of hours 0
// to the hours part of the session's run duration and hides the others, so it must be shown
// after the simulation view has set that duration.
class ChartGraduations : public platform::Cloneable<ChartGraduations> {
public:
    ChartGraduations() = default;
    // A template copy gathers its own marks when shown.
    ChartGraduations(const ChartGraduations& other) : Cloneable(other) {}

    void HideAllDash();
    void ShowRequiredDash();

    // The marks gathered so far, in their order.
    const std::vector<platform::Ref<platform::SceneObject>>& Marks() const { return _children; }

protected:
    void OnShow() override;

private:
    void GatherMarks();

    std::vector<platform::Ref<platform::SceneObject>> _children;
};
