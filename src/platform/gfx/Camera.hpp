#pragma once
// A camera draws the scene's renderers into its target (the screen when none) every frame
// while it is shown and enabled, in order of depth; a disabled camera draws only when asked
// (Render). Frame of one camera:
//   1. OnBeforeCameraRender on the camera object's shown components;
//   2. OnWillBeDrawn(camera) on the shown components of each shown renderer's object;
//   3. clear, opaque geometry, command lists at their events, transparent geometry;
//   4. the after-render notification (Graphics::AfterCameraRender) with this camera.
#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/gfx/CommandBuffer.hpp"
#include "platform/gfx/ScreenRect.hpp"
#include "platform/gfx/Shader.hpp"
#include "platform/gfx/Texture.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class CameraClearFlags { SolidColor, Depth, Nothing };
enum class RenderingPath { Forward, Deferred };

// A rectangle of the camera's target, in fractions of it from its top-left corner (x right, y
// down): the camera draws there the picture it would draw on a screen exactly that rectangle,
// and around it more of the same scene, as an off-centre projection. The whole target by default.
struct CameraLens {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;

    bool IsWhole() const { return x == 0 && y == 0 && width == 1 && height == 1; }
    friend constexpr bool operator==(const CameraLens&, const CameraLens&) = default;
};

// Everything CopyFrom copies.
struct CameraSettings {
    bool orthographic = false;
    float fieldOfView = 60;     // vertical, degrees
    float orthographicSize = 5; // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0);
    float depth = 0; // cameras draw in increasing depth
    CameraLens lens;
    RenderingPath renderingPath = RenderingPath::Forward;
    bool allowHDR = false;
    std::shared_ptr<RenderTexture> targetTexture;
    std::shared_ptr<Shader> replacementShader;
    std::string replacementTag;
    // When set, the camera clears and draws only inside this rectangle of its target (in its
    // pixels, from the top-left corner); the rest keeps what it held.
    std::optional<ScreenRect> scissorRect;
};

class Camera : public Cloneable<Camera> {
public:
    Camera() = default;
    // Copies the settings; command lists stay with the original.
    Camera(const Camera& other) : Cloneable(other), settings(other.settings) {}

    CameraSettings settings;

    // Copies every setting of other and puts this camera's object where other's is, facing
    // the same way (not its command lists nor its enabled flag).
    void CopyFrom(const Camera& other);
    // Draws every object with the sub-shader of shader whose tag matches the object's
    // material tag; objects with no match are not drawn. An empty tag draws all with the
    // first sub-shader.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();

    // Draws once, now, even when disabled.
    void Render();

    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
    const std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>>&
    CommandBuffers() const {
        return _buffers;
    }

    // The target's size, or the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    Matrix4 WorldToCameraMatrix() const;
    // Through the lens: what every projection of a point (drawing, masks, picking, labels) uses.
    Matrix4 ProjectionMatrix() const;
    // Where a world point falls in the target, in pixels from its top-left corner (y down); z is
    // its depth in front of the camera, not positive for a point behind it.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The camera drawing right now, or nullptr.
    static Camera* Current();
    // The first shown, enabled camera whose object is tagged "MainCamera", or nullptr.
    static Camera* Main();

private:
    friend class Graphics;
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> _buffers;
    static Camera* _current;
};

} // namespace platform
