/*
 * Holds the GLSL sources as string constants and pairs them into passes for four ready-made
 * shaders. Vertex and fragment stages meet through the v_ variables, whose names and types must
 * agree between the two strings of a pass. The sources carry no #version line, so one has to be
 * put ahead of them before they are compiled.
 */
#include "platform/gfx/BuiltinShaders.hpp"

namespace platform {

namespace {

// The world position is computed once and serves both the lighting and the clip position. The
// normal has its own matrix because a non-uniform scale would tilt it if it went through
// u_ObjectToWorld; its length is not restored here, so a fragment stage must normalize it.
constexpr const char* ObjectVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform mat3 u_NormalMatrix;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Projection * u_WorldToView * world;
}
)";

// The full-screen triangle lies on the far plane (depth 1), behind all geometry.
constexpr const char* BlitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
out vec2 v_Uv;
void main() {
    v_Uv = a_Uv;
    gl_Position = vec4(a_Position.xy, 1.0, 1.0);
}
)";

// Blinn-Phong with one directional light and an ambient term.
constexpr const char* LitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 albedo = _Color * texture(_MainTex, v_Uv) * v_Color;
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 l = normalize(u_LightDirection);
    vec3 v = normalize(u_CameraPosition - v_WorldPosition);
    vec3 h = normalize(l + v);
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, _Glossiness)) * _Glossiness;
    vec3 rgb = albedo.rgb * (u_AmbientColor + u_LightColor * diffuse) + u_LightColor * specular * 0.4;
    o_Color = vec4(rgb, albedo.a);
}
)";

// Reads only two of the object vertex stage's four outputs, which GLSL allows. The factors
// multiply per channel, alpha included: 0.5 in _Color, 0.8 in the texture and 1 in the vertex give
// 0.4.
constexpr const char* UnlitFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = _Color * texture(_MainTex, v_Uv) * v_Color;
}
)";

// Alpha is copied along with the colour, and no tint applies.
constexpr const char* CopyFragment = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = texture(_MainTex, v_Uv);
}
)";

// 2D: positions in pixels (y down), pictures on unit 0, glyph coverage on unit 1.
constexpr const char* Vertex2D = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Mode;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Mode;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Mode = a_Mode;
    gl_Position = vec4(a_Position.x / u_ScreenSize.x * 2.0 - 1.0,
                       1.0 - a_Position.y / u_ScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// The mode arrives as an interpolated float, hence a threshold instead of an equality test; all
// vertices of a triangle must carry the same mode. For a glyph, coverage scales only alpha:
// coverage 0.25 with a colour alpha of 0.8 gives 0.2, while the colour itself stays unchanged.
constexpr const char* Fragment2D = R"(
in vec2 v_Uv;
in vec4 v_Color;
in float v_Mode;
uniform sampler2D u_Picture;
uniform sampler2D u_Atlas;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 picture = texture(u_Picture, v_Uv);
    float coverage = texture(u_Atlas, v_Uv).r;
    o_Color = (v_Mode < 0.5 ? picture : vec4(1.0, 1.0, 1.0, coverage)) * v_Color;
}
)";

// With _Glossiness at 0.5 the lit fragment stage uses the exponent mix(8, 96, 0.5) = 52 and scales
// the highlight by 0.5 * 0.4 = 0.2. White _Color leaves the texture and vertex colours as they
// are.
std::map<std::string, ShaderValue> LitDefaults() {
    return {{"_Color", Vector4(1, 1, 1, 1)}, {"_Glossiness", 0.5f}};
}

} // namespace

// This and the following getters return string literals, which live as long as the program and
// must not be freed.
const char* BuiltinShaders::ObjectVertexSource() {
    return ObjectVertex;
}
const char* BuiltinShaders::BlitVertexSource() {
    return BlitVertex;
}
const char* BuiltinShaders::CopyFragmentSource() {
    return CopyFragment;
}
const char* BuiltinShaders::Vertex2DSource() {
    return Vertex2D;
}
const char* BuiltinShaders::Fragment2DSource() {
    return Fragment2D;
}

// Each call builds new Shader objects, so a caller that compares shaders by pointer must keep the
// first result.
std::vector<std::shared_ptr<Shader>> BuiltinShaders::All() {
    ShaderPass opaque{ObjectVertex, LitFragment};
    ShaderPass unlit{ObjectVertex, UnlitFragment};
    ShaderPass blended{ObjectVertex, LitFragment, BlendMode::Alpha, true, false, CullMode::Back};
    // Keeps the opaque blend mode although its shader sits in the Transparent queue, and culls
    // nothing, so both faces of a triangle are drawn.
    ShaderPass over{ObjectVertex, UnlitFragment, BlendMode::Opaque, false, false, CullMode::Off};
    return {
        std::make_shared<Shader>(
            "Standard",
            std::vector<SubShader>{{{{"RenderType", "Opaque"}, {"Queue", "Geometry"}}, {opaque}}},
            LitDefaults()),
        std::make_shared<Shader>(
            "Unlit",
            std::vector<SubShader>{{{{"RenderType", "Opaque"}, {"Queue", "Geometry"}}, {unlit}}},
            std::map<std::string, ShaderValue>{{"_Color", Vector4(1, 1, 1, 1)}}),
        // Unlit, drawn after the opaque geometry and its effects, over it, farthest first.
        std::make_shared<Shader>(
            "Overlay",
            std::vector<SubShader>{{{{"RenderType", "Transparent"}, {"Queue", "Transparent"}}, {over}}},
            std::map<std::string, ShaderValue>{{"_Color", Vector4(1, 1, 1, 1)}}),
        std::make_shared<Shader>(
            "Transparent",
            std::vector<SubShader>{
                {{{"RenderType", "Transparent"}, {"Queue", "Transparent"}}, {blended}}},
            LitDefaults()),
    };
}

} // namespace platform
