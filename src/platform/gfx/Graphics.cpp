/*
 * Turns a scene into device work: RenderFrame paints the 2D list, lets RenderCamera build a
 * CameraFrame for each camera due, and hands both to the device at the end. On the way everything
 * to be drawn is folded into one shared hash, which is compared with the last frame's to tell
 * whether the picture changed. RenderCamera also works by itself, and then sends its frame to the
 * device at once. Component hooks run in the middle of these steps and may destroy or hide
 * objects, so cameras and renderers are held through Ref and checked again before use.
 */
#include "platform/gfx/Graphics.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Painter2D.hpp"
#include "platform/gfx/RecordingDevice.hpp"
#include "platform/gfx/Renderer.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace platform {

namespace {

// Not owned: whoever sets a device keeps it alive until another one, or nullptr, is set.
RenderDevice* currentDevice = nullptr;

RecordingDevice& DefaultDevice() {
    static RecordingDevice device;
    return device;
}

// Only the first light found counts. If there is none or it is hidden, the defaults of
// LightSettings stand.
LightSettings SceneLight(Scene& scene) {
    LightSettings settings;
    if (Light* light = scene.FindFirst<Light>(); light != nullptr && light->IsShown()) {
        // Forward is the way the light shines, so it is negated to point from the surface back to
        // the light.
        settings.towardLight = -light->GetTransform().Forward().Normalized();
        settings.color = light->color * light->intensity;
        settings.ambient = light->ambient;
    }
    return settings;
}

void CallShown(SceneObject& object, void (*call)(Component&, Camera&), Camera& camera) {
    // Indexed: a callback may add components to the object.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        // Tested just before each call, so a component hidden by an earlier callback is left out.
        if (component.IsShown()) {
            call(component, camera);
        }
    }
}

// What a frame shows, folded into 64 bits: equal for two frames that draw the same.
class FrameSignature {
public:
    void Reset() { _hash = Basis; }
    std::uint64_t Value() const { return _hash; }

    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // FNV-1a: xor, then multiply, for each byte. The order of the bytes matters, so the
            // same items drawn in another order give another value.
            _hash = (_hash ^ bytes[i]) * Prime;
        }
    }
    // The bits are hashed, not the number: 0.0f and -0.0f count as different, which costs at worst
    // a needless redraw.
    void Add(float value) { Bytes(&value, sizeof value); }
    void Add(std::uint64_t value) { Bytes(&value, sizeof value); }
    void Add(int value) { Bytes(&value, sizeof value); }
    void Add(bool value) { Add(value ? 1 : 0); }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void Add(Vector2 v) { Add(v.x), Add(v.y); }
    void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(Vector4 v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const ScreenRect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    void Add(const Matrix4& m) { Bytes(m.Data(), 16 * sizeof(float)); }
    void Add(const std::string& text) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        Add(static_cast<std::uint64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Add(const Texture* texture) {
        Add(texture != nullptr ? texture->Id() : 0);
        // The id stays the same when a picture's version moves on, so the version is hashed too.
        if (const auto* picture = dynamic_cast<const Texture2D*>(texture)) {
            Add(picture->Version());
        }
    }
    void Add(const RenderTargetIdentifier& id) {
        Add(static_cast<int>(id.kind)), Add(id.nameId), Add(id.texture.get());
    }
    void Add(const ShaderValue& value) {
        // The type index keeps values of different types apart even when their bytes are equal.
        Add(static_cast<int>(value.index()));
        std::visit(
            [this](const auto& v) {
                // Unwrapped so that the Texture overload is chosen and the picture's version is
                // included.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<Texture>>) {
                    Add(v.get());
                } else {
                    Add(v);
                }
            },
            value);
    }
    void Add(const Material* material) {
        if (material == nullptr) {
            Add(std::uint64_t{0});
            return;
        }
        // The values are hashed along with the id, because a property can change while the
        // material stays the same object.
        Add(material->Id());
        Add(material->GetShader().get());
        for (const auto& [property, value] : material->Values()) {
            Add(property);
            Add(value);
        }
    }
    void Add(const Command& command);
    void Add(const DrawItem2D& item);

private:
    static constexpr std::uint64_t Basis = 14695981039346656037ull;
    static constexpr std::uint64_t Prime = 1099511628211ull;
    std::uint64_t _hash = Basis;
};

void FrameSignature::Add(const Command& command) {
    // The index separates commands with equal fields. A command type without a branch below adds
    // its index alone, so a new type with fields needs a branch, or changes to those fields go
    // unnoticed.
    Add(static_cast<int>(command.index()));
    if (const auto* f = std::get_if<commands::SetGlobalFloat>(&command)) {
        Add(f->nameId), Add(f->value);
    } else if (const auto* v = std::get_if<commands::SetGlobalVector>(&command)) {
        Add(v->nameId), Add(v->value);
    } else if (const auto* t = std::get_if<commands::SetGlobalTexture>(&command)) {
        Add(t->nameId), Add(t->value);
    } else if (const auto* get = std::get_if<commands::GetTemporary>(&command)) {
        Add(get->nameId), Add(get->width), Add(get->height), Add(get->depthBits);
        Add(static_cast<int>(get->filter)), Add(static_cast<int>(get->format));
    } else if (const auto* release = std::get_if<commands::ReleaseTemporary>(&command)) {
        Add(release->nameId);
    } else if (const auto* blit = std::get_if<commands::Blit>(&command)) {
        Add(blit->source), Add(blit->destination), Add(blit->material.get()), Add(blit->pass);
        Add(blit->overGeometry);
    } else if (const auto* scissor = std::get_if<commands::SetScissor>(&command)) {
        Add(scissor->rect), Add(scissor->enabled);
    }
}

void FrameSignature::Add(const DrawItem2D& item) {
    Add(static_cast<int>(item.index()));
    if (const auto* q = std::get_if<draw2d::Quad>(&item)) {
        Add(q->rect), Add(q->uv), Add(q->color), Add(q->picture.get());
    } else if (const auto* g = std::get_if<draw2d::Glyph>(&item)) {
        Add(static_cast<std::uint64_t>(g->glyph)), Add(static_cast<int>(g->face));
        Add(g->pixelSize), Add(g->penX), Add(g->baseline), Add(g->color);
    } else if (const auto* t = std::get_if<draw2d::Triangles>(&item)) {
        // Hashed as raw memory, so Vector2 and Color must have no padding; stray padding bytes
        // would make equal frames look different.
        Bytes(t->positions.data(), t->positions.size() * sizeof(Vector2));
        Bytes(t->colors.data(), t->colors.size() * sizeof(Color));
    } else if (const auto* c = std::get_if<draw2d::Clip>(&item)) {
        Add(c->rect), Add(c->clipped);
    }
}

// Shared by RenderFrame and RenderCamera. A camera rendered outside RenderFrame adds to it as
// well, which does no harm because RenderFrame resets it first.
FrameSignature& CurrentSignature() {
    static FrameSignature signature;
    return signature;
}

// Zero stands for no earlier frame; see ForgetLastFrame.
std::uint64_t lastSignature = 0;

// While RenderFrame runs, camera frames wait here for the device, in the order they came.
struct PendingFrames {
    bool collecting = false;
    std::vector<CameraFrame> frames;
};

PendingFrames& Pending() {
    static PendingFrames pending;
    return pending;
}

// Folds one camera's finished frame into the hash. The camera's depth is not added itself: it
// decides the order in which frames are signed, and that order already changes the hash.
void Sign(FrameSignature& signature, const CameraFrame& frame) {
    const CameraSettings& s = frame.settings;
    signature.Add(frame.cameraName);
    signature.Add(s.orthographic), signature.Add(s.fieldOfView), signature.Add(s.orthographicSize);
    signature.Add(s.nearClipPlane), signature.Add(s.farClipPlane);
    signature.Add(static_cast<int>(s.clearFlags)), signature.Add(s.backgroundColor);
    signature.Add(s.targetTexture.get()), signature.Add(s.replacementShader.get());
    signature.Add(s.replacementTag);
    // Whether there is a rectangle is hashed before its numbers, so that switching the scissor on
    // or off shows.
    signature.Add(s.scissorRect.has_value());
    if (s.scissorRect) {
        signature.Add(*s.scissorRect);
    }
    signature.Add(frame.worldToView), signature.Add(frame.projection),
        signature.Add(frame.position);
    signature.Add(frame.pixelWidth), signature.Add(frame.pixelHeight);
    signature.Add(frame.light.towardLight), signature.Add(frame.light.color);
    signature.Add(frame.light.ambient);
    for (const std::vector<MeshDraw>* draws : {&frame.opaque, &frame.transparent}) {
        // The sizes mark where one list ends and the next begins: a draw that moves from opaque to
        // transparent changes both counts.
        signature.Add(static_cast<std::uint64_t>(draws->size()));
        for (const MeshDraw& draw : *draws) {
            signature.Add(draw.mesh->Id()), signature.Add(draw.mesh->Version());
            signature.Add(draw.objectToWorld);
            signature.Add(draw.material.get());
            signature.Add(draw.shader.get()), signature.Add(draw.subShader);
        }
    }
    for (const auto& [event, buffer] : frame.commandBuffers) {
        signature.Add(static_cast<int>(event));
        if (buffer) {
            for (const Command& command : buffer->Commands()) {
                signature.Add(command);
            }
        }
    }
}

// Smaller opaque rectangles hardly ever close the last gap; leaving them out keeps the test
// cheap on screens full of buttons and glyphs.
constexpr float LeastCoverShare = 1.0f / 64.0f;
// Bounds the work: 32 rectangles and the screen give at most 66 edges each way, so 65 by 65 cells,
// each tested against up to 32 rectangles.
constexpr std::size_t MostCoverRects = 32;

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give size zero instead of a negative one: spans 0 to 10 and
    // 20 to 30 yield x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace

// Errs towards false: a rectangle left out can only cause cameras to be drawn needlessly, never a
// visible one to be dropped. The order of the quads does not matter, since whatever is painted
// over an opaque fill still hides what the cameras drew.
bool Graphics::CoversScreen(const DrawList2D& list, Vector2 screen) {
    const ScreenRect whole{0, 0, screen.x, screen.y};
    // On a 1920 by 1080 screen this is 32400 pixels, the area of a 180 by 180 square.
    const float least = screen.x * screen.y * LeastCoverShare;
    std::vector<ScreenRect> rects;
    ScreenRect clip = whole;
    for (const DrawItem2D& item : list.Items()) {
        if (const auto* c = std::get_if<draw2d::Clip>(&item)) {
            // Each clip item replaces the one before it; clips do not nest here.
            clip = c->clipped ? Intersect(c->rect, whole) : whole;
        } else if (const auto* quad = std::get_if<draw2d::Quad>(&item)) {
            // Pictures may have see-through pixels: only solid fills count.
            if (quad->picture == nullptr && quad->color.a >= 1.0f) {
                const ScreenRect rect = Intersect(quad->rect, clip);
                if (rect.width * rect.height >= least) {
                    rects.push_back(rect);
                }
            }
        }
    }
    if (rects.empty()) {
        return false;
    }
    // Largest first, so that the cut to MostCoverRects drops the smallest.
    std::stable_sort(rects.begin(), rects.end(), [](const ScreenRect& a, const ScreenRect& b) {
        return a.width * a.height > b.width * b.height;
    });
    if (rects.size() > MostCoverRects) {
        rects.resize(MostCoverRects);
    }
    // The screen cut along every rectangle's edges: covered when each cell is inside one.
    std::vector<float> xs{0, screen.x};
    // The screen's own edges are included so that an uncovered strip along the border becomes a
    // cell too.
    std::vector<float> ys{0, screen.y};
    for (const ScreenRect& r : rects) {
        xs.insert(xs.end(), {r.x, r.x + r.width});
        ys.insert(ys.end(), {r.y, r.y + r.height});
    }
    for (std::vector<float>* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        // Testing the centre is enough, as no rectangle's edge runs through the inside of a cell.
        // With a screen 100 wide and fills from 0 to 60 and 60 to 100, the cuts are 0, 60, 100 and
        // the centres 30 and 80.
        const float cx = (xs[i] + xs[i + 1]) * 0.5f;
        if (cx <= 0 || cx >= screen.x) {
            continue;
        }
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const float cy = (ys[j] + ys[j + 1]) * 0.5f;
            if (cy <= 0 || cy >= screen.y) {
                continue;
            }
            if (std::none_of(rects.begin(), rects.end(),
                             [cx, cy](const ScreenRect& r) { return r.Contains(cx, cy); })) {
                return false;
            }
        }
    }
    return true;
}

void CameraNotification::Subscribe(const void* owner, std::function<void(Camera&)> callback) {
    // Drops the owner's earlier callback, so the new one takes its place at the end of the list.
    Unsubscribe(owner);
    _entries.push_back({owner, std::move(callback), true});
}

void CameraNotification::Unsubscribe(const void* owner) {
    for (Entry& entry : _entries) {
        if (entry.owner == owner) {
            // Only marked here, because Send walks the entries by index and erasing would shift
            // them under it. A marked entry that a running Send has not reached yet is skipped.
            entry.live = false;
        }
    }
    if (_sending == 0) {
        std::erase_if(_entries, [](const Entry& e) { return !e.live; });
    }
}

bool CameraNotification::IsSubscribed(const void* owner) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [owner](const Entry& e) { return e.live && e.owner == owner; });
}

std::size_t CameraNotification::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.live; }));
}

void CameraNotification::Send(Camera& camera) {
    // A counter and not a flag: a callback may render another camera, which sends again from
    // inside this call. Only the outermost Send removes dead entries.
    ++_sending;
    // Fixed before the loop, so callbacks subscribed meanwhile wait for the next Send.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].live) {
            // A copy: the callback may subscribe, which can move the entries.
            std::function<void(Camera&)> callback = _entries[i].callback;
            callback(camera);
        }
    }
    if (--_sending == 0) {
        std::erase_if(_entries, [](const Entry& e) { return !e.live; });
    }
}

RenderDevice& Graphics::Device() {
    return currentDevice != nullptr ? *currentDevice : DefaultDevice();
}

void Graphics::SetDevice(RenderDevice* device) {
    currentDevice = device;
    // The new device has not drawn the last image, so an equal signature must not let its first
    // frame be skipped.
    ForgetLastFrame();
}

void Graphics::ForgetLastFrame() {
    lastSignature = 0;
}

CameraNotification& Graphics::AfterCameraRender() {
    static CameraNotification notification;
    return notification;
}

// Must not be called from a hook it runs: the signature and the pending list are shared, and an
// inner call would clear both.
bool Graphics::RenderFrame(Scene& scene, bool skipUnchanged) {
    FrameSignature& signature = CurrentSignature();
    PendingFrames& pending = Pending();
    pending.frames.clear();
    pending.collecting = true;
    signature.Reset();
    // Painted first, drawn last: what it covers need not be drawn at all.
    DrawList2D list;
    Paint2D(scene, list);
    const Vector2 screen = Device().ScreenSize();
    // The same items on a resized screen are a new picture.
    signature.Add(screen);
    for (const DrawItem2D& item : list.Items()) {
        signature.Add(item);
    }
    const bool screenCovered = CoversScreen(list, screen);
    // Held by Ref since a hook of one camera may destroy another that is still waiting its turn.
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : scene.FindAll<Camera>()) {
        if (camera->IsShown()) {
            cameras.emplace_back(camera);
        }
    }
    // Cameras of equal depth keep the order in which the scene lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) {
                         return a->settings.depth < b->settings.depth;
                     });
    for (const Ref<Camera>& camera : cameras) {
        // A camera disabled or destroyed by an earlier camera's hooks is skipped, and so is one
        // drawing to the screen under an opaque 2D screen (hooks and command lists included).
        if (camera && camera->IsShown() && !(screenCovered && !camera->settings.targetTexture)) {
            RenderCamera(*camera);
        }
    }
    pending.collecting = false;
    // Compared only now, after the hooks, as they may change what later cameras show.
    const bool changed = signature.Value() != lastSignature;
    lastSignature = signature.Value();
    if (changed || !skipUnchanged) {
        RenderDevice& device = Device();
        device.BeginDrawing();
        // Frames of cameras that hooks rendered are in this list too, ahead of the camera whose
        // hook asked for them.
        for (const CameraFrame& frame : pending.frames) {
            device.RenderCamera(frame);
        }
        device.Draw2D(list);
    }
    // Lets go of the resources the frames refer to instead of holding them until the next frame.
    pending.frames.clear();
    return changed;
}

void Graphics::Paint2D(Scene& scene, DrawList2D& list) {
    std::vector<Painter2D*> painters;
    scene.VisitShown([&painters](Component& component) {
        if (auto* painter = dynamic_cast<Painter2D*>(&component); painter && painter->standalone) {
            painters.push_back(painter);
        }
        return true;
    });
    // Lower sorting orders paint first and so lie underneath; equal ones keep the order of the
    // visit.
    std::stable_sort(painters.begin(), painters.end(), [](const Painter2D* a, const Painter2D* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Painter2D* painter : painters) {
        painter->Paint(list);
    }
}

// Runs the camera's hooks, collects the renderers, runs their hooks, then copies the state into a
// CameraFrame, so that later changes to the camera or its renderers leave the frame's matrices and
// settings alone. The current camera is saved and put back at the end, which lets a hook render
// another camera from inside this call.
void Graphics::RenderCamera(Camera& camera) {
    Camera* previous = Camera::_current;
    Camera::_current = &camera;
    Ref<Camera> self(camera);

    CallShown(
        camera.Object(), [](Component& c, Camera&) { c.OnBeforeCameraRender(); }, camera);
    // The hooks may have destroyed the camera, and nothing of it may be touched from here on if
    // so.
    if (!self) {
        Camera::_current = previous;
        return;
    }

    Scene& scene = camera.GetScene();
    // Collected before their hooks run, so that a hook can change the scene without disturbing the
    // walk through it.
    std::vector<Ref<Renderer>> renderers;
    scene.VisitShown([&renderers](Component& component) {
        if (auto* renderer = dynamic_cast<Renderer*>(&component)) {
            renderers.emplace_back(renderer);
        }
        return true;
    });
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer && renderer->IsShown()) {
            CallShown(
                renderer->Object(), [](Component& c, Camera& cam) { c.OnWillBeDrawn(cam); },
                camera);
        }
    }

    CameraFrame frame;
    frame.cameraName = camera.Object().Name();
    frame.settings = camera.settings;
    // Read after the hooks, so a camera moved by one of them is drawn from its new place.
    frame.worldToView = camera.WorldToCameraMatrix();
    frame.projection = camera.ProjectionMatrix();
    frame.position = camera.GetTransform().WorldPosition();
    frame.pixelWidth = camera.PixelWidth();
    frame.pixelHeight = camera.PixelHeight();
    frame.light = SceneLight(scene);
    const std::shared_ptr<Shader>& replacement = camera.settings.replacementShader;
    for (const Ref<Renderer>& renderer : renderers) {
        // Checked again, because the hooks above may have destroyed or hidden a renderer or taken
        // away its mesh or material.
        if (!renderer || !renderer->IsShown() || !renderer->mesh || !renderer->sharedMaterial ||
            !renderer->sharedMaterial->GetShader()) {
            continue;
        }
        MeshDraw draw;
        draw.objectName = renderer->Object().Name();
        draw.mesh = renderer->mesh;
        draw.objectToWorld = renderer->GetTransform().LocalToWorldMatrix();
        draw.material = renderer->sharedMaterial;
        if (replacement) {
            const std::string& tag = camera.settings.replacementTag;
            draw.shader = replacement;
            // With a tag, the material's value for it picks the replacement's sub-shader; when
            // nothing matches, the object is left out of this camera's frame below.
            draw.subShader = tag.empty()
                                 ? replacement->Main()
                                 : replacement->FindSubShader(tag, draw.material->GetTag(tag));
        } else {
            draw.shader = draw.material->GetShader();
            draw.subShader = draw.shader->Main();
        }
        if (draw.subShader == nullptr || draw.subShader->passes.empty()) {
            continue;
        }
        if (draw.material->GetTag("Queue") == "Transparent") {
            frame.transparent.push_back(std::move(draw));
        } else {
            frame.opaque.push_back(std::move(draw));
        }
    }
    const Vector3 eye = frame.position;
    // Farthest first, so that nearer surfaces blend over those behind: an object 12 units away is
    // drawn before one at 5. Distance is measured to the object's origin, not to its nearest
    // point. Opaque draws keep the order of the visit.
    std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                     [eye](const MeshDraw& a, const MeshDraw& b) {
                         return Vector3::Distance(a.objectToWorld.GetTranslation(), eye) >
                                Vector3::Distance(b.objectToWorld.GetTranslation(), eye);
                     });
    frame.commandBuffers = camera.CommandBuffers();
    // Ordered by event; buffers for the same event stay in the order the camera holds them.
    std::stable_sort(frame.commandBuffers.begin(), frame.commandBuffers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Has to come before the frame is moved into the pending list, which would leave nothing to
    // sign.
    Sign(CurrentSignature(), frame);
    if (Pending().collecting) {
        Pending().frames.push_back(std::move(frame));
    } else {
        Device().RenderCamera(frame);
    }
    // Inside RenderFrame the frame is only queued at this point, so subscribers run before the
    // device has drawn it.
    AfterCameraRender().Send(camera);
    Camera::_current = previous;
}

} // namespace platform
