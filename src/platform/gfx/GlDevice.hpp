#pragma once
// The OpenGL 3.3 drawing device. Needs a current context. Cameras without a target texture
// and the 2D list draw into the frame target, an off-screen image the window shows at the
// end of the frame and screenshots read. GlDevice.cpp holds its resources and the frame target,
// GlDevicePasses.cpp the pass state and the camera's command lists, GlDevice2D.cpp the 2D list.
#include "platform/gfx/GlProgram.hpp"
#include "platform/gfx/GlyphAtlas.hpp"
#include "platform/gfx/GpuResources.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/gfx/RenderDevice.hpp"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class GlDevice final : public RenderDevice, private GpuResourceListener {
public:
    GlDevice();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    std::string_view Name() const override { return "opengl"; }
    Vector2 ScreenSize() const override;
    bool SupportsImageEffects() const override { return true; }
    bool DrawsInSoftware() const override { return _software; }
    bool IsSupported(const Shader& shader) override;
    void RenderCamera(const CameraFrame& frame) override;
    void Draw2D(const DrawList2D& list) override;
    GpuObjectCounts LiveObjects() const override;

    // Starts a frame of this pixel size: the frame target is made to match and cleared.
    void BeginFrame(int width, int height);
    // Makes the frame target this pixel size; true when it was made anew (its image is lost).
    bool Resize(int width, int height);
    // Why the current OpenGL context cannot draw a frame of width x height pixels (beyond its
    // limits on a side, or render targets of that size it cannot make), empty when it can.
    static std::string WhyNoFrameAt(int width, int height);
    // Starts the frame target's image anew: cleared to black before it is first drawn on, or by
    // the first camera drawing there when it clears the whole target itself.
    void BeginDrawing() override;
    // Binds the frame target for drawing (the debug overlay draws there too).
    void BindFrameTarget();
    // Copies the frame target to the window's framebuffer.
    void Present(int windowWidth, int windowHeight);
    // The frame target's pixels, rows top to bottom, opaque.
    RgbaImage ReadFrame();

    // Where a frame's time goes, for benchmarks. While on, every pass (a camera's clear, its
    // opaque and transparent draws, each copy of its command lists, the 2D list, the window
    // copy) is finished before the next starts, which takes away the overlap of the processor
    // and the renderer, and its time is added to its name's total; each frame also times a pass
    // with nothing in it, the timer's own share of every figure. Off, nothing is timed.
    struct PassTime {
        std::string name;
        double milliseconds = 0;
        int count = 0;
        // The shortest single run, the figure least disturbed by other work on the machine.
        double fastest = 0;
    };
    void TimePasses(bool on);
    void ClearPassTimes() { _passTimes.clear(); }
    // In the order the passes first ran.
    const std::vector<PassTime>& PassTimes() const { return _passTimes; }

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        int depthBits = 0;
        RenderTextureFormat format = RenderTextureFormat::ARGB32;
        // Pooled: the command lists run since it went back unused.
        int idleLists = 0;
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint buffers[5] = {0, 0, 0, 0, 0};
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        bool hasNormals = false;
        bool hasUv = false;
        bool hasColors = false;
        bool valid = false;
    };
    struct GpuPicture {
        GLuint texture = 0;
        std::uint64_t version = 0;
    };
    struct UniformInfo {
        std::string name;
        GLint location;
        GLenum type;
        int nameId;
    };
    struct Program {
        GlProgram program;
        std::vector<UniformInfo> uniforms;
        bool failed = false;
    };
    // Values the device sets per camera and per draw.
    struct EngineValues {
        Matrix4 objectToWorld;
        Matrix4 worldToView;
        Matrix4 projection;
        Vector3 cameraPosition;
        LightSettings light;
        float targetWidth = 1;
        float targetHeight = 1;
        float nearPlane = 0.3f;
        float farPlane = 1000;
    };
    using GlobalValue = std::variant<float, Vector4, GLuint>;
    using ProgramValue = std::variant<std::monostate, float, Vector4, GLuint>;

    void OnGpuResourceGone(GpuResourceKind kind, std::uint64_t id) override;
    void Forget(std::uint64_t textureId);

    Target MakeTarget(int width, int height, int depthBits, RenderTextureFormat format,
                      bool bilinear);
    // Gives target a depth texture of its size, undefined until cleared.
    void AttachDepth(Target& target, int depthBits);
    void DeleteTarget(Target& target);
    Target& TargetOf(const RenderTexture& texture);
    GLuint TextureOf(const Texture& texture);
    GpuMesh* MeshOf(const Mesh& mesh);
    Program* ProgramOf(const Shader& shader, const SubShader& sub, int pass);
    void Introspect(Program& program);
    static void SetEngineValue(const UniformInfo& uniform, const EngineValues& values);
    // A property's value: the material's, else the global one, else the shader's default.
    ProgramValue ValueOf(int nameId, const Material* material, const Shader* shader);
    void BindValues(Program& program, const Material* material, const Shader* shader,
                    const EngineValues& values, GLuint mainTexOverride, const Target& drawTarget);
    void ApplyPassState(const ShaderPass& pass);
    void DrawMesh(const MeshDraw& draw, EngineValues values, const Target& target);
    // A camera's opaque or transparent draws, timed as one pass.
    void DrawMeshes(const std::vector<MeshDraw>& draws, const EngineValues& values,
                    const Target& target, std::string_view of, std::string_view what);
    void RunCommands(const CommandBuffer& buffer, const CameraFrame& frame, Target& cameraTarget,
                     const EngineValues& values);
    void ReleaseTemporary(int nameId);
    void AcquireTemporary(const commands::GetTemporary& get, const CameraFrame& frame,
                          const Target& cameraTarget);
    Target* Resolve(const RenderTargetIdentifier& id, Target& cameraTarget);
    // Draws source (sourceTarget when it is one) into destination through the material's pass,
    // or copies it, inside the list's scissor.
    void Blit(GLuint source, const Target* sourceTarget, const Target& destination,
              const Material* material, int pass, bool overGeometry, const EngineValues& values,
              const Target& cameraTarget);
    // A framebuffer drawing into destination's colour with the camera target's depth, for a
    // pass drawn only over geometry; 0 when the two do not fit together.
    GLuint WithCameraDepth(const Target& destination, const Target& cameraTarget);
    // The list's scissor for destination: as it is on a target of the camera's size, scaled
    // (and grown by a pixel) on one of another size.
    std::optional<ScreenRect> ScaledScissor(const Target& destination,
                                            const Target& cameraTarget) const;
    // A plain copy of one target into another of its format and size, inside the list's scissor,
    // without drawing; false, with nothing done, for targets that differ.
    bool CopyAsIs(const Target& source, const Target& destination);
    void Create2D();
    // The black clear BeginDrawing asked for, unless done or replaced.
    void ClearFrameIfNeeded();
    // With pass timing on: finishes what was asked before, starting the next pass's time.
    void StartPass();
    // With pass timing on: finishes the pass and adds its time to the total of "of: what".
    void EndPass(std::string_view of, std::string_view what);
    std::vector<const GlyphAtlas::Entry*> PlaceGlyphs(const DrawList2D& list);

    Target _frame;
    bool _frameNeedsClear = false;
    std::unordered_map<std::uint64_t, Target> _renderTextures;
    std::unordered_map<std::uint64_t, GpuPicture> _pictures;
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::map<std::tuple<std::uint64_t, const SubShader*, int>, Program> _programs;
    std::map<int, Target> _temporaries;
    std::vector<Target> _pool;
    // Framebuffers of WithCameraDepth, by colour and depth texture.
    std::map<std::pair<GLuint, GLuint>, GLuint> _withCameraDepth;
    // A pass may test against the camera's depth while its shader samples that depth (with
    // depth writes off) only where the driver defines such reads, after a texture barrier;
    // elsewhere it runs over the whole scissor box, to the same picture.
    bool _software = false;
    void (*_textureBarrier)() = nullptr;
    std::map<int, GlobalValue> _globals;
    // The command list's scissor rectangle, in pixels from the top-left corner, while enabled.
    std::optional<ScreenRect> _scissor;
    GlProgram _copyProgram;
    GlProgram _program2D;
    GLuint _screenTriangle = 0;
    GLuint _screenTriangleBuffer = 0;
    GLuint _vao2D = 0;
    GLuint _buffer2D = 0;
    GLuint _white = 0;
    std::unique_ptr<GlyphAtlas> _atlas;
    bool _timingPasses = false;
    std::chrono::steady_clock::time_point _passStart;
    std::vector<PassTime> _passTimes;
};

} // namespace platform
