// How the drawing device draws a camera: per-pass GL state, the values a program reads, mesh
// draws, copies between targets and the command lists run at a camera's events.
//   Program values  SetEngineValue for the device's own "u_" uniforms; ValueOf for properties
//                   (material, then globals, then the shader's defaults); BindValues sets both
//   Pass state      ApplyPassState (depth, culling, blending)
//   Mesh draws      DrawMesh, DrawMeshes
//   Copies          Resolve, Blit (the list's scissor applies)
//   Pass timing     PassName: what the pass timer calls a copy
//   Command lists   ReleaseTemporary, AcquireTemporary, RunCommands
//   Cameras         RenderCamera: clear, opaque, transparent, with the lists at their events
#include "platform/gfx/GlDevice.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace platform {

namespace {

// A rectangle in whole pixels with rows counted from the bottom, as scissor boxes and copies
// between framebuffers take them.
struct PixelBox {
    GLint x;
    GLint y;
    GLsizei width;
    GLsizei height;

    // Near edges round down and far edges round up, so a pixel the rectangle covers only in part
    // is inside the box. For y 10.5, height 20.2 and a target 100 high, the rows run from 10 to
    // ceil(30.7) = 31, so the height is 21 and the box starts 100 - 10 - 21 = 69 rows from the
    // bottom. The result is not clamped to the target, which CopyAsIs does for itself.
    static PixelBox Of(const ScreenRect& rect, int targetHeight) {
        const auto x = static_cast<GLint>(std::floor(rect.x));
        const auto y = static_cast<GLint>(std::floor(rect.y));
        const auto w = static_cast<GLsizei>(std::ceil(rect.x + rect.width)) - x;
        const auto h = static_cast<GLsizei>(std::ceil(rect.y + rect.height)) - y;
        // OpenGL rejects a negative scissor size, so an inverted rectangle becomes an empty box.
        return {x, targetHeight - y - std::max(h, 0), std::max(w, 0), std::max(h, 0)};
    }
};

void SetMatrix3(GLint location, const Matrix4& m) {
    // Takes the upper left 3x3 part column by column, the order OpenGL expects when its transpose
    // argument is GL_FALSE.
    const std::array<float, 9> n{m.At(0, 0), m.At(1, 0), m.At(2, 0), m.At(0, 1), m.At(1, 1),
                                 m.At(2, 1), m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    glUniformMatrix3fv(location, 1, GL_FALSE, n.data());
}

// A copy as the pass timer names it: "copy to B" or "pass N to B".
std::string PassName(const commands::Blit& blit) {
    // Without a material the pass number has no meaning, so it is left out of the name.
    std::string name = blit.material ? "pass " + std::to_string(blit.pass) : "copy";
    switch (blit.destination.kind) {
    case RenderTargetIdentifier::Kind::CameraTarget:
        return name + " to the camera's target";
    case RenderTargetIdentifier::Kind::Temporary:
        return name + " to " + Shader::PropertyName(blit.destination.nameId);
    case RenderTargetIdentifier::Kind::Texture:
        return name + " to " + (blit.destination.texture ? blit.destination.texture->name : "?");
    }
    return name;
}

// Limits drawing to rect (in pixels from the top-left corner) of a target of this height, or
// lifts the limit.
void ApplyScissor(const std::optional<ScreenRect>& rect, int targetHeight) {
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox box = PixelBox::Of(*rect, targetHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

} // namespace

// glUniform calls act on the program in use, so BindValues makes the program current before it
// calls this. A name that matches none of the branches is left unset.
void GlDevice::SetEngineValue(const UniformInfo& u, const EngineValues& values) {
    const std::string& n = u.name;
    if (n == "u_ObjectToWorld") {
        glUniformMatrix4fv(u.location, 1, GL_FALSE, values.objectToWorld.Data());
    } else if (n == "u_WorldToView") {
        glUniformMatrix4fv(u.location, 1, GL_FALSE, values.worldToView.Data());
    } else if (n == "u_Projection") {
        glUniformMatrix4fv(u.location, 1, GL_FALSE, values.projection.Data());
    } else if (n == "u_NormalMatrix") {
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
        // With a scale of (2, 1, 1) the surface stretches along x while the normal's x is
        // multiplied by 0.5. The result is not of unit length.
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
        // Size in pixels, then the size of one pixel in texture coordinates. Blit puts the
        // destination's size in values, so a pass drawing into a 960 x 540 target gets (960, 540,
        // 1/960, 1/540) whatever the camera's size.
        glUniform4f(u.location, values.targetWidth, values.targetHeight, 1.0f / values.targetWidth,
                    1.0f / values.targetHeight);
    } else if (n == "u_ZBufferParams") {
        glUniform4f(u.location, values.nearPlane, values.farPlane, 0, 0);
    }
}

// The result stays std::monostate when the material, the globals and the defaults all lack the
// name; BindValues then uses the white texture for a sampler.
GlDevice::ProgramValue GlDevice::ValueOf(int nameId, const Material* material,
                                         const Shader* shader) {
    ProgramValue value;
    auto take = [this, &value](const ShaderValue& v) {
        if (const auto* f = std::get_if<float>(&v)) {
            value = *f;
        } else if (const auto* vec = std::get_if<Vector4>(&v)) {
            value = *vec;
        } else {
            // A property that is present but holds no texture counts as found: it gives white and
            // ends the search, so a material's empty texture hides a global of the same name.
            const auto& texture = std::get<std::shared_ptr<Texture>>(v);
            value = texture ? TextureOf(*texture) : _white;
        }
    };
    if (material != nullptr) {
        if (auto found = material->Values().find(nameId); found != material->Values().end()) {
            take(found->second);
            return value;
        }
    }
    if (auto global = _globals.find(nameId); global != _globals.end()) {
        std::visit([&value](auto v) { value = v; }, global->second);
        return value;
    }
    if (shader != nullptr) {
        if (auto found = shader->Defaults().find(nameId); found != shader->Defaults().end()) {
            take(found->second);
        }
    }
    return value;
}

// A mainTexOverride other than 0 replaces whatever the material or globals hold for _MainTex,
// which is how Blit hands over its source; mesh draws pass 0. Samplers get texture units in the
// order the uniforms are listed.
void GlDevice::BindValues(Program& program, const Material* material, const Shader* shader,
                          const EngineValues& values, GLuint mainTexOverride,
                          const Target& drawTarget) {
    glUseProgram(program.program.Id());
    const int mainTexId = Shader::PropertyToID("_MainTex");
    GLint unit = 0;
    for (const UniformInfo& u : program.uniforms) {
        // A negative id marks a uniform that is not a shader property, and the device fills it in
        // itself.
        if (u.nameId < 0) {
            SetEngineValue(u, values);
            continue;
        }
        const ProgramValue value = u.nameId == mainTexId && mainTexOverride != 0
                                       ? ProgramValue(mainTexOverride)
                                       : ValueOf(u.nameId, material, shader);
        if (u.type == GL_SAMPLER_2D) {
            // A sampler whose property is missing, or holds a number or vector, also falls back to
            // white.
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
            // A lone float fills all four components, so a vec3 uniform given 0.5 reads (0.5, 0.5,
            // 0.5).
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
            // The fraction is cut off, not rounded: 2.7 becomes 2.
            glUniform1i(u.location, static_cast<GLint>(v.x));
            break;
        default:
            break;
        }
    }
    // Other code that binds a texture without choosing a unit expects unit 0, so the last
    // sampler's unit must not stay active.
    glActiveTexture(GL_TEXTURE0);
}

// OpenGL keeps this state from one draw to the next, so every setting is written for each pass,
// including those that switch something off. Skipping one would let the previous draw's choice
// leak in.
void GlDevice::ApplyPassState(const ShaderPass& pass) {
    if (pass.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a surface drawn again at exactly the stored depth pass the test.
        glDepthFunc(GL_LEQUAL);
    } else {
        // With the depth test off OpenGL writes no depth either, so depthWrite has an effect only
        // together with depthTest.
        glDisable(GL_DEPTH_TEST);
    }
    // The mask also governs glClear, which is why RenderCamera turns it back on before clearing.
    glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
    if (pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // Which side counts as the front comes from the clockwise winding RenderCamera sets.
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    switch (pass.blend) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up. Drawing 0.5 over 0.5 leaves 0.5 +
        // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5 * 0.5 + 0.5 * 0.5 = 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    }
}

// values is taken by copy, so setting this draw's object matrix does not reach the next draw or
// the caller. Only the subshader's pass 0 is drawn. A mesh or program that could not be had skips
// the draw without touching any state set here.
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
        // A mesh without normals gets one facing along -z; one without colours gets opaque white
        // below, which leaves a product with the vertex colour unchanged.
        glVertexAttrib3f(1, 0, 0, -1);
    }
    if (!mesh->hasUv) {
        glVertexAttrib2f(2, 0, 0);
    }
    if (!mesh->hasColors) {
        glVertexAttrib4f(3, 1, 1, 1, 1);
    }
    // The null pointer is an offset of zero into the index buffer that the vertex array holds, so
    // the vertex array has to be bound here.
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlDevice::DrawMeshes(const std::vector<MeshDraw>& draws, const EngineValues& values,
                          const Target& target, std::string_view of, std::string_view what) {
    // Returning before StartPass keeps an empty list from adding a run to the pass times.
    if (draws.empty()) {
        return;
    }
    StartPass();
    // Draws go out in the order given; nothing is sorted here, which matters for blended draws.
    for (const MeshDraw& draw : draws) {
        DrawMesh(draw, values, target);
    }
    EndPass(of, what);
}

// Gives a null pointer when the identifier names nothing that can be drawn into, and callers then
// skip the command. A pointer to a temporary stays good only until its name is released, since
// ReleaseTemporary erases the map entry.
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
        // The cast fails for a plain picture and for a null pointer alike. A plain picture can
        // still be a source: RunCommands looks for that case before it comes here.
        if (const auto* render = dynamic_cast<const RenderTexture*>(id.texture.get())) {
            return &TargetOf(*render);
        }
        return nullptr;
    }
    return nullptr;
}

bool GlDevice::CopyAsIs(const Target& source, const Target& destination) {
    // Equal sizes are needed because the copy uses one box for both sides, and equal formats
    // because the pixels are to arrive unchanged.
    if (source.format != destination.format || source.width != destination.width ||
        source.height != destination.height) {
        return false;
    }
    PixelBox box{0, 0, destination.width, destination.height};
    if (_scissor) {
        box = PixelBox::Of(*_scissor, destination.height);
        // The far corner is worked out before x and y are clamped, since the width still counts
        // from the unclamped corner. A box with x -5 and width 20 ends at 15, so after clamping it
        // starts at 0 with width 15 and not 20.
        const GLint x1 = std::min<GLint>(box.x + box.width, destination.width);
        const GLint y1 = std::min<GLint>(box.y + box.height, destination.height);
        box.x = std::max<GLint>(box.x, 0);
        box.y = std::max<GLint>(box.y, 0);
        // A box wholly outside the target ends up empty; the copy then moves nothing but still
        // counts as done, so Blit does not draw instead.
        box.width = std::max<GLsizei>(x1 - box.x, 0);
        box.height = std::max<GLsizei>(y1 - box.y, 0);
    }
    // The box is the copy's own extent: a scissor would turn it into a drawn pass again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.framebuffer);
    // Source and destination boxes are the same, so nothing is scaled. Only colour is copied; the
    // destination's depth stays as it was.
    glBlitFramebuffer(box.x, box.y, box.x + box.width, box.y + box.height, box.x, box.y,
                      box.x + box.width, box.y + box.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Joins reading and drawing on one framebuffer again, as the split binding would otherwise
    // last beyond this copy.
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    return true;
}

std::optional<ScreenRect> GlDevice::ScaledScissor(const Target& destination,
                                                  const Target& cameraTarget) const {
    // Without a scissor, or on a target of the camera's size, the rectangle needs no scaling and
    // is returned unchanged.
    if (!_scissor ||
        (destination.width == cameraTarget.width && destination.height == cameraTarget.height)) {
        return _scissor;
    }
    // Grown by a pixel: a bilinear read of the smaller target at the rectangle's edge takes
    // the pixel beyond.
    const float sx = static_cast<float>(destination.width) / static_cast<float>(cameraTarget.width);
    const float sy =
        static_cast<float>(destination.height) / static_cast<float>(cameraTarget.height);
    // For a 1920 x 1080 camera and a 960 x 540 destination, the rectangle (100, 50, 200, 100)
    // becomes (49, 24, 102, 52). The corner may turn negative at the target's edge, which
    // glScissor accepts.
    return ScreenRect{_scissor->x * sx - 1.0f, _scissor->y * sy - 1.0f, _scissor->width * sx + 2.0f,
                      _scissor->height * sy + 2.0f};
}

GLuint GlDevice::WithCameraDepth(const Target& destination, const Target& cameraTarget) {
    if (cameraTarget.depth == 0 || destination.width != cameraTarget.width ||
        destination.height != cameraTarget.height) {
        return 0;
    }
    // When the destination is the camera target itself, its own framebuffer already joins the two.
    if (destination.framebuffer == cameraTarget.framebuffer) {
        return destination.framebuffer;
    }
    // The key is a pair of OpenGL texture names, so an entry holds only while both textures live:
    // OpenGL may give a deleted name to a new texture.
    const auto key = std::make_pair(destination.color, cameraTarget.depth);
    if (auto found = _withCameraDepth.find(key); found != _withCameraDepth.end()) {
        // This may be 0, the remembered answer for a pair that failed before.
        return found->second;
    }
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, destination.color,
                           0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, cameraTarget.depth,
                           0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
    // A failed pair is stored as 0 too, so the driver is not asked again on every copy.
    _withCameraDepth.emplace(key, framebuffer);
    return framebuffer;
}

// Tries the cheapest way first: a direct copy, then a full-target triangle with the material's
// pass, or with the plain copy program when there is no usable material. The scissor limits each
// of them.
void GlDevice::Blit(GLuint source, const Target* sourceTarget, const Target& destination,
                    const Material* material, int pass, bool overGeometry,
                    const EngineValues& values, const Target& cameraTarget) {
    // Reading a texture while drawing into it is undefined in OpenGL. The comparison is by texture
    // name, so it also catches one target reached through two different identifiers.
    if (source == destination.color) {
        Log::WarningOnce("A copy reads and writes the same target; it is skipped");
        return;
    }
    // A plain copy between targets of one format and size moves the pixels as they are, which
    // the software renderer does without drawing.
    if (material == nullptr && sourceTarget != nullptr && CopyAsIs(*sourceTarget, destination)) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    glViewport(0, 0, destination.width, destination.height);
    ApplyScissor(ScaledScissor(destination, cameraTarget), destination.height);
    // The base state for the plain copy program. A material's pass replaces it through
    // ApplyPassState below.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A copy, so that the destination's size reaches this pass only; the camera's matrices, light
    // and planes stay available to it.
    EngineValues screen = values;
    screen.targetWidth = static_cast<float>(destination.width);
    screen.targetHeight = static_cast<float>(destination.height);
    // A material without a shader, or whose shader has no main subshader, falls through to the
    // plain copy.
    if (material != nullptr && material->GetShader() && material->GetShader()->Main()) {
        const Shader& shader = *material->GetShader();
        Program* program = ProgramOf(shader, *shader.Main(), pass);
        if (program == nullptr) {
            return;
        }
        const ShaderPass& state = shader.Main()->passes[static_cast<std::size_t>(pass)];
        ApplyPassState(state);
        BindValues(*program, material, &shader, screen, source, destination);
        if (overGeometry && _textureBarrier != nullptr) {
            // When the depth does not fit the destination, the pass still runs, over the whole
            // scissor box and with its own depth state.
            if (const GLuint framebuffer = WithCameraDepth(destination, cameraTarget)) {
                _textureBarrier();
                // The triangle lies on the far plane, kept where the depth is nearer: where
                // geometry was drawn, never over the cleared background.
                glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
                glEnable(GL_DEPTH_TEST);
                // This has to come after ApplyPassState, whose depth settings it overrides. At
                // depth 1, the triangle fails against background cleared to 1 (1 > 1 is false) and
                // passes against geometry at 0.98.
                glDepthFunc(GL_GREATER);
                glDepthMask(GL_FALSE);
            }
        }
    } else {
        glUseProgram(_copyProgram.Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(_copyProgram.Uniform("_MainTex"), 0);
    }
    glBindVertexArray(_screenTriangle);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // A pass may have left the test on, so it is switched off again for what follows.
    glDisable(GL_DEPTH_TEST);
}

namespace {
// Lists a pooled target may sit unused before it is deleted: two lists of other sizes may run
// between two that take it.
constexpr int PoolIdleLists = 3;
} // namespace

// The target moves to the pool with its OpenGL objects intact, to be taken again or deleted at the
// end of a list. A name that is not held is ignored.
void GlDevice::ReleaseTemporary(int nameId) {
    if (auto held = _temporaries.find(nameId); held != _temporaries.end()) {
        _pool.push_back(held->second);
        _pool.back().idleLists = 0;
        _temporaries.erase(held);
    }
}

// A target of the asked size and format, from the pool when one is free; a name already held
// gives its target back first.
void GlDevice::AcquireTemporary(const commands::GetTemporary& get, const CameraFrame& frame,
                                const Target& cameraTarget) {
    // Two special values stand for the camera's size and half of it. Half rounds up, so 1081 gives
    // 541 and a one-pixel camera still gets one pixel.
    const auto size = [](int asked, int camera) {
        return asked == CameraPixelSize       ? camera
               : asked == HalfCameraPixelSize ? (camera + 1) / 2
                                              : asked;
    };
    const int width = size(get.width, frame.pixelWidth);
    const int height = size(get.height, frame.pixelHeight);
    // Depth requests fall into three classes so that pooled targets match more often: 0 or less
    // gives none, 1 to 16 gives 16, and anything above gives 24.
    const int depth = get.depthBits <= 0 ? 0 : get.depthBits <= 16 ? 16 : 24;
    const RenderTextureFormat format =
        get.format == RenderTextureFormat::Default ? cameraTarget.format : get.format;
    // Releasing before the search lets a name asked for again at the same size find its former
    // target in the pool.
    ReleaseTemporary(get.nameId);
    auto reusable = std::find_if(_pool.begin(), _pool.end(), [&](const Target& t) {
        return t.width == width && t.height == height && t.depthBits == depth && t.format == format;
    });
    if (reusable != _pool.end()) {
        _temporaries[get.nameId] = *reusable;
        // A target belongs to either the pool or a held name. Left in both, it could be handed to
        // a second name, and its objects would be deleted while still in use.
        _pool.erase(reusable);
    } else {
        _temporaries[get.nameId] =
            MakeTarget(width, height, depth, format, get.filter == FilterMode::Bilinear);
    }
}

// Runs the commands strictly in order. Globals set here, and temporaries not released, outlast the
// list, so later lists and draws can use them; the scissor does not.
void GlDevice::RunCommands(const CommandBuffer& buffer, const CameraFrame& frame,
                           Target& cameraTarget, const EngineValues& values) {
    for (const Command& command : buffer.Commands()) {
        if (const auto* f = std::get_if<commands::SetGlobalFloat>(&command)) {
            _globals[f->nameId] = f->value;
        } else if (const auto* v = std::get_if<commands::SetGlobalVector>(&command)) {
            _globals[v->nameId] = v->value;
        } else if (const auto* t = std::get_if<commands::SetGlobalTexture>(&command)) {
            // A plain picture has no target to resolve, so its texture is looked up directly.
            // Everything else goes through Resolve, and a target that cannot be resolved leaves
            // the global's former value in place.
            if (t->value.kind == RenderTargetIdentifier::Kind::Texture && t->value.texture &&
                !dynamic_cast<const RenderTexture*>(t->value.texture.get())) {
                _globals[t->nameId] = TextureOf(*t->value.texture);
            } else if (Target* target = Resolve(t->value, cameraTarget)) {
                _globals[t->nameId] = target->color;
            }
        } else if (const auto* get = std::get_if<commands::GetTemporary>(&command)) {
            AcquireTemporary(*get, frame, cameraTarget);
        } else if (const auto* scissor = std::get_if<commands::SetScissor>(&command)) {
            // Only recorded here: the box in pixels depends on the size and height of each
            // destination, so it is worked out per copy.
            _scissor = scissor->enabled ? std::optional<ScreenRect>(scissor->rect) : std::nullopt;
        } else if (const auto* release = std::get_if<commands::ReleaseTemporary>(&command)) {
            ReleaseTemporary(release->nameId);
        } else if (const auto* blit = std::get_if<commands::Blit>(&command)) {
            // Stays 0 when the source cannot be resolved, and the copy is then skipped, as it is
            // without a destination.
            GLuint source = 0;
            const Target* sourceTarget = nullptr;
            if (blit->source.kind == RenderTargetIdentifier::Kind::Texture &&
                blit->source.texture &&
                !dynamic_cast<const RenderTexture*>(blit->source.texture.get())) {
                source = TextureOf(*blit->source.texture);
            } else if (Target* target = Resolve(blit->source, cameraTarget)) {
                source = target->color;
                sourceTarget = target;
            }
            Target* destination = Resolve(blit->destination, cameraTarget);
            if (source != 0 && destination != nullptr) {
                StartPass();
                Blit(source, sourceTarget, *destination, blit->material.get(), blit->pass,
                     blit->overGeometry, values, cameraTarget);
                // The check avoids building the name string when nothing is timed.
                if (_timingPasses) {
                    EndPass(frame.cameraName, PassName(*blit));
                }
            }
        }
    }
    // A list's scissor ends with it.
    _scissor.reset();
    glDisable(GL_SCISSOR_TEST);
    // Unused pooled targets do not outlive the frame's needs: a size no list has taken for a
    // few lists in a row (the scattering's blurs since it changed form) goes, and at most eight
    // stay.
    for (Target& pooled : _pool) {
        // The count starts at 0 on release and is 1 at the end of that same list, 2 and 3 after
        // the next two. If the list after those does not take the target either, the count reaches
        // 4 and it is deleted.
        if (++pooled.idleLists > PoolIdleLists) {
            DeleteTarget(pooled);
        }
    }
    // This depends on DeleteTarget leaving color at 0. An entry that stayed would be handed out
    // again with its objects gone.
    std::erase_if(_pool, [](const Target& pooled) { return pooled.color == 0; });
    if (_pool.size() > 8) {
        // Releases append to the pool, so the front holds those released longest ago. With 11
        // targets the first three go. Adding 8 to i, not subtracting it from the unsigned size,
        // rules out wrapping around.
        for (std::size_t i = 0; i + 8 < _pool.size(); ++i) {
            DeleteTarget(_pool[i]);
        }
        _pool.erase(_pool.begin(), _pool.end() - 8);
    }
}

void GlDevice::RenderCamera(const CameraFrame& frame) {
    Target& target =
        frame.settings.targetTexture ? TargetOf(*frame.settings.targetTexture) : _frame;
    // Without a framebuffer there is nothing to draw into, and none of the camera's lists run.
    if (target.framebuffer == 0) {
        return;
    }
    // The frame target gets its depth only when a camera first draws there, so a frame with just
    // the 2D list needs none.
    if (&target == &_frame && _frame.depth == 0) {
        AttachDepth(_frame, 24);
        glViewport(0, 0, _frame.width, _frame.height);
        // glClear obeys both the scissor and the depth mask, so either one left over from earlier
        // drawing would leave part or all of the new depth undefined.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (&target == &_frame) {
        // A camera clearing the whole frame target to its colour does the frame's clear.
        if (frame.settings.clearFlags == CameraClearFlags::SolidColor &&
            !frame.settings.scissorRect) {
            _frameNeedsClear = false;
        }
        // Must come before the camera's own clear and draws, or the black would cover them. A
        // camera with a scissor clears just its rectangle, so the rest still needs this.
        ClearFrameIfNeeded();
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

    // The camera's own scissor holds for its clear and draws; its lists set theirs.
    auto bindTarget = [&target, &frame] {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        ApplyScissor(frame.settings.scissorRect, target.height);
    };
    StartPass();
    bindTarget();
    // An earlier pass may have left depth writes off, and the depth clear would then do nothing.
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
    // Keeps the colour and depth already there, so this camera draws on top of what an earlier one
    // left, tested against its depth.
    case CameraClearFlags::Nothing:
        break;
    }
    EndPass(frame.cameraName, "clear");
    glFrontFace(GL_CW);
    // BindValues puts white in place of this texture whenever the target being drawn carries the
    // same depth. Passes therefore read the real depth only when they draw into another target. A
    // camera without depth leaves the earlier global standing.
    if (target.depth != 0) {
        _globals[Shader::PropertyToID("_CameraDepthTexture")] = target.depth;
    }
    // Lists for the same event run in the order the frame holds them, and empty entries are
    // skipped.
    auto runAt = [&](CameraEvent event) {
        for (const auto& [at, buffer] : frame.commandBuffers) {
            if (at == event && buffer) {
                RunCommands(*buffer, frame, target, values);
                bindTarget();
            }
        }
    };
    runAt(CameraEvent::BeforeForwardOpaque);
    DrawMeshes(frame.opaque, values, target, frame.cameraName, "opaque draws");
    // No meshes are drawn between these four events, so their lists all find the opaque geometry
    // complete, in colour and depth, and nothing transparent yet.
    for (CameraEvent event :
         {CameraEvent::AfterForwardOpaque, CameraEvent::BeforeImageEffectsOpaque,
          CameraEvent::AfterImageEffectsOpaque, CameraEvent::BeforeForwardAlpha}) {
        runAt(event);
    }
    DrawMeshes(frame.transparent, values, target, frame.cameraName, "transparent draws");
    for (CameraEvent event : {CameraEvent::AfterForwardAlpha, CameraEvent::BeforeImageEffects,
                              CameraEvent::AfterEverything}) {
        runAt(event);
    }
    // The last draw or list may have left depth writes off or blending on. Resetting them keeps
    // the next clear or copy from inheriting this camera's state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace platform
