/*
 * Takes the place of a drawing back end: it draws nothing, but records cameras, command lists and
 * 2D lists, and tracks the ids of the resources they use. RenderCamera and Draw2D add ids and
 * OnGpuResourceGone takes them out, so LiveObjects counts what was used and still exists. The
 * records are trimmed by KeepLatest; the id sets shrink only through those notices.
 * HeadlessDrawing installs the device and the frame hook for as long as it lives.
 */
#include "platform/gfx/RecordingDevice.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/HeadlessBackend.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/Graphics.hpp"

namespace platform {

namespace {

// Drops the older half once the limit is passed: with a limit of 100, the 101st record removes 50
// and leaves 51. Positions in the list shift when that happens.
template <class T> void KeepLatest(std::vector<T>& records, std::size_t limit) {
    if (records.size() > limit) {
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(records.size() / 2));
    }
}

} // namespace

RecordingDevice::RecordingDevice() {
    GpuResources::AddListener(this);
}

RecordingDevice::~RecordingDevice() {
    GpuResources::RemoveListener(this);
}

void RecordingDevice::OnGpuResourceGone(GpuResourceKind kind, std::uint64_t id) {
    switch (kind) {
    case GpuResourceKind::Mesh:
        _meshes.erase(id);
        break;
    case GpuResourceKind::Texture:
        // The notice does not tell pictures from render targets, so both sets are tried; erasing
        // an absent id does nothing.
        _pictures.erase(id);
        _targets.erase(id);
        break;
    case GpuResourceKind::Shader:
        // Programs are keyed by shader id and sub-shader, so one shader can own several entries,
        // and all of them go.
        std::erase_if(_programs, [id](const auto& key) { return std::get<0>(key) == id; });
        break;
    }
}

void RecordingDevice::KeepTexture(const Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    if (dynamic_cast<const RenderTexture*>(texture) != nullptr) {
        _targets.insert(texture->Id());
    } else {
        _pictures.insert(texture->Id());
    }
}

// Sets make repeated draws count once. Mesh and shader may be null here, but the material must not
// be. Only textures the material holds itself are counted, not its shader's defaults.
void RecordingDevice::Keep(const MeshDraw& draw) {
    if (draw.mesh) {
        _meshes.insert(draw.mesh->Id());
    }
    if (draw.shader) {
        _programs.emplace(draw.shader->Id(), draw.subShader);
    }
    for (const auto& [property, value] : draw.material->Values()) {
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value)) {
            KeepTexture(texture->get());
        }
    }
}

GpuObjectCounts RecordingDevice::LiveObjects() const {
    return {_meshes.size(), _pictures.size(), _programs.size(), _targets.size()};
}

Vector2 RecordingDevice::ScreenSize() const {
    // An explicit screenSize wins, then the running engine's size, then 1920 x 1080.
    if (screenSize) {
        return *screenSize;
    }
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->ScreenSize() : Vector2{1920.0f, 1080.0f};
}

bool RecordingDevice::IsSupported(const Shader& shader) {
    for (const SubShader& sub : shader.SubShaders()) {
        for (const ShaderPass& pass : sub.passes) {
            // One pass without a vertex or fragment source rejects the whole shader.
            if (pass.vertexSource.empty() || pass.fragmentSource.empty()) {
                return false;
            }
        }
    }
    return shader.PassCount() > 0;
}

void RecordingDevice::RenderCamera(const CameraFrame& frame) {
    RecordedCamera camera;
    camera.cameraName = frame.cameraName;
    camera.pixelWidth = frame.pixelWidth;
    camera.pixelHeight = frame.pixelHeight;
    // 0 records that the camera had no target texture.
    camera.targetId = frame.settings.targetTexture ? frame.settings.targetTexture->Id() : 0;
    camera.replacementShader =
        frame.settings.replacementShader ? frame.settings.replacementShader->Name() : "";
    camera.scissorRect = frame.settings.scissorRect;
    KeepTexture(frame.settings.targetTexture.get());
    auto record = [this, &camera](const MeshDraw& draw) {
        Keep(draw);
        // The shader name is that of the material's own shader, which need not be draw.shader, the
        // one Keep counts.
        camera.draws.push_back({draw.objectName, draw.material->Id(), draw.material->name,
                                draw.material->GetShader()->Name(),
                                draw.subShader->Tag("RenderType")});
    };
    for (const MeshDraw& draw : frame.opaque) {
        record(draw);
    }
    events.push_back("camera " + frame.cameraName);
    // Logs the buffers attached to one event, in the frame's order. Textures they set globally are
    // counted too, since they might appear in no material.
    auto runAt = [&](CameraEvent event) {
        for (const auto& [at, buffer] : frame.commandBuffers) {
            if (at == event) {
                for (const Command& command : buffer->Commands()) {
                    if (const auto* set = std::get_if<commands::SetGlobalTexture>(&command)) {
                        KeepTexture(set->value.texture.get());
                    }
                }
                commandLists.push_back({frame.cameraName, at, buffer->name, buffer->Commands()});
                events.push_back("commands " + frame.cameraName + " " + CameraEventName(at) + " " +
                                 buffer->name);
            }
        }
    };
    // The calls follow the frame's drawing order: opaque draws, these five events, transparent
    // draws, then the last three. Moving one changes the order seen in commandLists and events.
    for (CameraEvent event :
         {CameraEvent::BeforeForwardOpaque, CameraEvent::AfterForwardOpaque,
          CameraEvent::BeforeImageEffectsOpaque, CameraEvent::AfterImageEffectsOpaque,
          CameraEvent::BeforeForwardAlpha}) {
        runAt(event);
    }
    for (const MeshDraw& draw : frame.transparent) {
        record(draw);
    }
    for (CameraEvent event : {CameraEvent::AfterForwardAlpha, CameraEvent::BeforeImageEffects,
                              CameraEvent::AfterEverything}) {
        runAt(event);
    }
    cameras.push_back(std::move(camera));
    KeepLatest(cameras, MaxCameras);
    KeepLatest(commandLists, MaxCameras);
    KeepLatest(events, 2 * MaxCameras);
}

void RecordingDevice::Draw2D(const DrawList2D& list) {
    for (const DrawItem2D& item : list.Items()) {
        if (const auto* quad = std::get_if<draw2d::Quad>(&item)) {
            KeepTexture(quad->picture.get());
        }
    }
    lists2D.push_back(list);
    KeepLatest(lists2D, Max2DLists);
}

// Empties the records only: the id sets stay, because the resources behind them still exist.
void RecordingDevice::Clear() {
    cameras.clear();
    commandLists.clear();
    lists2D.clear();
    events.clear();
}

HeadlessDrawing::HeadlessDrawing(HeadlessBackend& backend) : _backend(backend) {
    Graphics::SetDevice(&_device);
    // The hook captures the backend by reference, not this object. A frame is marked changed only
    // when RenderFrame returns true, while the overlay is collected either way.
    _backend.SetDrawHook([&backend](Scene& scene) {
        if (Graphics::RenderFrame(scene)) {
            backend.MarkFrameChanged();
        }
        DebugOverlay::Collect(scene);
    });
}

// Both registrations are undone in the body because _device is destroyed right after it, and
// Graphics would be left with a dangling pointer. The hook goes first, so it is no longer set when
// the device is taken away.
HeadlessDrawing::~HeadlessDrawing() {
    _backend.SetDrawHook(nullptr);
    Graphics::SetDevice(nullptr);
}

} // namespace platform
