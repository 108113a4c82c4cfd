#pragma once
// A shader with property values. Unset properties read the shader's defaults, then the
// global values, then zero (a white picture for textures).
#include "platform/core/Color.hpp"
#include "platform/gfx/Shader.hpp"
#include "platform/gfx/Texture.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader and values, and an identity of its own.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;
    // Made by code for its own use: never part of saved scene data.
    bool hideAndDontSave = false;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }
    std::uint64_t Id() const { return _id; }

    void SetFloat(std::string_view property, float value);
    void SetInt(std::string_view property, int value);
    void SetVector(std::string_view property, Vector4 value);
    void SetColor(std::string_view property, Color value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    bool HasProperty(std::string_view property) const;

    // Values this material holds itself (shader defaults not included).
    std::optional<float> GetFloat(std::string_view property) const;
    std::optional<Vector4> GetVector(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    const std::map<int, ShaderValue>& Values() const { return _values; }

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }

    // A tag of the shader's main sub-shader, or fallback when absent.
    std::string GetTag(const std::string& tag, const std::string& fallback = "") const;
    int PassCount() const { return _shader ? _shader->PassCount() : 0; }

private:
    std::shared_ptr<Shader> _shader;
    std::uint64_t _id;
    std::map<int, ShaderValue> _values;
};

} // namespace platform
