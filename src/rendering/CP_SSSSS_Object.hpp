#pragma once
// A scattering object: while the mask camera draws it, it wears a host material carrying its
// scattering colour and mask settings, and gets its own material back once that camera has
// rendered.
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/CP_SSSSS_MaskSource.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Renderer.hpp"

#include <memory>

class CP_SSSSS_Object : public platform::Cloneable<CP_SSSSS_Object> {
public:
    CP_SSSSS_Object() = default;
    // Copies the configured fields; the host material is made anew.
    CP_SSSSS_Object(const CP_SSSSS_Object& other);

    platform::Color subsurfaceColor = platform::Color(1.0f, 0.2f, 0.1f, 0.0f);
    CP_SSSSS_MaskSource maskSource = CP_SSSSS_MaskSource::mainTexture;
    std::shared_ptr<platform::Texture> maskTex;
    platform::Ref<CP_SSSSS_Main> mainScript;
    std::shared_ptr<platform::Material> propertiesHostMat;
    std::shared_ptr<platform::Material> previousMat;
    platform::Ref<platform::Renderer> r;

    void UpdateSSS();
    void SubstituteMaterial();
    void RevertMaterial(platform::Camera& cam);

protected:
    void OnFirstFrame() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void OnWillBeDrawn(platform::Camera& camera) override;

private:
    void FindMainScript();
};
