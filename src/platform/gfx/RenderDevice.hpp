#pragma once
// What a drawing back end executes: one camera's frame at a time, then the 2D list.
#include "platform/core/Color.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/CommandBuffer.hpp"
#include "platform/gfx/GpuResources.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Mesh.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class DrawList2D;

// One renderer as a camera draws it: its material as it stood after OnWillBeDrawn, and the
// sub-shader chosen for it (a replacement shader's when the camera has one).
struct MeshDraw {
    std::string objectName;
    std::shared_ptr<Mesh> mesh;
    Matrix4 objectToWorld;
    std::shared_ptr<Material> material;
    std::shared_ptr<Shader> shader;
    const SubShader* subShader = nullptr;
};

struct CameraFrame {
    std::string cameraName;
    CameraSettings settings;
    Matrix4 worldToView;
    Matrix4 projection;
    Vector3 position;
    int pixelWidth = 0;
    int pixelHeight = 0;
    LightSettings light;
    std::vector<MeshDraw> opaque;
    // Back to front.
    std::vector<MeshDraw> transparent;
    // In event order, then in the order they were added.
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> commandBuffers;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual std::string_view Name() const = 0;
    virtual Vector2 ScreenSize() const = 0;
    // Copies between targets through shader passes, float targets, command lists.
    virtual bool SupportsImageEffects() const = 0;
    // Whether the pictures are drawn by the processor (a software renderer such as llvmpipe):
    // its passes cost in proportion to the pixels they cover.
    virtual bool DrawsInSoftware() const { return false; }
    // Whether every pass of the shader can run here.
    virtual bool IsSupported(const Shader& shader) = 0;
    // Starts a frame's drawing, before its first camera (the OpenGL device clears its frame).
    virtual void BeginDrawing() {}
    virtual void RenderCamera(const CameraFrame& frame) = 0;
    virtual void Draw2D(const DrawList2D& list) = 0;
    // The GPU copies it keeps of meshes, pictures, programs and targets.
    virtual GpuObjectCounts LiveObjects() const = 0;
};

} // namespace platform
