/*
 * Holds a camera's settings and command lists and turns its transform and lens into the matrices
 * that place world points in the target. WorldToScreenPoint chains WorldToCameraMatrix and
 * ProjectionMatrix, and the latter takes its shape from Aspect, which reads the target texture's
 * size or, with none set, the screen's. Nothing is cached, so a change to the settings or the
 * transform shows in the next call. The drawing itself is handed to Graphics.
 */
#include "platform/gfx/Camera.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Graphics.hpp"

#include <algorithm>

namespace platform {

Camera* Camera::_current = nullptr;

// Target texture and replacement shader are shared pointers, so both cameras then refer to the
// same ones. The object's scale stays as it was.
void Camera::CopyFrom(const Camera& other) {
    settings = other.settings;
    Transform& own = GetTransform();
    own.SetWorldPosition(other.GetTransform().WorldPosition());
    own.SetWorldRotation(other.GetTransform().WorldRotation());
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    settings.replacementShader = std::move(shader);
    settings.replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    settings.replacementShader.reset();
    settings.replacementTag.clear();
}

void Camera::Render() {
    Graphics::RenderCamera(*this);
}

// A null list is dropped here, so readers of _buffers need no check. Adding one list twice keeps
// two entries.
void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    if (buffer) {
        _buffers.emplace_back(event, std::move(buffer));
    }
}

// Removes every entry with both this event and this very list; the same list at another event
// stays.
void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase_if(_buffers, [&](const auto& entry) {
        return entry.first == event && entry.second == buffer;
    });
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
    std::vector<std::shared_ptr<CommandBuffer>> found;
    for (const auto& [at, buffer] : _buffers) {
        if (at == event) {
            found.push_back(buffer);
        }
    }
    return found;
}

int Camera::PixelWidth() const {
    return settings.targetTexture ? settings.targetTexture->Width()
                                  : static_cast<int>(Graphics::Device().ScreenSize().x);
}

int Camera::PixelHeight() const {
    return settings.targetTexture ? settings.targetTexture->Height()
                                  : static_cast<int>(Graphics::Device().ScreenSize().y);
}

float Camera::Aspect() const {
    // Both sizes are raised to at least 1, so a target of zero height cannot cause a division by
    // zero.
    const int height = std::max(PixelHeight(), 1);
    return static_cast<float>(std::max(PixelWidth(), 1)) / static_cast<float>(height);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    // Position and rotation only: a scaled camera object does not distort the view.
    const Transform& t = GetTransform();
    return Matrix4::TRS(t.WorldPosition(), t.WorldRotation(), Vector3::One()).Inverse();
}

Matrix4 Camera::ProjectionMatrix() const {
    const CameraLens& lens = settings.lens;
    // An empty lens draws nothing sensible: the whole target instead.
    const bool whole = lens.IsWhole() || !(lens.width > 0) || !(lens.height > 0);
    // The lens's own shape: on a 1600x800 target, a lens of width 0.5 and height 1 gives 2 * 0.5 /
    // 1 = 1.
    const float aspect = whole ? Aspect() : Aspect() * lens.width / lens.height;
    Matrix4 projection;
    if (settings.orthographic) {
        const float h = settings.orthographicSize;
        projection = Matrix4::Orthographic(-h * aspect, h * aspect, -h, h, settings.nearClipPlane,
                                           settings.farClipPlane);
    } else {
        projection = Matrix4::Perspective(settings.fieldOfView, aspect, settings.nearClipPlane,
                                          settings.farClipPlane);
    }
    if (whole) {
        return projection;
    }
    // Clip coordinates of the whole target squeezed into the lens's part of it; the clip y grows
    // upwards where the lens's grows downwards.
    Matrix4 toLens;
    toLens.At(0, 0) = lens.width;
    // With x = 0.5 and width = 0.5 the offset is 0.5, so clip x from -1..1 lands on 0..1, the
    // right half.
    toLens.At(0, 3) = 2 * lens.x + lens.width - 1;
    toLens.At(1, 1) = lens.height;
    toLens.At(1, 3) = 1 - 2 * lens.y - lens.height;
    return toLens * projection;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 inView = WorldToCameraMatrix().MultiplyPoint3x4(world);
    // Dividing by a perspective depth of zero or less would give a meaningless or mirrored
    // position, so x and y are 0 and callers must check z first.
    if (!settings.orthographic && inView.z <= 0) {
        return {0, 0, inView.z};
    }
    const Vector3 ndc = ProjectionMatrix().MultiplyPoint(inView);
    // Clip y = 1 becomes pixel row 0, as clip y grows upwards and pixels grow downwards.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(PixelWidth()),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(PixelHeight()), inView.z};
}

Camera* Camera::Current() {
    return _current;
}

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    for (Camera* camera : scene->FindAll<Camera>()) {
        if (camera->IsShown() && camera->Object().Tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

} // namespace platform
