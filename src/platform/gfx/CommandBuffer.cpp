/*
 * Records drawing commands without running them: each recording method appends one value to
 * _commands, and the order of calls is the order in the list. Textures and materials are held by
 * shared pointer, so a recorded command keeps them alive until the list is cleared or destroyed.
 */
#include "platform/gfx/CommandBuffer.hpp"

namespace platform {

// Returns string literals, which the caller must not free. A value outside the enumeration gives
// "?".
const char* CameraEventName(CameraEvent event) {
    switch (event) {
    case CameraEvent::BeforeForwardOpaque:
        return "BeforeForwardOpaque";
    case CameraEvent::AfterForwardOpaque:
        return "AfterForwardOpaque";
    case CameraEvent::BeforeImageEffectsOpaque:
        return "BeforeImageEffectsOpaque";
    case CameraEvent::AfterImageEffectsOpaque:
        return "AfterImageEffectsOpaque";
    case CameraEvent::BeforeForwardAlpha:
        return "BeforeForwardAlpha";
    case CameraEvent::AfterForwardAlpha:
        return "AfterForwardAlpha";
    case CameraEvent::BeforeImageEffects:
        return "BeforeImageEffects";
    case CameraEvent::AfterEverything:
        return "AfterEverything";
    }
    return "?";
}

void CommandBuffer::SetGlobalFloat(int nameId, float value) {
    _commands.emplace_back(commands::SetGlobalFloat{nameId, value});
}

void CommandBuffer::SetGlobalVector(int nameId, Vector4 value) {
    _commands.emplace_back(commands::SetGlobalVector{nameId, value});
}

void CommandBuffer::SetGlobalTexture(int nameId, RenderTargetIdentifier value) {
    _commands.emplace_back(commands::SetGlobalTexture{nameId, std::move(value)});
}

// A width or height of CameraPixelSize is stored as it is, because no camera is known while
// recording; whoever runs the list has to resolve it.
void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBits,
                                   FilterMode filter, RenderTextureFormat format) {
    _commands.emplace_back(
        commands::GetTemporary{nameId, width, height, depthBits, filter, format});
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    _commands.emplace_back(commands::ReleaseTemporary{nameId});
}

void CommandBuffer::EnableScissorRect(const ScreenRect& rect) {
    _commands.emplace_back(commands::SetScissor{rect, true});
}

void CommandBuffer::DisableScissorRect() {
    // The empty rectangle is a filler: enabled = false is what ends the limit.
    _commands.emplace_back(commands::SetScissor{{}, false});
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination) {
    // The null material marks a plain copy, and pass 0 is then just a filler.
    _commands.emplace_back(commands::Blit{std::move(source), std::move(destination), nullptr, 0});
}

// The material is shared, not copied, so a change made to it after this call is visible through
// the recorded command too.
void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                         std::shared_ptr<Material> material, int pass) {
    _commands.emplace_back(
        commands::Blit{std::move(source), std::move(destination), std::move(material), pass});
}

void CommandBuffer::BlitOverGeometry(RenderTargetIdentifier source,
                                     RenderTargetIdentifier destination,
                                     std::shared_ptr<Material> material, int pass) {
    // The final true sets overGeometry, which the Blit overloads leave at its default of false.
    _commands.emplace_back(
        commands::Blit{std::move(source), std::move(destination), std::move(material), pass, true});
}

} // namespace platform
