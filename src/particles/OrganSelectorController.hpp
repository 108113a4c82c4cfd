#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class SceneObject;
}

// Picks the mobile version of the organ model on its first frame; the other is left as it is.
class OrganSelectorController : public platform::Cloneable<OrganSelectorController> {
public:
    void SetModels(platform::SceneObject* windowsOrgan, platform::SceneObject* mobileOrgan);

protected:
    void OnFirstFrame() override;

private:
    platform::Ref<platform::SceneObject> _windowsOrgan;
    platform::Ref<platform::SceneObject> _mobileOrgan;
};
