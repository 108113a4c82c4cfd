/*
 * Blurs the camera's image over the scattering objects and blends the result back into the frame.
 * A second, disabled camera draws those objects with a replacement shader into a mask texture; a
 * command buffer attached to the own camera then blurs a copy of the frame and composites it.
 * OnShow creates these pieces, OnBeforeCameraRender refreshes them for each render, and OnHide
 * releases the material, mask and buffer. The order within a render matters: the rectangles first,
 * since the mask camera is clipped to one, then the mask, then the buffer that binds it.
 */
#include "rendering/CP_SSSSS_Main.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/Graphics.hpp"
#include "platform/gfx/Renderer.hpp"
#include "rendering/CP_SSSSS_Object.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// One over the square root of two, so the diagonal blur directions have length 1 like the
// horizontal and vertical ones.
constexpr float Diagonal = 0.70710677f;
// A bilinear tap reads the pixel beyond the one it falls in.
constexpr float BilinearReach = 2.0f;

// Widens a rectangle on all sides and cuts it to the target. {5, 10, 100, 50} grown by 8 in
// 640x480 gives {0, 2, 113, 66}: the left edge stops at 0 and the others move by the full 8.
ScreenRect Grown(const ScreenRect& rect, float by, float width, float height) {
    const float x0 = std::max(rect.x - by, 0.0f);
    const float y0 = std::max(rect.y - by, 0.0f);
    const float x1 = std::min(rect.x + rect.width + by, width);
    const float y1 = std::min(rect.y + rect.height + by, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// The material, mask texture and command buffer are left out, so a clone makes its own; sharing
// them would let one component's OnHide release or clear what the other still draws with.
CP_SSSSS_Main::CP_SSSSS_Main(const CP_SSSSS_Main& other)
    : Cloneable(other), shader(other.shader), maskReplacementShader(other.maskReplacementShader),
      camEvent(other.camEvent), blurIterations(other.blurIterations),
      scatterDistance(other.scatterDistance), scatterIntensity(other.scatterIntensity),
      softDepthBias(other.softDepthBias), affectDirect(other.affectDirect), camName(other.camName),
      form(other.form), adaptForm(other.adaptForm) {}

Camera* CP_SSSSS_Main::OwnCamera() const {
    return GetComponent<Camera>();
}

// Made on first use and dropped by OnHide, so a shader assigned while hidden is picked up at the
// next show.
const std::shared_ptr<Material>& CP_SSSSS_Main::material() {
    if (!m_Material) {
        m_Material = std::make_shared<Material>(shader);
        m_Material->name = "CP_SSSSS effect";
        m_Material->hideAndDontSave = true;
    }
    return m_Material;
}

void CP_SSSSS_Main::OnShow() {
    if (!Graphics::SupportsImageEffects()) {
        Log::Warning("CP_SSSSS_Main: image effects are not supported here; the effect is off");
        SetEnabled(false);
        return;
    }
    if (!shader || !Graphics::Device().IsSupported(*shader)) {
        Log::Warning("CP_SSSSS_Main: the effect shader is missing or not supported; the effect "
                     "is off");
        SetEnabled(false);
        return;
    }
    if (OwnCamera() == nullptr) {
        Log::Error("CP_SSSSS_Main on '", Object().Name(), "' needs a Camera on the same object");
        SetEnabled(false);
        return;
    }
    // Any earlier list is detached first. RenderMasks must come before UpdateBuffer, which binds
    // maskTexture, and ApplyBuffer must too, because UpdateBuffer returns at once without a list.
    CleanupBuffer();
    RenderMasks();
    ApplyBuffer();
    UpdateBuffer();
}

void CP_SSSSS_Main::OnHide() {
    m_Material.reset();
    if (maskTexture) {
        maskTexture->Release();
    }
    maskTexture.reset();
    CleanupBuffer();
}

// Both rectangles are cleared at the start, so a render without a current camera, or with
// restrictToObjects off, works on the whole target and not on an earlier render's area.
void CP_SSSSS_Main::OnBeforeCameraRender() {
    _rect.reset();
    _maskRect.reset();
    bool inView = true;
    if (const Camera* rendering = Camera::Current()) {
        const std::optional<ScreenRect> objects = ObjectsRect(*rendering);
        inView = objects.has_value();
        if (restrictToObjects && objects) {
            const auto width = static_cast<float>(rendering->PixelWidth());
            const auto height = static_cast<float>(rendering->PixelHeight());
            // Pixels are written only within _rect, but the blur looks up the mask as far as its
            // widest tap reaches, so the mask needs the larger margin.
            _rect = Grown(*objects, BilinearReach, width, height);
            _maskRect = Grown(*objects, BlurReach(height), width, height);
        }
    }
    if (!inView) {
        // Nothing would scatter: no mask, no pass.
        if (buffer) {
            buffer->Clear();
        }
        return;
    }
    // Runs before the buffer is recorded, so a switch to the reduced form already counts for this
    // render.
    AdaptForm();
    RenderMasks();
    if (buffer) {
        UpdateBuffer();
    }
}

void CP_SSSSS_Main::AdaptForm() {
    const std::int64_t frame = Time::FrameCount();
    // Several cameras can render within one frame; its time must be added only once.
    if (frame == _lastFrame) {
        return;
    }
    // Only frames that follow one drawn with the effect tell what it costs.
    const bool followsOne = _lastFrame >= 0 && frame == _lastFrame + 1;
    _lastFrame = frame;
    if (!adaptForm || form != Form::Full || !Graphics::DrawsInSoftware()) {
        _slowSeconds = 0;
        return;
    }
    const float seconds = Time::UnscaledDeltaTime();
    // A fast frame, or a gap in which the effect was not drawn, sets the sum back to zero, so only
    // an unbroken run of slow frames reaches SlowForSeconds.
    _slowSeconds = followsOne && seconds > SlowFrameSeconds ? _slowSeconds + seconds : 0.0f;
    if (_slowSeconds >= SlowForSeconds) {
        // Nothing here returns to the full form: the test above stops measuring as soon as form is
        // no longer Full.
        form = Form::Reduced;
        Log::Info("CP_SSSSS_Main: frames slower than 1/30 s for ", SlowForSeconds,
                  " s on a software renderer; the blurs now run at half size");
    }
}

void CP_SSSSS_Main::OnDebugOverlay() {
    DebugOverlay::Label({10, 10, 520, 20}, form == Form::Full
                                               ? "Scattering: full form"
                                               : "Scattering: reduced form (blurs at half size)");
}

// Computed afresh from the camera given, with the same margin as the mask's rectangle, whatever
// restrictToObjects says; empty when no scattering object is in view.
std::optional<ScreenRect> CP_SSSSS_Main::ScatteringRect(const Camera& camera) const {
    const std::optional<ScreenRect> objects = ObjectsRect(camera);
    if (!objects) {
        return std::nullopt;
    }
    const auto height = static_cast<float>(camera.PixelHeight());
    return Grown(*objects, BlurReach(height), static_cast<float>(camera.PixelWidth()), height);
}

float CP_SSSSS_Main::BlurReach(float height) const {
    // _BlurStr of the target's height (the first iteration's is the widest), and the pixel a
    // bilinear tap reads beyond.
    return std::ceil(Clamp01(scatterDistance * 0.12f - 0.02f) * height + BilinearReach);
}

// Projects the eight corners of each shown object's mesh bounds and joins the resulting boxes. The
// result may be larger than the visible shape, but it does not cut any of it off.
std::optional<ScreenRect> CP_SSSSS_Main::ObjectsRect(const Camera& camera) const {
    const auto width = static_cast<float>(camera.PixelWidth());
    const auto height = static_cast<float>(camera.PixelHeight());
    const ScreenRect whole{0, 0, width, height};
    const Matrix4 worldToClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    // Starts inside out, with the minimum at the far edge and the maximum at 0, so the first
    // object sets all four sides and no object at all ends as an empty result.
    float x0 = width;
    float y0 = height;
    float x1 = 0;
    float y1 = 0;
    for (const CP_SSSSS_Object* object : GetScene().FindAll<CP_SSSSS_Object>()) {
        const Renderer* renderer = object->GetComponent<Renderer>();
        if (!object->IsShown() || renderer == nullptr || !renderer->IsShown() || !renderer->mesh) {
            continue;
        }
        const Bounds bounds = renderer->mesh->GetBounds();
        const Matrix4 objectToClip = worldToClip * renderer->GetTransform().LocalToWorldMatrix();
        float ox0 = std::numeric_limits<float>::max();
        float oy0 = std::numeric_limits<float>::max();
        float ox1 = std::numeric_limits<float>::lowest();
        float oy1 = std::numeric_limits<float>::lowest();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the counter choose max or min per axis: corner 5, binary 101,
            // takes max.x, min.y and max.z.
            const Vector3 p{(corner & 1) ? bounds.max.x : bounds.min.x,
                            (corner & 2) ? bounds.max.y : bounds.min.y,
                            (corner & 4) ? bounds.max.z : bounds.min.z};
            // The corner's clip-space w, worked out before the projection: at or below zero the
            // point is not in front of the camera, and its projected position would be
            // meaningless.
            const float w = objectToClip.At(3, 0) * p.x + objectToClip.At(3, 1) * p.y +
                            objectToClip.At(3, 2) * p.z + objectToClip.At(3, 3);
            if (w <= 1e-4f) {
                // Reaching behind the camera: it may cover any part of the view.
                return whole;
            }
            const Vector3 ndc = objectToClip.MultiplyPoint(p);
            // Maps -1..1 to pixels with y turned to run downwards: ndc (0.5, 0.5) in 1920x1080
            // lands at (1440, 270).
            const float px = (ndc.x * 0.5f + 0.5f) * width;
            const float py = (0.5f - ndc.y * 0.5f) * height;
            ox0 = std::min(ox0, px);
            ox1 = std::max(ox1, px);
            oy0 = std::min(oy0, py);
            oy1 = std::max(oy1, py);
        }
        // Out of the view, it scatters nothing here.
        if (ox1 < 0 || oy1 < 0 || ox0 > width || oy0 > height) {
            continue;
        }
        x0 = std::min(x0, ox0);
        y0 = std::min(y0, oy0);
        x1 = std::max(x1, ox1);
        y1 = std::max(y1, oy1);
    }
    // Rounds outwards, so a partly covered pixel still counts, then cuts to the target.
    x0 = std::max(std::floor(x0), 0.0f);
    y0 = std::max(std::floor(y0), 0.0f);
    x1 = std::min(std::ceil(x1), width);
    y1 = std::min(std::ceil(y1), height);
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

// The list is attached once, still empty. Later updates refill the same object, so it need not be
// attached again.
void CP_SSSSS_Main::ApplyBuffer() {
    buffer = std::make_shared<CommandBuffer>(BufferName);
    if (Camera* camera = OwnCamera()) {
        camera->AddCommandBuffer(camEvent, buffer);
    }
}

void CP_SSSSS_Main::CleanupBuffer() {
    if (!buffer) {
        return;
    }
    buffer->Clear();
    if (Camera* camera = OwnCamera()) {
        // Removal names the event as well as the list, so camEvent has to keep the value it had in
        // ApplyBuffer for as long as the list is attached.
        camera->RemoveCommandBuffer(camEvent, buffer);
    }
    buffer.reset();
}

// Finds or creates the mask camera, makes the mask texture fit and sets both up for the next mask
// render. The camera is looked up by camName, inactive objects included, so components with the
// same camName share one.
void CP_SSSSS_Main::CheckCamera() {
    if (!maskRenderCamera) {
        SceneObject* object = GetScene().FindIncludingInactive(camName);
        if (object == nullptr) {
            object = &GetScene().CreateObject(camName);
        }
        Camera* camera = object->GetComponent<Camera>();
        if (camera == nullptr) {
            camera = &object->AddComponent<Camera>();
        }
        // It draws only when asked.
        camera->SetEnabled(false);
        maskRenderCamera = camera;
    }
    Camera* rendering = Camera::Current();
    // The view is copied from the camera now rendering, else from the main camera, else from the
    // own one.
    const Camera* source = rendering;
    if (source == nullptr) {
        source = Camera::Main();
    }
    if (source == nullptr) {
        source = OwnCamera();
    }
    if (source == nullptr) {
        Log::Error("CP_SSSSS_Main on '", Object().Name(),
                   "': no camera is rendering and there is no main or own camera to copy");
        return;
    }
    // Without a rendering camera the size comes from the own camera before the main one, since the
    // command buffer is attached to the own camera.
    const Camera* sized = rendering != nullptr ? rendering : OwnCamera();
    if (sized == nullptr) {
        sized = source;
    }
    // The mask follows the camera's pixel size: one left at an earlier size would be drawn with
    // another aspect ratio and land beside the organs (a resized window, full screen).
    if (maskTexture && (maskTexture->Width() != sized->PixelWidth() ||
                        maskTexture->Height() != sized->PixelHeight())) {
        maskTexture->Release();
        maskTexture.reset();
    }
    if (!maskTexture) {
        maskTexture = std::make_shared<RenderTexture>(sized->PixelWidth(), sized->PixelHeight(), 16,
                                                      RenderTextureFormat::ARGB32);
        maskTexture->name = "SSSSS mask";
        // Read at pixel centres by the composite and at whole taps by the blur: nearest samples
        // serve as well as bilinear ones, at a quarter of the reads.
        maskTexture->filterMode = FilterMode::Point;
    }
    Camera& mask = *maskRenderCamera;
    // Copying overwrites the mask camera's settings, so everything specific to the mask has to be
    // set again after it, on each call.
    if (source != &mask) {
        mask.CopyFrom(*source);
    }
    mask.settings.renderingPath = RenderingPath::Forward;
    mask.settings.allowHDR = false;
    mask.settings.targetTexture = maskTexture;
    mask.settings.scissorRect = _maskRect;
    mask.SetReplacementShader(maskReplacementShader, "RenderType");
}

// Outside a camera's render this only prepares the camera and the texture; that is enough for
// OnShow, where UpdateBuffer needs a texture to bind.
void CP_SSSSS_Main::RenderMasks() {
    CheckCamera();
    if (Camera::Current() != nullptr && maskRenderCamera) {
        maskRenderCamera->Render();
    }
}

// Records commands and draws nothing itself. The list is rebuilt from empty each time because the
// rectangle, the form, the mask texture and the public settings may all differ from the last
// render.
void CP_SSSSS_Main::UpdateBuffer() {
    // The list exists only while the component is shown.
    if (!buffer) {
        return;
    }
    buffer->Clear();
    const int blur1 = Shader::PropertyToID("_CPSSSSSBlur1");
    const int blur2 = Shader::PropertyToID("_CPSSSSSBlur2");
    const int source = Shader::PropertyToID("_CPSSSSSSource");
    const auto b1 = RenderTargetIdentifier::Temporary(blur1);
    const auto b2 = RenderTargetIdentifier::Temporary(blur2);
    const auto s = RenderTargetIdentifier::Temporary(source);
    const auto cameraTarget = RenderTargetIdentifier::CameraTarget();

    buffer->SetGlobalTexture(Shader::PropertyToID("_MaskTex"),
                             RenderTargetIdentifier::Of(maskTexture));
    // No depth of their own: the passes that keep to the organs test the camera's depth, and
    // three depth buffers of the window's size would be memory that nothing reads.
    const int blurSize = form == Form::Reduced ? HalfCameraPixelSize : CameraPixelSize;
    buffer->GetTemporaryRT(blur1, blurSize, blurSize, 0, FilterMode::Bilinear, firstBlurFormat);
    buffer->GetTemporaryRT(blur2, blurSize, blurSize, 0, FilterMode::Bilinear, secondBlurFormat);
    buffer->GetTemporaryRT(source, CameraPixelSize, CameraPixelSize, 0, FilterMode::Bilinear,
                           RenderTextureFormat::Default);
    buffer->SetGlobalFloat(Shader::PropertyToID("_SoftDepthBias"), softDepthBias * 0.05f * 0.2f);
    if (_rect) {
        buffer->EnableScissorRect(*_rect);
    }
    // Two copies of the frame: b2 is the one that gets blurred, and s stays sharp because the
    // composite writes to the camera's target and needs the original to read from.
    buffer->Blit(cameraTarget, b2);
    buffer->Blit(cameraTarget, s);

    const int blurStr = Shader::PropertyToID("_BlurStr");
    const int blurVec = Shader::PropertyToID("_BlurVec");
    const std::shared_ptr<Material>& effect = material();
    // Over the background (no organ, so no mask) the passes write back the pixel they read. B2
    // and the camera's target hold there what they would get, the plain copy of the frame: their
    // passes may run over the organs' geometry only. B1 holds nothing of this frame there, and
    // the bilinear taps by the organs' edges read the background beside them: its passes run
    // everywhere.
    const auto blitKeepingBackground = [this, &effect](RenderTargetIdentifier from,
                                                       RenderTargetIdentifier to, int pass) {
        if (_rect) {
            buffer->BlitOverGeometry(std::move(from), std::move(to), effect, pass);
        } else {
            buffer->Blit(std::move(from), std::move(to), effect, pass);
        }
    };
    // Each iteration blurs along four directions, going from b2 to b1 and back twice, so the
    // result ends in b2. The strength falls by 0.02 a time: scatterDistance 0.5 gives 0.04, 0.02,
    // then 0. With no iterations b2 remains the plain copy.
    for (int i = 1; i <= blurIterations; ++i) {
        buffer->SetGlobalFloat(blurStr,
                               Clamp01(scatterDistance * 0.12f - 0.02f * static_cast<float>(i)));
        buffer->SetGlobalVector(blurVec, Vector4(1, 0, 0, 0));
        buffer->Blit(b2, b1, effect, 0);
        buffer->SetGlobalVector(blurVec, Vector4(0, 1, 0, 0));
        blitKeepingBackground(b1, b2, 0);
        buffer->SetGlobalVector(blurVec, Vector4(Diagonal, Diagonal, 0, 0));
        buffer->Blit(b2, b1, effect, 0);
        buffer->SetGlobalVector(blurVec, Vector4(-Diagonal, Diagonal, 0, 0));
        blitKeepingBackground(b1, b2, 0);
    }

    buffer->SetGlobalTexture(Shader::PropertyToID("_BlurTex"), b2);
    buffer->SetGlobalFloat(Shader::PropertyToID("_EffectStr"), scatterIntensity);
    // The inverse of affectDirect: 0.3 there is passed on as 0.7.
    buffer->SetGlobalFloat(Shader::PropertyToID("_PreserveOriginal"), 1.0f - affectDirect);
    blitKeepingBackground(s, cameraTarget, 1);
    // Switched off again so the clipping does not carry over to what the camera draws after this
    // list.
    if (_rect) {
        buffer->DisableScissorRect();
    }
    buffer->ReleaseTemporaryRT(blur1);
    buffer->ReleaseTemporaryRT(blur2);
    buffer->ReleaseTemporaryRT(source);
}
