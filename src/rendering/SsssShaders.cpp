#include "rendering/SsssShaders.hpp"

#include "platform/gfx/BuiltinShaders.hpp"

using namespace platform;

namespace {

// Along _BlurVec (a unit direction; x is corrected for the aspect ratio so the blur is round),
// up to _BlurStr of the screen height each side, in three taps a side weighted by a Gaussian of
// the distance (more taps cost more than they show after the four directions). A sample counts by
// its Gaussian weight, its mask coverage and how close its eye depth is to the centre's (within
// about _SoftDepthBias x 1000 scene units), so light does not bleed across silhouettes.
constexpr const char* BlurFragment = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _BlurVec;
uniform float _BlurStr;
uniform float _SoftDepthBias;
uniform vec4 u_ScreenParams;
uniform vec4 u_ZBufferParams;
layout(location = 0) out vec4 o_Color;
const int Taps = 3;
float EyeDepth(vec2 uv) {
    float d = texture(_CameraDepthTexture, uv).r * 2.0 - 1.0;
    float n = u_ZBufferParams.x;
    float f = u_ZBufferParams.y;
    return 2.0 * n * f / (f + n - d * (f - n));
}
void main() {
    vec4 center = texture(_MainTex, v_Uv);
    float centerMask = texture(_MaskTex, v_Uv).a;
    if (centerMask <= 0.0 || _BlurStr <= 0.0) {
        o_Color = center;
        return;
    }
    float centerDepth = EyeDepth(v_Uv);
    float falloff = max(_SoftDepthBias * 1000.0, 1e-4);
    vec2 stepUv = _BlurVec.xy * vec2(u_ScreenParams.y / u_ScreenParams.x, 1.0) * _BlurStr / float(Taps);
    vec4 sum = center;
    float total = 1.0;
    for (int k = -Taps; k <= Taps; ++k) {
        if (k == 0) {
            continue;
        }
        vec2 uv = v_Uv + stepUv * float(k);
        float mask = texture(_MaskTex, uv).a;
        float dz = (EyeDepth(uv) - centerDepth) / falloff;
        float r = float(k) / float(Taps);
        float w = exp(-2.0 * r * r) * mask * exp(-dz * dz);
        sum += texture(_MainTex, uv) * w;
        total += w;
    }
    o_Color = mix(center, sum / total, centerMask);
}
)";

// Keeps _PreserveOriginal of the sharp image, replaces the rest by the blurred light, adds the
// scattered light tinted by the mask's colour, in proportion to the mask and _EffectStr.
constexpr const char* CompositeFragment = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform sampler2D _MaskTex;
uniform float _EffectStr;
uniform float _PreserveOriginal;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 source = texture(_MainTex, v_Uv);
    vec4 blurred = texture(_BlurTex, v_Uv);
    vec4 mask = texture(_MaskTex, v_Uv);
    vec3 lit = mix(blurred.rgb, source.rgb, _PreserveOriginal);
    vec3 tinted = lit + mask.rgb * blurred.rgb * (1.0 - _PreserveOriginal);
    o_Color = vec4(mix(source.rgb, tinted, clamp(_EffectStr * mask.a, 0.0, 1.0)), source.a);
}
)";

// rgb: the scattering colour times the mask value; a: coverage. Objects with a black
// _SSColor (no scattering, or hidden) leave no coverage.
constexpr const char* MaskFragment = R"(
in vec2 v_Uv;
uniform vec4 _SSColor;
uniform float _MaskSource;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
layout(location = 0) out vec4 o_Color;
void main() {
    float value = 1.0;
    if (_MaskSource < 0.5) {
        value = texture(_MainTex, v_Uv).a;
    } else if (_MaskSource < 1.5) {
        value = texture(_MaskTex, v_Uv).r;
    }
    float strength = max(_SSColor.r, max(_SSColor.g, _SSColor.b));
    float coverage = strength > 0.0 ? value : 0.0;
    o_Color = vec4(_SSColor.rgb * value, coverage);
}
)";

ShaderPass ScreenPass(const char* fragment) {
    return {BuiltinShaders::BlitVertexSource(),
            fragment,
            BlendMode::Opaque,
            false,
            false,
            CullMode::Off};
}

} // namespace

std::shared_ptr<Shader> SsssShaders::Effect() {
    static const std::shared_ptr<Shader> shader = std::make_shared<Shader>(
        "Hidden/CP_SSSSS",
        std::vector<SubShader>{{{{"RenderType", "Opaque"}},
                                {ScreenPass(BlurFragment), ScreenPass(CompositeFragment)}}});
    return shader;
}

std::shared_ptr<Shader> SsssShaders::MaskReplacement() {
    static const std::shared_ptr<Shader> shader = std::make_shared<Shader>(
        "Hidden/CP_SSSSS_Mask",
        std::vector<SubShader>{{{{"RenderType", "Opaque"}},
                                {ShaderPass{BuiltinShaders::ObjectVertexSource(), MaskFragment}}}},
        std::map<std::string, ShaderValue>{{"_SSColor", Vector4(0, 0, 0, 0)}});
    return shader;
}
