#pragma once
// Shaders: named programs made of sub-shaders (each with tags such as "RenderType" and one or
// more passes of GLSL), plus the registry that finds them by name and the table of property
// identifiers. Property names are the uniform names in GLSL.
#include "platform/gfx/ShaderProperty.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

struct ShaderPass {
    // GLSL without a version line (see GlProgram.hpp). Attributes: a_Position (0), a_Normal
    // (1), a_Uv (2), a_Color (3). Per draw the back end sets u_ObjectToWorld, u_WorldToView,
    // u_Projection, u_NormalMatrix, u_CameraPosition, u_LightDirection, u_LightColor,
    // u_AmbientColor, u_ScreenParams (width, height, 1/width, 1/height) and u_ZBufferParams
    // (near, far). A pass used to copy between targets gets a full-screen triangle with a_Uv
    // and its source as _MainTex.
    std::string vertexSource;
    std::string fragmentSource;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
};

struct SubShader {
    std::map<std::string, std::string> tags;
    std::vector<ShaderPass> passes;

    // The tag's value, or "" when absent.
    std::string Tag(const std::string& name) const;
};

class Shader {
public:
    Shader(std::string name, std::vector<SubShader> subShaders,
           std::map<std::string, ShaderValue> defaults = {});
    // Back ends free the programs built from it.
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return _name; }
    std::uint64_t Id() const { return _id; }
    const std::vector<SubShader>& SubShaders() const { return _subShaders; }
    // The sub-shader a material of this shader draws with.
    const SubShader* Main() const { return _subShaders.empty() ? nullptr : &_subShaders[0]; }
    // The first sub-shader whose tag has this value (replacement drawing), or nullptr.
    const SubShader* FindSubShader(const std::string& tag, const std::string& value) const;
    int PassCount() const;
    // Values of properties a material leaves unset.
    const std::map<int, ShaderValue>& Defaults() const { return _defaults; }

    // Registered under its name; a later shader of the same name replaces it.
    static void Register(std::shared_ptr<Shader> shader);
    // A registered shader (the built-ins "Standard", "Unlit", "Overlay", "Transparent" always
    // are), or nullptr.
    static std::shared_ptr<Shader> Find(std::string_view name);

    // One identifier per property name, stable for the program's life.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

private:
    std::string _name;
    std::uint64_t _id;
    std::vector<SubShader> _subShaders;
    std::map<int, ShaderValue> _defaults;
};

} // namespace platform
