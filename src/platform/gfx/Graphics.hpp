#pragma once
// The frame's drawing step, shared by both back ends: the 2D painters (Painter2D.hpp) paint
// their list, cameras draw in depth order (see Camera.hpp for one camera's frame), then the
// device draws the 2D list over them. The device executes; this walks the scene and calls the
// components' drawing hooks.
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/DrawList2D.hpp"
#include "platform/gfx/RenderDevice.hpp"

#include <functional>
#include <vector>

namespace platform {

class Scene;

// Callbacks run after any camera has rendered, each with that camera. Subscribing and
// unsubscribing during a call take effect for the next one; an owner is subscribed once.
class CameraNotification {
public:
    void Subscribe(const void* owner, std::function<void(Camera&)> callback);
    void Unsubscribe(const void* owner);
    bool IsSubscribed(const void* owner) const;
    std::size_t Count() const;
    void Send(Camera& camera);

private:
    struct Entry {
        const void* owner;
        std::function<void(Camera&)> callback;
        bool live;
    };
    std::vector<Entry> _entries;
    int _sending = 0;
};

class Graphics {
public:
    // The device drawing goes to; a recording device (RecordingDevice.hpp) until one is set.
    static RenderDevice& Device();
    // nullptr puts the recording device back.
    static void SetDevice(RenderDevice* device);

    // Every shown, enabled camera of the scene in increasing depth, then the 2D painters.
    // Cameras drawing to the screen are left out when opaque 2D fills cover it whole. Returns
    // whether the frame differs from the one drawn before (what it drew, where and how). The
    // hooks always run; the device draws once the whole frame is known, and, with
    // skipUnchanged, not at all when the frame is the last one again (its image still stands).
    static bool RenderFrame(Scene& scene, bool skipUnchanged = false);
    // The next frame counts as changed (the last image was lost, another device draws).
    static void ForgetLastFrame();
    // Whether the list's opaque solid rectangles (within their clips) cover a screen of this
    // size in pixels; small ones are not counted.
    static bool CoversScreen(const DrawList2D& list, Vector2 screen);
    // One camera's frame, whether the camera is enabled or not.
    static void RenderCamera(Camera& camera);
    // Fills list from the scene's standalone painters.
    static void Paint2D(Scene& scene, DrawList2D& list);

    static CameraNotification& AfterCameraRender();
    static bool SupportsImageEffects() { return Device().SupportsImageEffects(); }
    static bool DrawsInSoftware() { return Device().DrawsInSoftware(); }
};

} // namespace platform
