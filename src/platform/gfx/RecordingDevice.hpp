#pragma once
// The headless drawing device: nothing is drawn; every camera frame, command list and 2D list
// is recorded, in order, so tests can read what would have been drawn. The oldest half of a
// record list is dropped when it reaches its limit.
#include "platform/gfx/DrawList2D.hpp"
#include "platform/gfx/RenderDevice.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

class HeadlessBackend;

struct RecordedDraw {
    std::string objectName;
    std::uint64_t materialId = 0;
    std::string materialName;
    std::string shaderName;
    // The drawing sub-shader's "RenderType" tag.
    std::string renderType;
};

struct RecordedCommandList {
    std::string cameraName;
    CameraEvent event;
    std::string name;
    // A copy of the list as it stood when the camera ran it.
    std::vector<Command> commands;
};

struct RecordedCamera {
    std::string cameraName;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::uint64_t targetId = 0; // 0 for the screen
    std::string replacementShader;
    std::optional<ScreenRect> scissorRect;
    std::vector<RecordedDraw> draws;
};

class RecordingDevice final : public RenderDevice, private GpuResourceListener {
public:
    RecordingDevice();
    ~RecordingDevice();
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    std::string_view Name() const override { return "recording"; }
    // The running engine's screen (the headless back end's), unless a test sets another.
    Vector2 ScreenSize() const override;
    bool SupportsImageEffects() const override { return supportsImageEffects; }
    bool DrawsInSoftware() const override { return drawsInSoftware; }
    // Every pass has both programs (nothing is compiled).
    bool IsSupported(const Shader& shader) override;
    void RenderCamera(const CameraFrame& frame) override;
    void Draw2D(const DrawList2D& list) override;
    GpuObjectCounts LiveObjects() const override;

    // Clears the records (the GPU objects stay).
    void Clear();

    // Only the latest records are kept, so long runs (soak tests) stay within bounds.
    static constexpr std::size_t MaxCameras = 2000;
    static constexpr std::size_t Max2DLists = 300;

    // Tests turn it off to see what happens on a platform without image effects.
    bool supportsImageEffects = true;
    bool drawsInSoftware = false;
    std::optional<Vector2> screenSize;

    std::vector<RecordedCamera> cameras;
    std::vector<RecordedCommandList> commandLists;
    std::vector<DrawList2D> lists2D;
    // "camera NAME" and "commands CAMERA EVENT NAME" in the order they ran.
    std::vector<std::string> events;

private:
    void OnGpuResourceGone(GpuResourceKind kind, std::uint64_t id) override;
    void Keep(const MeshDraw& draw);
    void KeepTexture(const Texture* texture);

    std::set<std::uint64_t> _meshes;
    std::set<std::uint64_t> _pictures;
    std::set<std::uint64_t> _targets;
    std::set<std::tuple<std::uint64_t, const SubShader*>> _programs;
};

// While it lives, the headless back end's draw step runs the frame's drawing into a
// recording device, then the debug overlay's callbacks (DebugOverlay::Labels).
class HeadlessDrawing {
public:
    explicit HeadlessDrawing(HeadlessBackend& backend);
    ~HeadlessDrawing();
    HeadlessDrawing(const HeadlessDrawing&) = delete;
    HeadlessDrawing& operator=(const HeadlessDrawing&) = delete;

    RecordingDevice& Device() { return _device; }

private:
    HeadlessBackend& _backend;
    RecordingDevice _device;
};

} // namespace platform
