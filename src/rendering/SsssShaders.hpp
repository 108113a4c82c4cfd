#pragma once
// The scattering effect's two shader programs: the effect (pass 0 directional blur weighted
// by the mask and the soft depth bias, pass 1 composite) and the mask replacement shader the
// mask camera draws with.
#include "platform/gfx/Shader.hpp"

#include <memory>

struct SsssShaders {
    // "Hidden/CP_SSSSS"
    static std::shared_ptr<platform::Shader> Effect();
    // "Hidden/CP_SSSSS_Mask": one sub-shader, for "RenderType" "Opaque".
    static std::shared_ptr<platform::Shader> MaskReplacement();
};
