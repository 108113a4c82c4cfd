#include "platform/gfx/GlDevice.hpp"

#include "platform/core/Log.hpp"
#include "platform/gfx/BuiltinShaders.hpp"
#include "platform/gfx/DrawList2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

struct Vertex2 {
    float x, y, u, v, r, g, b, a, mode;
};

void SetMatrix3(GLint location, const Matrix4& m) {
    const std::array<float, 9> n{m.At(0, 0), m.At(1, 0), m.At(2, 0), m.At(0, 1), m.At(1, 1),
                                 m.At(2, 1), m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    glUniformMatrix3fv(location, 1, GL_FALSE, n.data());
}

GLuint MakeWhite() {
    GLuint texture = 0;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

void BuildOrDie(GlProgram& program, const char* vertex, const char* fragment, const char* what) {
    std::string error;
    if (!program.Build(vertex, fragment, error)) {
        Log::Error("The ", what, " program of the drawing device does not build: ", error);
    }
}

} // namespace

GlDevice::GlDevice() {
    GpuResources::AddListener(this);
    BuildOrDie(_copyProgram, BuiltinShaders::BlitVertexSource(),
               BuiltinShaders::CopyFragmentSource(), "copy");
    BuildOrDie(_program2D, BuiltinShaders::Vertex2DSource(), BuiltinShaders::Fragment2DSource(),
               "2D");
    _white = MakeWhite();

    const std::array<float, 15> triangle{-1, -1, 0, 0, 0, 3, -1, 0, 2, 0, -1, 3, 0, 0, 2};
    glGenVertexArrays(1, &_screenTriangle);
    glGenBuffers(1, &_screenTriangleBuffer);
    glBindVertexArray(_screenTriangle);
    glBindBuffer(GL_ARRAY_BUFFER, _screenTriangleBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));

    glGenVertexArrays(1, &_vao2D);
    glGenBuffers(1, &_buffer2D);
    glBindVertexArray(_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer2D);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, mode)));
    glBindVertexArray(0);
    _atlas = std::make_unique<GlyphAtlas>(FontLibrary::Shared());
}

GlDevice::~GlDevice() {
    GpuResources::RemoveListener(this);
    DeleteTarget(_frame);
    for (auto& [id, target] : _renderTextures) {
        DeleteTarget(target);
    }
    for (auto& [id, target] : _temporaries) {
        DeleteTarget(target);
    }
    for (Target& target : _pool) {
        DeleteTarget(target);
    }
    for (auto& [id, picture] : _pictures) {
        glDeleteTextures(1, &picture.texture);
    }
    for (auto& [id, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(5, mesh.buffers);
    }
    glDeleteTextures(1, &_white);
    glDeleteVertexArrays(1, &_screenTriangle);
    glDeleteBuffers(1, &_screenTriangleBuffer);
    glDeleteVertexArrays(1, &_vao2D);
    glDeleteBuffers(1, &_buffer2D);
}

void GlDevice::OnGpuResourceGone(GpuResourceKind kind, std::uint64_t id) {
    switch (kind) {
    case GpuResourceKind::Texture:
        Forget(id);
        break;
    case GpuResourceKind::Mesh:
        if (auto found = _meshes.find(id); found != _meshes.end()) {
            glDeleteVertexArrays(1, &found->second.vao);
            glDeleteBuffers(5, found->second.buffers);
            _meshes.erase(found);
        }
        break;
    case GpuResourceKind::Shader:
        std::erase_if(_programs,
                      [id](const auto& entry) { return std::get<0>(entry.first) == id; });
        break;
    }
}

GpuObjectCounts GlDevice::LiveObjects() const {
    return {_meshes.size(), _pictures.size(), _programs.size(),
            _renderTextures.size() + _temporaries.size() + _pool.size()};
}

void GlDevice::Forget(std::uint64_t textureId) {
    if (auto found = _renderTextures.find(textureId); found != _renderTextures.end()) {
        DeleteTarget(found->second);
        _renderTextures.erase(found);
    }
    if (auto found = _pictures.find(textureId); found != _pictures.end()) {
        glDeleteTextures(1, &found->second.texture);
        _pictures.erase(found);
    }
}

Vector2 GlDevice::ScreenSize() const {
    return {static_cast<float>(std::max(_frame.width, 1)),
            static_cast<float>(std::max(_frame.height, 1))};
}

GlDevice::Target GlDevice::MakeTarget(int width, int height, int depthBits,
                                      RenderTextureFormat format, bool bilinear) {
    Target target;
    target.width = std::max(width, 1);
    target.height = std::max(height, 1);
    target.depthBits = depthBits;
    target.format = format;
    const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
    const GLint internal = format == RenderTextureFormat::ARGBFloat  ? GL_RGBA32F
                           : format == RenderTextureFormat::ARGBHalf ? GL_RGBA16F
                                                                     : GL_RGBA8;
    const GLenum type = format == RenderTextureFormat::ARGBFloat  ? GL_FLOAT
                        : format == RenderTextureFormat::ARGBHalf ? GL_HALF_FLOAT
                                                                  : GL_UNSIGNED_BYTE;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, target.width, target.height, 0, GL_RGBA, type,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (depthBits > 0) {
        glGenTextures(1, &target.depth);
        glBindTexture(GL_TEXTURE_2D, target.depth);
        glTexImage2D(GL_TEXTURE_2D, 0,
                     depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, target.width,
                     target.height, 0, GL_DEPTH_COMPONENT,
                     depthBits <= 16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::WarningOnce("A render target is not complete on this OpenGL implementation");
    }
    // Defined from the start: a pass drawing only part of a target may sample the rest.
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    return target;
}

void GlDevice::DeleteTarget(Target& target) {
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.color != 0) {
        glDeleteTextures(1, &target.color);
    }
    if (target.depth != 0) {
        glDeleteTextures(1, &target.depth);
    }
    target = Target{};
}

GlDevice::Target& GlDevice::TargetOf(const RenderTexture& texture) {
    auto found = _renderTextures.find(texture.Id());
    if (found == _renderTextures.end()) {
        found = _renderTextures
                    .emplace(texture.Id(), MakeTarget(texture.Width(), texture.Height(),
                                                      texture.DepthBits(), texture.Format(),
                                                      texture.filterMode == FilterMode::Bilinear))
                    .first;
    }
    return found->second;
}

GLuint GlDevice::TextureOf(const Texture& texture) {
    if (const auto* render = dynamic_cast<const RenderTexture*>(&texture)) {
        return TargetOf(*render).color;
    }
    const auto* picture = dynamic_cast<const Texture2D*>(&texture);
    if (picture == nullptr) {
        return _white;
    }
    GpuPicture& gpu = _pictures[picture->Id()];
    if (gpu.texture == 0) {
        glGenTextures(1, &gpu.texture);
    }
    if (gpu.version != picture->Version()) {
        const GLint filter = picture->filterMode == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width(), picture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture->Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.version = picture->Version();
    }
    return gpu.texture;
}

GlDevice::GpuMesh* GlDevice::MeshOf(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.Id()];
    if (gpu.version == mesh.Version()) {
        return gpu.valid ? &gpu : nullptr;
    }
    gpu.version = mesh.Version();
    const std::size_t count = mesh.vertices.size();
    gpu.valid = count > 0 && !mesh.indices.empty() && mesh.indices.size() % 3 == 0 &&
                std::all_of(mesh.indices.begin(), mesh.indices.end(),
                            [count](std::uint32_t i) { return i < count; });
    if (!gpu.valid) {
        Log::Error("Mesh '", mesh.name, "' is not drawn: its triangles name missing vertices (",
                   count, " vertices, ", mesh.indices.size(), " indices)");
        return nullptr;
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(5, gpu.buffers);
    }
    glBindVertexArray(gpu.vao);
    auto upload = [](GLuint buffer, GLuint location, GLint components, const void* data,
                     std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    upload(gpu.buffers[0], 0, 3, mesh.vertices.data(), count * sizeof(Vector3));
    gpu.hasNormals = mesh.normals.size() == count;
    gpu.hasUv = mesh.uv.size() == count;
    gpu.hasColors = mesh.colors.size() == count;
    if (gpu.hasNormals) {
        upload(gpu.buffers[1], 1, 3, mesh.normals.data(), count * sizeof(Vector3));
    } else {
        glDisableVertexAttribArray(1);
    }
    if (gpu.hasUv) {
        upload(gpu.buffers[2], 2, 2, mesh.uv.data(), count * sizeof(Vector2));
    } else {
        glDisableVertexAttribArray(2);
    }
    if (gpu.hasColors) {
        upload(gpu.buffers[3], 3, 4, mesh.colors.data(), count * sizeof(Color));
    } else {
        glDisableVertexAttribArray(3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    return &gpu;
}

GlDevice::Program* GlDevice::ProgramOf(const Shader& shader, const SubShader& sub, int pass) {
    if (pass < 0 || static_cast<std::size_t>(pass) >= sub.passes.size()) {
        Log::WarningOnce("Shader '" + shader.Name() + "' has no pass " + std::to_string(pass));
        return nullptr;
    }
    const auto key = std::make_tuple(shader.Id(), &sub, pass);
    auto found = _programs.find(key);
    if (found == _programs.end()) {
        Program program;
        const ShaderPass& source = sub.passes[static_cast<std::size_t>(pass)];
        std::string error;
        if (!program.program.Build(source.vertexSource, source.fragmentSource, error)) {
            Log::Error("Shader '", shader.Name(), "' pass ", pass, " does not build: ", error);
            program.failed = true;
        } else {
            Introspect(program);
        }
        found = _programs.emplace(key, std::move(program)).first;
    }
    return found->second.failed ? nullptr : &found->second;
}

void GlDevice::Introspect(Program& program) {
    GLint count = 0;
    glGetProgramiv(program.program.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.program.Id(), static_cast<GLuint>(i), sizeof(name), &length,
                           &size, &type, name);
        std::string uniform(name, static_cast<std::size_t>(length));
        const GLint location = glGetUniformLocation(program.program.Id(), uniform.c_str());
        if (location < 0) {
            continue;
        }
        const int id = uniform.rfind("u_", 0) == 0 ? -1 : Shader::PropertyToID(uniform);
        program.uniforms.push_back({uniform, location, type, id});
    }
}

bool GlDevice::IsSupported(const Shader& shader) {
    bool supported = shader.PassCount() > 0;
    for (const SubShader& sub : shader.SubShaders()) {
        for (std::size_t pass = 0; pass < sub.passes.size(); ++pass) {
            supported = ProgramOf(shader, sub, static_cast<int>(pass)) != nullptr && supported;
        }
    }
    return supported;
}

void GlDevice::BindValues(Program& program, const Material* material, const Shader* shader,
                          const EngineValues& values, GLuint mainTexOverride,
                          const Target& drawTarget) {
    glUseProgram(program.program.Id());
    const int mainTexId = Shader::PropertyToID("_MainTex");
    GLint unit = 0;
    for (const UniformInfo& u : program.uniforms) {
        if (u.nameId < 0) {
            const std::string& n = u.name;
            if (n == "u_ObjectToWorld") {
                glUniformMatrix4fv(u.location, 1, GL_FALSE, values.objectToWorld.Data());
            } else if (n == "u_WorldToView") {
                glUniformMatrix4fv(u.location, 1, GL_FALSE, values.worldToView.Data());
            } else if (n == "u_Projection") {
                glUniformMatrix4fv(u.location, 1, GL_FALSE, values.projection.Data());
            } else if (n == "u_NormalMatrix") {
                SetMatrix3(u.location, values.objectToWorld.Inverse().Transposed());
            } else if (n == "u_CameraPosition") {
                glUniform3f(u.location, values.cameraPosition.x, values.cameraPosition.y,
                            values.cameraPosition.z);
            } else if (n == "u_LightDirection") {
                const Vector3 l = values.light.towardLight;
                glUniform3f(u.location, l.x, l.y, l.z);
            } else if (n == "u_LightColor") {
                const Color c = values.light.color;
                glUniform3f(u.location, c.r, c.g, c.b);
            } else if (n == "u_AmbientColor") {
                const Color c = values.light.ambient;
                glUniform3f(u.location, c.r, c.g, c.b);
            } else if (n == "u_ScreenParams") {
                glUniform4f(u.location, values.targetWidth, values.targetHeight,
                            1.0f / values.targetWidth, 1.0f / values.targetHeight);
            } else if (n == "u_ZBufferParams") {
                glUniform4f(u.location, values.nearPlane, values.farPlane, 0, 0);
            }
            continue;
        }
        // Material, then globals, then the shader's defaults.
        std::variant<std::monostate, float, Vector4, GLuint> value;
        auto take = [this, &value](const ShaderValue& v) {
            if (const auto* f = std::get_if<float>(&v)) {
                value = *f;
            } else if (const auto* vec = std::get_if<Vector4>(&v)) {
                value = *vec;
            } else {
                const auto& texture = std::get<std::shared_ptr<Texture>>(v);
                value = texture ? TextureOf(*texture) : _white;
            }
        };
        const ShaderValue* own = nullptr;
        if (material != nullptr) {
            if (auto found = material->Values().find(u.nameId); found != material->Values().end()) {
                own = &found->second;
            }
        }
        const ShaderValue* fallback = nullptr;
        if (shader != nullptr) {
            if (auto found = shader->Defaults().find(u.nameId); found != shader->Defaults().end()) {
                fallback = &found->second;
            }
        }
        if (u.nameId == mainTexId && mainTexOverride != 0) {
            value = mainTexOverride;
        } else if (own != nullptr) {
            take(*own);
        } else if (auto global = _globals.find(u.nameId); global != _globals.end()) {
            std::visit([&value](auto v) { value = v; }, global->second);
        } else if (fallback != nullptr) {
            take(*fallback);
        }
        if (u.type == GL_SAMPLER_2D) {
            GLuint texture =
                std::holds_alternative<GLuint>(value) ? std::get<GLuint>(value) : _white;
            // Never sample what is being drawn into.
            if (texture == 0 || texture == drawTarget.color ||
                (drawTarget.depth != 0 && texture == drawTarget.depth)) {
                texture = _white;
            }
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, texture);
            glUniform1i(u.location, unit);
            ++unit;
            continue;
        }
        Vector4 v;
        if (const auto* f = std::get_if<float>(&value)) {
            v = {*f, *f, *f, *f};
        } else if (const auto* vec = std::get_if<Vector4>(&value)) {
            v = *vec;
        }
        switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, v.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(u.location, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(u.location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
            break;
        case GL_INT:
            glUniform1i(u.location, static_cast<GLint>(v.x));
            break;
        default:
            break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::ApplyPassState(const ShaderPass& pass) {
    if (pass.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
    if (pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    switch (pass.blend) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    }
}

void GlDevice::DrawMesh(const MeshDraw& draw, EngineValues values, const Target& target) {
    GpuMesh* mesh = MeshOf(*draw.mesh);
    Program* program = ProgramOf(*draw.shader, *draw.subShader, 0);
    if (mesh == nullptr || program == nullptr) {
        return;
    }
    values.objectToWorld = draw.objectToWorld;
    ApplyPassState(draw.subShader->passes[0]);
    BindValues(*program, draw.material.get(), draw.shader.get(), values, 0, target);
    glBindVertexArray(mesh->vao);
    // Constant attributes are context state, not array state: set them per draw.
    if (!mesh->hasNormals) {
        glVertexAttrib3f(1, 0, 0, -1);
    }
    if (!mesh->hasUv) {
        glVertexAttrib2f(2, 0, 0);
    }
    if (!mesh->hasColors) {
        glVertexAttrib4f(3, 1, 1, 1, 1);
    }
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

GlDevice::Target* GlDevice::Resolve(const RenderTargetIdentifier& id, Target& cameraTarget) {
    switch (id.kind) {
    case RenderTargetIdentifier::Kind::CameraTarget:
        return &cameraTarget;
    case RenderTargetIdentifier::Kind::Temporary: {
        auto found = _temporaries.find(id.nameId);
        if (found == _temporaries.end()) {
            Log::WarningOnce("Temporary target '" + Shader::PropertyName(id.nameId) +
                             "' is used before it is acquired");
            return nullptr;
        }
        return &found->second;
    }
    case RenderTargetIdentifier::Kind::Texture:
        if (const auto* render = dynamic_cast<const RenderTexture*>(id.texture.get())) {
            return &TargetOf(*render);
        }
        return nullptr;
    }
    return nullptr;
}

void GlDevice::Blit(GLuint source, const Target& destination, const Material* material, int pass,
                    const EngineValues& values) {
    if (source == destination.color) {
        Log::WarningOnce("A copy reads and writes the same target; it is skipped");
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    glViewport(0, 0, destination.width, destination.height);
    if (_scissor) {
        // Scissor boxes count rows from the bottom.
        const auto x = static_cast<GLint>(std::floor(_scissor->x));
        const auto y = static_cast<GLint>(std::floor(_scissor->y));
        const auto w = static_cast<GLsizei>(std::ceil(_scissor->x + _scissor->width)) - x;
        const auto h = static_cast<GLsizei>(std::ceil(_scissor->y + _scissor->height)) - y;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, destination.height - y - h, std::max(w, 0), std::max(h, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    EngineValues screen = values;
    screen.targetWidth = static_cast<float>(destination.width);
    screen.targetHeight = static_cast<float>(destination.height);
    if (material != nullptr && material->GetShader() && material->GetShader()->Main()) {
        const Shader& shader = *material->GetShader();
        Program* program = ProgramOf(shader, *shader.Main(), pass);
        if (program == nullptr) {
            return;
        }
        const ShaderPass& state = shader.Main()->passes[static_cast<std::size_t>(pass)];
        ApplyPassState(state);
        BindValues(*program, material, &shader, screen, source, destination);
    } else {
        glUseProgram(_copyProgram.Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(_copyProgram.Uniform("_MainTex"), 0);
    }
    glBindVertexArray(_screenTriangle);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GlDevice::RunCommands(const CommandBuffer& buffer, const CameraFrame& frame,
                           Target& cameraTarget, const EngineValues& values) {
    for (const Command& command : buffer.Commands()) {
        if (const auto* f = std::get_if<commands::SetGlobalFloat>(&command)) {
            _globals[f->nameId] = f->value;
        } else if (const auto* v = std::get_if<commands::SetGlobalVector>(&command)) {
            _globals[v->nameId] = v->value;
        } else if (const auto* t = std::get_if<commands::SetGlobalTexture>(&command)) {
            if (t->value.kind == RenderTargetIdentifier::Kind::Texture && t->value.texture &&
                !dynamic_cast<const RenderTexture*>(t->value.texture.get())) {
                _globals[t->nameId] = TextureOf(*t->value.texture);
            } else if (Target* target = Resolve(t->value, cameraTarget)) {
                _globals[t->nameId] = target->color;
            }
        } else if (const auto* get = std::get_if<commands::GetTemporary>(&command)) {
            const int width = get->width == CameraPixelSize ? frame.pixelWidth : get->width;
            const int height = get->height == CameraPixelSize ? frame.pixelHeight : get->height;
            const int depth = get->depthBits <= 0 ? 0 : get->depthBits <= 16 ? 16 : 24;
            if (auto held = _temporaries.find(get->nameId); held != _temporaries.end()) {
                _pool.push_back(held->second);
                _temporaries.erase(held);
            }
            auto reusable = std::find_if(_pool.begin(), _pool.end(), [&](const Target& t) {
                return t.width == width && t.height == height && t.depthBits == depth &&
                       t.format == get->format;
            });
            if (reusable != _pool.end()) {
                _temporaries[get->nameId] = *reusable;
                _pool.erase(reusable);
            } else {
                _temporaries[get->nameId] = MakeTarget(width, height, depth, get->format,
                                                       get->filter == FilterMode::Bilinear);
            }
        } else if (const auto* scissor = std::get_if<commands::SetScissor>(&command)) {
            _scissor = scissor->enabled ? std::optional<ScreenRect>(scissor->rect) : std::nullopt;
        } else if (const auto* release = std::get_if<commands::ReleaseTemporary>(&command)) {
            if (auto held = _temporaries.find(release->nameId); held != _temporaries.end()) {
                _pool.push_back(held->second);
                _temporaries.erase(held);
            }
        } else if (const auto* blit = std::get_if<commands::Blit>(&command)) {
            GLuint source = 0;
            if (blit->source.kind == RenderTargetIdentifier::Kind::Texture &&
                blit->source.texture &&
                !dynamic_cast<const RenderTexture*>(blit->source.texture.get())) {
                source = TextureOf(*blit->source.texture);
            } else if (Target* target = Resolve(blit->source, cameraTarget)) {
                source = target->color;
            }
            Target* destination = Resolve(blit->destination, cameraTarget);
            if (source != 0 && destination != nullptr) {
                Blit(source, *destination, blit->material.get(), blit->pass, values);
            }
        }
    }
    // A list's scissor ends with it.
    _scissor.reset();
    glDisable(GL_SCISSOR_TEST);
    // Unused pooled targets do not outlive the frame's needs.
    if (_pool.size() > 8) {
        for (std::size_t i = 0; i + 8 < _pool.size(); ++i) {
            DeleteTarget(_pool[i]);
        }
        _pool.erase(_pool.begin(), _pool.end() - 8);
    }
}

void GlDevice::RenderCamera(const CameraFrame& frame) {
    Target& target =
        frame.settings.targetTexture ? TargetOf(*frame.settings.targetTexture) : _frame;
    if (target.framebuffer == 0) {
        return;
    }
    EngineValues values;
    values.worldToView = frame.worldToView;
    values.projection = frame.projection;
    values.cameraPosition = frame.position;
    values.light = frame.light;
    values.targetWidth = static_cast<float>(target.width);
    values.targetHeight = static_cast<float>(target.height);
    values.nearPlane = frame.settings.nearClipPlane;
    values.farPlane = frame.settings.farClipPlane;

    auto bindTarget = [&target] {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
    };
    bindTarget();
    glDepthMask(GL_TRUE);
    const Color bg = frame.settings.backgroundColor;
    switch (frame.settings.clearFlags) {
    case CameraClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glFrontFace(GL_CW);
    if (target.depth != 0) {
        _globals[Shader::PropertyToID("_CameraDepthTexture")] = target.depth;
    }
    auto runAt = [&](CameraEvent event) {
        for (const auto& [at, buffer] : frame.commandBuffers) {
            if (at == event && buffer) {
                RunCommands(*buffer, frame, target, values);
                bindTarget();
            }
        }
    };
    runAt(CameraEvent::BeforeForwardOpaque);
    for (const MeshDraw& draw : frame.opaque) {
        DrawMesh(draw, values, target);
    }
    for (CameraEvent event :
         {CameraEvent::AfterForwardOpaque, CameraEvent::BeforeImageEffectsOpaque,
          CameraEvent::AfterImageEffectsOpaque, CameraEvent::BeforeForwardAlpha}) {
        runAt(event);
    }
    for (const MeshDraw& draw : frame.transparent) {
        DrawMesh(draw, values, target);
    }
    for (CameraEvent event : {CameraEvent::AfterForwardAlpha, CameraEvent::BeforeImageEffects,
                              CameraEvent::AfterEverything}) {
        runAt(event);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlDevice::Draw2D(const DrawList2D& list) {
    if (_frame.framebuffer == 0 || list.Items().empty()) {
        return;
    }
    BindFrameTarget();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program2D.Id());
    glUniform2f(_program2D.Uniform("u_ScreenSize"), static_cast<float>(_frame.width),
                static_cast<float>(_frame.height));
    glUniform1i(_program2D.Uniform("u_Picture"), 0);
    glUniform1i(_program2D.Uniform("u_Atlas"), 1);
    glBindVertexArray(_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer2D);

    // Glyphs are placed first: the atlas texture must hold them all before any draw.
    std::vector<const GlyphAtlas::Entry*> glyphs;
    auto placeGlyphs = [&] {
        glyphs.clear();
        for (const DrawItem2D& item : list.Items()) {
            if (const auto* g = std::get_if<draw2d::Glyph>(&item)) {
                glyphs.push_back(&_atlas->Get(g->face, g->pixelSize, g->glyph));
            }
        }
    };
    placeGlyphs();
    if (_atlas->Overflowed()) {
        // Sizes seen earlier (a window resized many times) filled it: start again with this
        // frame's glyphs only.
        _atlas->Clear();
        placeGlyphs();
        if (_atlas->Overflowed()) {
            Log::WarningOnce("This frame has more glyphs than the atlas holds: some are not drawn");
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _atlas->Texture());

    std::vector<Vertex2> vertices;
    GLuint picture = _white;
    auto flush = [&] {
        if (vertices.empty()) {
            return;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        vertices.clear();
    };
    auto quad = [&vertices](float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                            float v1, Color c, float mode) {
        const Vertex2 a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, mode};
        const Vertex2 b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, mode};
        const Vertex2 d{x0, y1, u0, v1, c.r, c.g, c.b, c.a, mode};
        const Vertex2 e{x1, y1, u1, v1, c.r, c.g, c.b, c.a, mode};
        vertices.insert(vertices.end(), {a, b, d, d, b, e});
    };
    std::size_t glyphIndex = 0;
    for (const DrawItem2D& item : list.Items()) {
        if (const auto* q = std::get_if<draw2d::Quad>(&item)) {
            const GLuint texture = q->picture ? TextureOf(*q->picture) : _white;
            if (texture != picture) {
                flush();
                picture = texture;
            }
            quad(q->rect.x, q->rect.y, q->rect.x + q->rect.width, q->rect.y + q->rect.height,
                 q->uv.x, q->uv.y, q->uv.x + q->uv.width, q->uv.y + q->uv.height, q->color, 0);
        } else if (const auto* g = std::get_if<draw2d::Glyph>(&item)) {
            const GlyphAtlas::Entry& entry = *glyphs[glyphIndex++];
            if (entry.width == 0) {
                continue;
            }
            // Whole pixels keep glyphs sharp.
            const float x = std::floor(g->penX + 0.5f) + static_cast<float>(entry.bearingX);
            const float y = std::floor(g->baseline + 0.5f) - static_cast<float>(entry.bearingY);
            quad(x, y, x + static_cast<float>(entry.width), y + static_cast<float>(entry.height),
                 entry.u0, entry.v0, entry.u1, entry.v1, g->color, 1);
        } else if (const auto* clip = std::get_if<draw2d::Clip>(&item)) {
            flush();
            if (clip->clipped) {
                // Scissor boxes count rows from the bottom.
                const auto x = static_cast<GLint>(std::floor(clip->rect.x));
                const auto y = static_cast<GLint>(std::floor(clip->rect.y));
                const auto w = static_cast<GLsizei>(std::ceil(clip->rect.width));
                const auto h = static_cast<GLsizei>(std::ceil(clip->rect.height));
                glEnable(GL_SCISSOR_TEST);
                glScissor(x, _frame.height - y - h, std::max(w, 0), std::max(h, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        } else if (const auto* t = std::get_if<draw2d::Triangles>(&item)) {
            for (std::size_t i = 0; i < t->positions.size(); ++i) {
                const Color c = t->colors[i];
                vertices.push_back(
                    {t->positions[i].x, t->positions[i].y, 0, 0, c.r, c.g, c.b, c.a, 0});
            }
        }
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
}

void GlDevice::BeginFrame(int width, int height) {
    Resize(width, height);
    BeginDrawing();
}

bool GlDevice::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_frame.width == width && _frame.height == height) {
        return false;
    }
    DeleteTarget(_frame);
    _frame = MakeTarget(width, height, 24, RenderTextureFormat::ARGB32, true);
    return true;
}

void GlDevice::BeginDrawing() {
    BindFrameTarget();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::BindFrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, _frame.framebuffer);
    glViewport(0, 0, _frame.width, _frame.height);
}

void GlDevice::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _frame.width, _frame.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage GlDevice::ReadFrame() {
    RgbaImage image;
    image.width = _frame.width;
    image.height = _frame.height;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> upsideDown(row * static_cast<std::size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    image.pixels.resize(upsideDown.size());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                    upsideDown.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

} // namespace platform
