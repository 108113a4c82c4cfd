#pragma once
// Screen-space subsurface scattering, on the camera that draws the scene. Before its camera
// renders, a hidden mask camera draws the scene's scattering mask (objects wear their
// CP_SSSSS_Object host material, drawn through the mask replacement shader); then, at
// camEvent, the command list copies the frame, blurs the copy in four directions weighted by
// the mask (effect pass 0) and composites it back (effect pass 1). With no scattering object in
// view nothing of this runs; otherwise the mask covers only the objects' screen rectangle grown
// by the blur's reach, and the copies, blurs and composite only the objects' rectangle.
#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/CommandBuffer.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Texture.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CP_SSSSS_Main : public platform::Cloneable<CP_SSSSS_Main> {
public:
    CP_SSSSS_Main() = default;
    // Copies the configured fields; the list, material, mask camera and texture are made anew.
    CP_SSSSS_Main(const CP_SSSSS_Main& other);

    std::shared_ptr<platform::Shader> shader;
    std::shared_ptr<platform::Shader> maskReplacementShader;
    std::shared_ptr<platform::CommandBuffer> buffer;
    platform::CameraEvent camEvent = platform::CameraEvent::BeforeImageEffectsOpaque;
    std::shared_ptr<platform::Material> m_Material;
    int blurIterations = 1;
    float scatterDistance = 0.4f;
    float scatterIntensity = 1.0f;
    float softDepthBias = 0.05f;
    float affectDirect = 0.5f;
    platform::Ref<platform::Camera> maskRenderCamera;
    std::shared_ptr<platform::RenderTexture> maskTexture;
    std::string camName = "SSSSSMaskRenderCamera";
    // The passes run only where they can change a pixel: the copies, blurs and composite over
    // the scattering objects' screen rectangle (and the pixel a bilinear tap reads beyond it),
    // the mask camera's clear and draws over that rectangle grown by the blur's reach, where the
    // blur's taps read the mask. Pixels outside come out as the scene draw left them, and what
    // the blur reads outside its rectangle counts for nothing (the mask is empty there). The
    // blurs into the second blur target and the composite also skip the background. Off, every
    // pass covers the whole target.
    bool restrictToObjects = true;
    // The formats of the two blur targets; both give the picture of full floats, no channel of
    // any pixel more than one level away. The first holds the blur's halfway results: half
    // floats, at half the memory traffic (eight bits there move some pixels by two levels). The
    // second holds the frame's copy and, after each pair of passes, a result the next pass or
    // the composite reads back into the frame: the camera target's own format (Default), in
    // which the copy is made without drawing. The source target always takes that format: a
    // copy of the frame in its own format loses nothing.
    platform::RenderTextureFormat firstBlurFormat = platform::RenderTextureFormat::ARGBHalf;
    platform::RenderTextureFormat secondBlurFormat = platform::RenderTextureFormat::Default;

    // Full runs every pass at the camera's size. Reduced blurs in targets of half the camera's
    // size (a quarter of the blurs' pixels and memory): the blur is wide, so the picture stays
    // within a few levels of the full one, softer only along the organs' edges.
    enum class Form { Full, Reduced };
    Form form = Form::Full;
    // Whether the effect takes the reduced form by itself on a renderer that draws in software
    // and, with the full one, has drawn frames slower than SlowFrameSeconds for SlowForSeconds
    // on end. It keeps it from then on: going back would bring the slow frames back.
    bool adaptForm = true;
    static constexpr float SlowFrameSeconds = 1.0f / 30.0f + 0.002f;
    static constexpr float SlowForSeconds = 2.0f;

    // The effect material, made from shader on first use.
    const std::shared_ptr<platform::Material>& material();
    void ApplyBuffer();
    void UpdateBuffer();
    void CleanupBuffer();
    void RenderMasks();
    void CheckCamera();
    // Where the scattering objects shown fall on camera's target, in whole pixels from the
    // top-left corner (the whole target when one reaches behind the camera), kept within the
    // target; nullopt when none is in view.
    std::optional<platform::ScreenRect> ObjectsRect(const platform::Camera& camera) const;
    // ObjectsRect grown by the blur's reach (and the pixel a bilinear tap reads beyond it),
    // kept within the target: the pixels the blur reads.
    std::optional<platform::ScreenRect> ScatteringRect(const platform::Camera& camera) const;

    // The command list's name.
    static constexpr const char* BufferName = "Screen Space Subsurface Scattering";

protected:
    void OnShow() override;
    void OnHide() override;
    void OnBeforeCameraRender() override;
    void OnDebugOverlay() override;

private:
    platform::Camera* OwnCamera() const;
    // How far, in pixels of a target this high, the blur reads around a pixel it changes.
    float BlurReach(float height) const;

    // This frame's ObjectsRect of the rendering camera, grown by the pixel a bilinear tap reads
    // beyond it: where the command list writes; the whole target outside a frame.
    std::optional<platform::ScreenRect> _rect;
    // This frame's ScatteringRect: where the mask camera clears and draws.
    std::optional<platform::ScreenRect> _maskRect;
    // Real seconds of slow frames on end, drawn with the full form (see adaptForm).
    float _slowSeconds = 0;
    // Frame count of the last frame that drew the effect, so a frame counts once.
    std::int64_t _lastFrame = -1;
    // Watches the frames drawn with the full form; takes the reduced one when adaptForm says.
    void AdaptForm();
};
