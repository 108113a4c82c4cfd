/*
 * Holds shaders, a registry that finds them by name, and the table that turns property names into
 * small integers. The constructor stores its defaults under those integers, and the destructor
 * tells the GPU resource listeners that the shader's id is gone. Registry and table are created on
 * first use and shared by the whole program, without a lock.
 */
#include "platform/gfx/Shader.hpp"

#include "platform/gfx/BuiltinShaders.hpp"
#include "platform/gfx/GpuResources.hpp"

#include <atomic>
#include <deque>
#include <unordered_map>

namespace platform {

namespace {

// An id is the name's index in names. A deque keeps references to its elements valid while it
// grows at the end, which PropertyName relies on.
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
        for (std::shared_ptr<Shader> shader : BuiltinShaders::All()) {
            // std::move is just a cast here; the pointer is emptied inside the assignment, after
            // Name() has supplied the key.
            shaders[shader->Name()] = std::move(shader);
        }
        return shaders;
    }();
    return registry;
}

std::uint64_t NextShaderId() {
    // Counts up from 1 and never reuses an id, so a new shader cannot be mistaken for a destroyed
    // one.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

std::string SubShader::Tag(const std::string& name) const {
    auto found = tags.find(name);
    return found == tags.end() ? std::string() : found->second;
}

Shader::Shader(std::string name, std::vector<SubShader> subShaders,
               std::map<std::string, ShaderValue> defaults)
    : _name(std::move(name)), _id(NextShaderId()), _subShaders(std::move(subShaders)) {
    for (auto& [property, value] : defaults) {
        _defaults.emplace(PropertyToID(property), std::move(value));
    }
}

Shader::~Shader() {
    GpuResources::NotifyGone(GpuResourceKind::Shader, _id);
}

const SubShader* Shader::FindSubShader(const std::string& tag, const std::string& value) const {
    // A missing tag reads as "", so an empty value matches the first sub-shader without the tag.
    for (const SubShader& sub : _subShaders) {
        if (sub.Tag(tag) == value) {
            return &sub;
        }
    }
    return nullptr;
}

int Shader::PassCount() const {
    // Counts the first sub-shader's passes, the one Main returns.
    return _subShaders.empty() ? 0 : static_cast<int>(_subShaders[0].passes.size());
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (shader) {
        // A replaced shader lives on for those still holding it.
        Registry()[shader->Name()] = std::move(shader);
    }
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& registry = Registry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Properties();
    std::string key(name);
    if (auto found = table.ids.find(key); found != table.ids.end()) {
        return found->second;
    }
    // The first name gets 0, the next 1; asking again returns the same id.
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    PropertyTable& table = Properties();
    if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) {
        return unknown;
    }
    return table.names[static_cast<std::size_t>(id)];
}

} // namespace platform
