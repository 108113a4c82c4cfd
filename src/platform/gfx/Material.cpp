/*
 * Keeps a material's property values in one map keyed by the number that Shader::PropertyToID
 * gives a name, so setters, getters and HasProperty all go through that lookup. The setters end in
 * a plain assignment to the map, which replaces an earlier value of whatever type. The getters
 * look only in the material's own map, while HasProperty and GetTag also ask the shader, which may
 * be null.
 */
#include "platform/gfx/Material.hpp"

#include <atomic>

namespace platform {

namespace {

// The counter is atomic, so materials made on different threads get different ids; the first id is
// 1.
std::uint64_t NextMaterialId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader)
    : _shader(std::move(shader)), _id(NextMaterialId()) {}

// Textures in the copied map are shared pointers: both materials refer to the same textures, but a
// later Set call changes only one of them.
Material::Material(const Material& other)
    : name(other.name), hideAndDontSave(other.hideAndDontSave), _shader(other._shader),
      _id(NextMaterialId()), _values(other._values) {}

void Material::SetFloat(std::string_view property, float value) {
    _values[Shader::PropertyToID(property)] = value;
}

// Stored as a float, so GetFloat reads it back. Beyond 2^24 whole numbers can round: 16777217
// becomes 16777216.
void Material::SetInt(std::string_view property, int value) {
    SetFloat(property, static_cast<float>(value));
}

void Material::SetVector(std::string_view property, Vector4 value) {
    _values[Shader::PropertyToID(property)] = value;
}

void Material::SetColor(std::string_view property, Color value) {
    SetVector(property, Vector4(value));
}

// A null texture is stored as an entry too: HasProperty then answers true while GetTexture returns
// null.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    _values[Shader::PropertyToID(property)] = std::move(texture);
}

bool Material::HasProperty(std::string_view property) const {
    const int id = Shader::PropertyToID(property);
    return _values.contains(id) || (_shader && _shader->Defaults().contains(id));
}

std::optional<float> Material::GetFloat(std::string_view property) const {
    auto found = _values.find(Shader::PropertyToID(property));
    // A type mismatch counts as missing: a property set with SetColor holds a Vector4, so GetFloat
    // gives nullopt and converts nothing.
    if (found == _values.end() || !std::holds_alternative<float>(found->second)) {
        return std::nullopt;
    }
    return std::get<float>(found->second);
}

std::optional<Vector4> Material::GetVector(std::string_view property) const {
    auto found = _values.find(Shader::PropertyToID(property));
    if (found == _values.end() || !std::holds_alternative<Vector4>(found->second)) {
        return std::nullopt;
    }
    return std::get<Vector4>(found->second);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto found = _values.find(Shader::PropertyToID(property));
    if (found == _values.end() ||
        !std::holds_alternative<std::shared_ptr<Texture>>(found->second)) {
        return nullptr;
    }
    return std::get<std::shared_ptr<Texture>>(found->second);
}

std::string Material::GetTag(const std::string& tag, const std::string& fallback) const {
    const SubShader* main = _shader ? _shader->Main() : nullptr;
    // An empty tag value is treated like an absent one, so both give the fallback.
    const std::string value = main != nullptr ? main->Tag(tag) : std::string();
    return value.empty() ? fallback : value;
}

} // namespace platform
