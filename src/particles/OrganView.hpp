#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Renderer;
}

// The organ meshes of the anatomical model that a screen control shows or hides together.
class OrganView : public platform::Cloneable<OrganView> {
public:
    void SetRenderers(platform::Renderer* circulation, platform::Renderer* leftKidney,
                      platform::Renderer* rightKidney, platform::Renderer* urinarySystem,
                      platform::Renderer* digestiveSystem);

    // Absent renderers are skipped.
    void ShowOrHideOrgan(bool show);

private:
    platform::Ref<platform::Renderer> _circuMeshRenderer;
    platform::Ref<platform::Renderer> _leftKidneyRenderer;
    platform::Ref<platform::Renderer> _rightKidneyRenderer;
    platform::Ref<platform::Renderer> _urinarySystemRenderer;
    platform::Ref<platform::Renderer> _digestiveSystemRenderer;
};
