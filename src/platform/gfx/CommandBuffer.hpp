#pragma once
// A list of drawing commands a camera runs at one point of its frame (a CameraEvent). The
// list is data: the OpenGL back end executes it, the headless one records a copy of it.
#include "platform/gfx/Material.hpp"
#include "platform/gfx/ScreenRect.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/gfx/Vector4.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Points of a camera's frame, in the order they come.
enum class CameraEvent {
    BeforeForwardOpaque,
    AfterForwardOpaque,
    // After opaque geometry, before the image effects that follow it (and before
    // transparent geometry).
    BeforeImageEffectsOpaque,
    AfterImageEffectsOpaque,
    BeforeForwardAlpha,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterEverything,
};

const char* CameraEventName(CameraEvent event);

// Where a command reads or writes: the camera's own target, a temporary target named by a
// property identifier, or a texture.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget, Temporary, Texture };
    Kind kind = Kind::CameraTarget;
    int nameId = -1;
    std::shared_ptr<Texture> texture;

    static RenderTargetIdentifier CameraTarget() { return {}; }
    static RenderTargetIdentifier Temporary(int nameId) {
        return {Kind::Temporary, nameId, nullptr};
    }
    static RenderTargetIdentifier Of(std::shared_ptr<Texture> texture) {
        return {Kind::Texture, -1, std::move(texture)};
    }
    friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;
};

// Sizes of temporary targets: these values mean the camera's pixel width or height, or half of
// it (rounded up). A list's scissor rectangle, in the camera's pixels, is scaled to a target of
// half the size, grown by a pixel.
inline constexpr int CameraPixelSize = -1;
inline constexpr int HalfCameraPixelSize = -2;

namespace commands {

struct SetGlobalFloat {
    int nameId;
    float value;
};
struct SetGlobalVector {
    int nameId;
    Vector4 value;
};
struct SetGlobalTexture {
    int nameId;
    RenderTargetIdentifier value;
};
struct GetTemporary {
    int nameId;
    int width;
    int height;
    int depthBits;
    FilterMode filter;
    RenderTextureFormat format;
};
struct ReleaseTemporary {
    int nameId;
};
// Later copies and passes of the list write only inside rect (in the camera's pixels, from
// the top-left corner), until one with enabled false; the list's end disables it.
struct SetScissor {
    ScreenRect rect;
    bool enabled;
};
// Draws source into destination through the material's pass (source bound as _MainTex), or
// copies it when there is no material. overGeometry: only on the pixels where the camera's
// opaque geometry lies (a test against the camera's depth), the rest of the destination kept.
struct Blit {
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    std::shared_ptr<Material> material;
    int pass;
    bool overGeometry = false;
};

} // namespace commands

using Command = std::variant<commands::SetGlobalFloat, commands::SetGlobalVector,
                             commands::SetGlobalTexture, commands::GetTemporary,
                             commands::ReleaseTemporary, commands::Blit, commands::SetScissor>;

class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name(std::move(name)) {}

    std::string name;

    void Clear() { _commands.clear(); }
    void SetGlobalFloat(int nameId, float value);
    void SetGlobalVector(int nameId, Vector4 value);
    void SetGlobalTexture(int nameId, RenderTargetIdentifier value);
    void GetTemporaryRT(int nameId, int width, int height, int depthBits, FilterMode filter,
                        RenderTextureFormat format);
    void ReleaseTemporaryRT(int nameId);
    void EnableScissorRect(const ScreenRect& rect);
    void DisableScissorRect();
    // A plain copy.
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination);
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
              std::shared_ptr<Material> material, int pass);
    // A pass drawn only over the camera's opaque geometry, for one that would write over the
    // background what the destination already holds there (destination and camera of one size).
    void BlitOverGeometry(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                          std::shared_ptr<Material> material, int pass);

    const std::vector<Command>& Commands() const { return _commands; }
    std::size_t Size() const { return _commands.size(); }

private:
    std::vector<Command> _commands;
};

} // namespace platform
