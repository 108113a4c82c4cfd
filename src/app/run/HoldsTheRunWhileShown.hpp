// On a popup's root: while the popup is shown over the run's screen, the session's run is held
// for its reason, and released when it closes. A popup opened once the run has ended holds
// nothing: the evaluation comes next.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "simulation/SimuManager.hpp"

namespace platform {
class SceneObject;
} // namespace platform

class HoldsTheRunWhileShown : public platform::Cloneable<HoldsTheRunWhileShown> {
public:
    // The run's screen: the popup holds the run only while it is shown.
    platform::Ref<platform::SceneObject> run;
    SimuManager::PauseReason reason = SimuManager::PauseReason::Definition;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool _holding = false;
};

void HoldTheRunWhileShown(platform::SceneObject& popup, platform::SceneObject& run,
                          SimuManager::PauseReason reason);
