// The drawing device's lifetime, its caches of GPU objects and the frame target.
//   Lifetime        the built-in programs and buffers, the resource listener
//   Render targets  MakeTarget, DeleteTarget, TargetOf
//   Pictures        TextureOf (uploads a picture again when it changed)
//   Meshes          MeshOf (checks the triangles before upload)
//   Programs        ProgramOf, Introspect, IsSupported
//   Frame target    BeginFrame, Resize, BeginDrawing, Present, ReadFrame
//   Pass timing     TimePasses, StartPass, EndPass
// Pass state and the command lists are in GlDevicePasses.cpp, 2D drawing in GlDevice2D.cpp.
#include "platform/gfx/GlDevice.hpp"

#include "platform/core/Log.hpp"
#include "platform/gfx/BuiltinShaders.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// A single opaque white pixel, which leaves a colour multiplied by it unchanged. The filters are
// set because the default minifying filter wants mipmaps, and without them the texture would be
// incomplete. It is left bound on return.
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

// A failed build is logged and control returns to the constructor, which carries on.
void BuildOrDie(GlProgram& program, const char* vertex, const char* fragment, const char* what) {
    std::string error;
    if (!program.Build(vertex, fragment, error)) {
        Log::Error("The ", what, " program of the drawing device does not build: ", error);
    }
}

} // namespace

// Needs a current OpenGL context, as do the destructor and the resource callbacks, since they all
// call OpenGL directly.
GlDevice::GlDevice() {
    GpuResources::AddListener(this);
    BuildOrDie(_copyProgram, BuiltinShaders::BlitVertexSource(),
               BuiltinShaders::CopyFragmentSource(), "copy");
    BuildOrDie(_program2D, BuiltinShaders::Vertex2DSource(), BuiltinShaders::Fragment2DSource(),
               "2D");
    _white = MakeWhite();
    // glGetString may return null, and a std::string must not be built from that.
    if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string name = renderer;
        for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"}) {
            _software = _software || name.find(software) != std::string::npos;
        }
    }
    // The barrier makes what was just drawn into a texture visible to later reads of it. The NV
    // extension has its own entry point, hence two wrappers; with neither, nothing is assigned
    // here.
    if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_texture_barrier")) {
        _textureBarrier = [] { glTextureBarrier(); };
    } else if (epoxy_has_gl_extension("GL_NV_texture_barrier")) {
        _textureBarrier = [] { glTextureBarrierNV(); };
    }

    // Three vertices of x, y, z, u, v. The corners (-1, -1), (3, -1) and (-1, 3) cover the whole
    // clip square with one triangle, so no diagonal edge crosses the picture. At x = 1, halfway
    // from -1 to 3, u is halfway from 0 to 2, so the visible part spans exactly 0 to 1.
    const std::array<float, 15> triangle{-1, -1, 0, 0, 0, 3, -1, 0, 2, 0, -1, 3, 0, 0, 2};
    glGenVertexArrays(1, &_screenTriangle);
    glGenBuffers(1, &_screenTriangleBuffer);
    glBindVertexArray(_screenTriangle);
    glBindBuffer(GL_ARRAY_BUFFER, _screenTriangleBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    // Locations 0 and 2 hold position and texture coordinates, as in MeshOf. The stride is 20
    // bytes, with the coordinates starting at byte 12.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    Create2D();
}

GlDevice::~GlDevice() {
    // Unregistered first, so that no notice about a resource reaches the caches while they are
    // being emptied.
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
        // A mesh that never passed MeshOf's checks still has zero names here, which OpenGL ignores
        // when deleting.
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
        // One shader can own several programs, one per sub-shader and pass, so all entries with
        // its id go. Their keys also hold a SubShader address, which must not outlive the shader.
        std::erase_if(_programs,
                      [id](const auto& entry) { return std::get<0>(entry.first) == id; });
        break;
    }
}

// Counts cache entries, so a mesh that was refused or a program that failed to build is included.
// The frame target, the white pixel and the built-in programs are not.
GpuObjectCounts GlDevice::LiveObjects() const {
    return {_meshes.size(), _pictures.size(), _programs.size(),
            _renderTextures.size() + _temporaries.size() + _pool.size()};
}

// The id alone does not tell a render texture from a picture, so both caches are searched. A
// texture that was never drawn is in neither, and nothing happens.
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

// At least 1 by 1, so that a caller can divide by it even while the frame has no size.
Vector2 GlDevice::ScreenSize() const {
    return {static_cast<float>(std::max(_frame.width, 1)),
            static_cast<float>(std::max(_frame.height, 1))};
}

// The caller owns the result and gives it back through DeleteTarget. On return the new framebuffer
// is still bound, and the viewport, scissor test, depth mask and clear colour have changed, so a
// pass must set its own state afterwards.
GlDevice::Target GlDevice::MakeTarget(int width, int height, int depthBits,
                                      RenderTextureFormat format, bool bilinear) {
    // Resolved before it is stored, so target.format names the format really used.
    if (format == RenderTextureFormat::Default) {
        format = RenderTextureFormat::ARGB32;
    }
    Target target;
    // An attachment of zero width or height would make the framebuffer incomplete.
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
        AttachDepth(target, depthBits);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::WarningOnce("A render target is not complete on this OpenGL implementation");
    }
    // Defined from the start: a pass drawing only part of a target may sample the rest.
    glViewport(0, 0, target.width, target.height);
    // glClear obeys the scissor test and the depth mask, so what an earlier pass left set could
    // keep part of the target undefined.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    return target;
}

void GlDevice::AttachDepth(Target& target, int depthBits) {
    target.depthBits = depthBits;
    glGenTextures(1, &target.depth);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                 target.width, target.height, 0, GL_DEPTH_COMPONENT,
                 depthBits <= 16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
}

// Releases a target and the framebuffers that pair its colour or depth with another texture. Those
// entries are keyed by texture name, and OpenGL may hand out a deleted name again, so one left
// behind could be found for an unrelated texture. The zero checks keep a target without depth from
// matching other pairs that have none.
void GlDevice::DeleteTarget(Target& target) {
    std::erase_if(_withCameraDepth, [&target](const auto& entry) {
        const bool gone = (target.color != 0 && entry.first.first == target.color) ||
                          (target.depth != 0 && entry.first.second == target.depth);
        if (gone) {
            glDeleteFramebuffers(1, &entry.second);
        }
        return gone;
    });
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.color != 0) {
        glDeleteTextures(1, &target.color);
    }
    if (target.depth != 0) {
        glDeleteTextures(1, &target.depth);
    }
    // Back to zero names, so deleting the same target twice does nothing the second time.
    target = Target{};
}

// Makes the target on first use; size, depth, format and filter are read only then. Making one
// binds its framebuffer, so ask for a target before binding the one to draw into.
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

// Render textures give their target's colour, pictures are uploaded as needed, and any other kind
// of texture gets the white pixel. The returned name stays owned by the device.
GLuint GlDevice::TextureOf(const Texture& texture) {
    if (const auto* render = dynamic_cast<const RenderTexture*>(&texture)) {
        return TargetOf(*render).color;
    }
    const auto* picture = dynamic_cast<const Texture2D*>(&texture);
    if (picture == nullptr) {
        return _white;
    }
    // Adds an empty entry for a picture seen for the first time; its texture name of 0 leads to
    // the creation below.
    GpuPicture& gpu = _pictures[picture->Id()];
    if (gpu.texture == 0) {
        glGenTextures(1, &gpu.texture);
    }
    if (gpu.version != picture->Version()) {
        // Asked for in the middle of a draw's set-up (a picture first seen while the 2D list
        // has the glyph atlas bound): the texture unit keeps what it held.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        const GLint filter = picture->filterMode == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        // The storage is specified anew each time, so a changed picture may also have another
        // size. Four bytes a pixel keep each row a multiple of 4, which fits OpenGL's default
        // unpack alignment at any width.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width(), picture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture->Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.version = picture->Version();
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    return gpu.texture;
}

// Returns the mesh's buffers, uploaded again when its version changed, or null when it cannot be
// drawn. Attribute locations are fixed: 0 position, 1 normal, 2 texture coordinates, 3 colour. No
// vertex array is bound after an upload.
GlDevice::GpuMesh* GlDevice::MeshOf(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.Id()];
    if (gpu.version == mesh.Version()) {
        return gpu.valid ? &gpu : nullptr;
    }
    // Recorded before the check, so a bad mesh is tested and logged once per version and then
    // quietly gives null.
    gpu.version = mesh.Version();
    const std::size_t count = mesh.vertices.size();
    // An index past the end would make the GPU read outside the vertex buffers. With 4 vertices,
    // the indices 0 1 2 2 3 4 are refused because 4 is not below 4; five indices are refused for
    // not forming whole triangles.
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
    // glVertexAttribPointer ties the location to the buffer bound at that moment, so each buffer
    // is bound just before. Stride 0 means tightly packed values.
    auto upload = [](GLuint buffer, GLuint location, GLint components, const void* data,
                     std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    upload(gpu.buffers[0], 0, 3, mesh.vertices.data(), count * sizeof(Vector3));
    // An optional array counts only with exactly one entry per vertex; otherwise it is left out as
    // if empty.
    gpu.hasNormals = mesh.normals.size() == count;
    gpu.hasUv = mesh.uv.size() == count;
    gpu.hasColors = mesh.colors.size() == count;
    if (gpu.hasNormals) {
        upload(gpu.buffers[1], 1, 3, mesh.normals.data(), count * sizeof(Vector3));
    } else {
        // An earlier version of the mesh may have enabled this location; left on, it would read
        // the old buffer. When disabled, the shader gets the attribute's constant value instead.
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
    // The vertex array remembers the index buffer, so this must happen while it is bound, and it
    // is unbound before other code binds an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    return &gpu;
}

// Builds a pass's program on first use and keeps it. A failure is kept as well, so the error is
// logged once and later calls return null without compiling again.
GlDevice::Program* GlDevice::ProgramOf(const Shader& shader, const SubShader& sub, int pass) {
    if (pass < 0 || static_cast<std::size_t>(pass) >= sub.passes.size()) {
        Log::WarningOnce("Shader '" + shader.Name() + "' has no pass " + std::to_string(pass));
        return nullptr;
    }
    // The sub-shader's address tells apart equal pass numbers of one shader, so sub-shaders must
    // stay where they are while their programs are cached.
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

// Lists the uniforms the linked program really uses, so that setting them later needs no lookup by
// name.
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
        // Members of uniform blocks and built-in uniforms are active but have no location to set.
        if (location < 0) {
            continue;
        }
        // Names starting with u_ get -1 in place of a property id: u_Time gives -1, while _Color
        // gets an id.
        const int id = uniform.rfind("u_", 0) == 0 ? -1 : Shader::PropertyToID(uniform);
        program.uniforms.push_back({uniform, location, type, id});
    }
}

bool GlDevice::IsSupported(const Shader& shader) {
    bool supported = shader.PassCount() > 0;
    for (const SubShader& sub : shader.SubShaders()) {
        for (std::size_t pass = 0; pass < sub.passes.size(); ++pass) {
            // ProgramOf stands left of the && so that it runs even after a failure: each pass is
            // built and each error logged in one go. A shader without passes counts as
            // unsupported.
            supported = ProgramOf(shader, sub, static_cast<int>(pass)) != nullptr && supported;
        }
    }
    return supported;
}

void GlDevice::BeginFrame(int width, int height) {
    Resize(width, height);
    BeginDrawing();
}

// Returns true only when the frame target was made anew, in which case its old contents and
// texture names are gone.
bool GlDevice::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_frame.width == width && _frame.height == height) {
        return false;
    }
    DeleteTarget(_frame);
    // Its depth comes with the first camera that draws here: the 2D screens need none.
    _frame = MakeTarget(width, height, 0, RenderTextureFormat::ARGB32, true);
    return true;
}

// Returns an empty string when a frame of this size can be made, otherwise a sentence for the
// user. The stated limits are checked first, then real targets are tried. Leaves no framebuffer
// bound.
std::string GlDevice::WhyNoFrameAt(int width, int height) {
    GLint texture = 0;
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The tightest of the limits applies to both sides: with 16384, a frame of 20000x1000 is
    // refused. A value of 0 means the queries gave nothing, and the trial below decides alone.
    const int side = std::min({texture, renderbuffer, viewport[0], viewport[1]});
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (side > 0 && (width > side || height > side)) {
        return size + " pixels is larger than this OpenGL draws (at most " + std::to_string(side) +
               " pixels a side)";
    }
    // The frame and the largest of the passes' targets, made and given back at once: a driver
    // may refuse the memory of a size its limits allow.
    while (glGetError() != GL_NO_ERROR) {
    }
    std::string refused;
    // Half-float takes 8 bytes a pixel against 4, so the more demanding format goes first: at
    // 4096x4096 that is 128 MiB of colour against 64. The first refusal ends the trial.
    for (const RenderTextureFormat format :
         {RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGB32}) {
        const bool half = format == RenderTextureFormat::ARGBHalf;
        GLuint color = 0;
        GLuint depth = 0;
        GLuint framebuffer = 0;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
                     half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        // The depth is asked for only once the colour was given.
        bool made = glGetError() == GL_NO_ERROR;
        if (made) {
            glGenTextures(1, &depth);
            glBindTexture(GL_TEXTURE_2D, depth);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
            made = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                   glGetError() == GL_NO_ERROR;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &depth);
        }
        glDeleteTextures(1, &color);
        if (!made) {
            refused = size + " pixels is more than this OpenGL can draw into (it cannot make a " +
                      (half ? "half-float" : "colour") + " render target of that size)";
            break;
        }
    }
    // Errors raised by the trial are taken off here, so later checks do not blame them on other
    // calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    return refused;
}

// The empty pass measures what the two glFinish calls cost by themselves, as a baseline for the
// other times. The frame is only marked for clearing; the clear comes with its first use.
void GlDevice::BeginDrawing() {
    StartPass();
    EndPass({}, "nothing (the timer's own cost)");
    _frameNeedsClear = true;
}

void GlDevice::ClearFrameIfNeeded() {
    if (!_frameNeedsClear) {
        return;
    }
    // The first of BindFrameTarget, Present or ReadFrame to run does the clear, and lowering the
    // flag keeps the later ones from wiping what was drawn.
    _frameNeedsClear = false;
    StartPass();
    glBindFramebuffer(GL_FRAMEBUFFER, _frame.framebuffer);
    glViewport(0, 0, _frame.width, _frame.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // Clearing depth has no effect while the frame has no depth attached, so the same call serves
    // both cases.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EndPass({}, "frame clear");
}

void GlDevice::BindFrameTarget() {
    ClearFrameIfNeeded();
    glBindFramebuffer(GL_FRAMEBUFFER, _frame.framebuffer);
    glViewport(0, 0, _frame.width, _frame.height);
}

void GlDevice::Present(int windowWidth, int windowHeight) {
    // Comes before StartPass because the clear is a timed pass of its own and there is only one
    // start time. It also means a frame in which nothing was drawn shows black, not the previous
    // picture.
    ClearFrameIfNeeded();
    StartPass();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the frame to the window, with linear filtering when the sizes differ. Both count
    // rows from the bottom, so nothing is flipped.
    glBlitFramebuffer(0, 0, _frame.width, _frame.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EndPass({}, "window copy");
}

// Copies the frame into memory as opaque RGBA, top row first. glReadPixels waits for the GPU to
// finish drawing.
RgbaImage GlDevice::ReadFrame() {
    ClearFrameIfNeeded();
    RgbaImage image;
    image.width = _frame.width;
    image.height = _frame.height;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> upsideDown(row * static_cast<std::size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    image.pixels.resize(upsideDown.size());
    // OpenGL gives the bottom row first: with 3 rows, image row 0 comes from row 2 and row 2 from
    // row 0.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                    upsideDown.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
    }
    // Blending can leave any alpha in the frame, so every fourth byte, from index 3, is made
    // opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

// Past times are dropped either way, so read them before turning the timing off.
void GlDevice::TimePasses(bool on) {
    _timingPasses = on;
    _passTimes.clear();
}

// Waits for earlier commands so that their time is not charged to this pass. This stalls the GPU,
// so it happens only while timing. A single start time is kept, so passes cannot be nested.
void GlDevice::StartPass() {
    if (_timingPasses) {
        glFinish();
        _passStart = std::chrono::steady_clock::now();
    }
}

void GlDevice::EndPass(std::string_view of, std::string_view what) {
    if (!_timingPasses) {
        return;
    }
    // OpenGL only queues the commands, so the clock is read after the pass has really finished.
    glFinish();
    // With "Shadow" and "blur" the name is "Shadow: blur"; with the first part empty it is "blur"
    // alone. Equal names share one entry.
    const std::string name =
        of.empty() ? std::string(what) : std::string(of) + ": " + std::string(what);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _passStart)
            .count();
    auto found = std::find_if(_passTimes.begin(), _passTimes.end(),
                              [&name](const PassTime& p) { return p.name == name; });
    if (found == _passTimes.end()) {
        // Starts with zero totals and this time as the fastest, so the lines below treat new and
        // known passes alike: 2 ms and then 3 ms give a sum of 5, a fastest of 2 and a count of 2.
        _passTimes.push_back({name, 0, 0, ms});
        found = _passTimes.end() - 1;
    }
    found->milliseconds += ms;
    found->fastest = std::min(found->fastest, ms);
    ++found->count;
}

} // namespace platform
