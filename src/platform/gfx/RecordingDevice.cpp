#include "platform/gfx/RecordingDevice.hpp"

#include "platform/core/HeadlessBackend.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/Graphics.hpp"

namespace platform {

namespace {

template <class T> void KeepLatest(std::vector<T>& records, std::size_t limit) {
    if (records.size() > limit) {
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(records.size() / 2));
    }
}

} // namespace

bool RecordingDevice::IsSupported(const Shader& shader) {
    for (const SubShader& sub : shader.SubShaders()) {
        for (const ShaderPass& pass : sub.passes) {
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
    camera.targetId = frame.settings.targetTexture ? frame.settings.targetTexture->Id() : 0;
    camera.replacementShader =
        frame.settings.replacementShader ? frame.settings.replacementShader->Name() : "";
    auto record = [&camera](const MeshDraw& draw) {
        camera.draws.push_back({draw.objectName, draw.material->Id(), draw.material->name,
                                draw.material->GetShader()->Name(),
                                draw.subShader->Tag("RenderType")});
    };
    for (const MeshDraw& draw : frame.opaque) {
        record(draw);
    }
    events.push_back("camera " + frame.cameraName);
    auto runAt = [&](CameraEvent event) {
        for (const auto& [at, buffer] : frame.commandBuffers) {
            if (at == event) {
                commandLists.push_back({frame.cameraName, at, buffer->name, buffer->Commands()});
                events.push_back("commands " + frame.cameraName + " " + CameraEventName(at) + " " +
                                 buffer->name);
            }
        }
    };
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
    lists2D.push_back(list);
    KeepLatest(lists2D, Max2DLists);
}

void RecordingDevice::Clear() {
    cameras.clear();
    commandLists.clear();
    lists2D.clear();
    events.clear();
}

HeadlessDrawing::HeadlessDrawing(HeadlessBackend& backend) : _backend(backend) {
    Graphics::SetDevice(&_device);
    _backend.SetDrawHook([](Scene& scene) {
        Graphics::RenderFrame(scene);
        DebugOverlay::Collect(scene);
    });
}

HeadlessDrawing::~HeadlessDrawing() {
    _backend.SetDrawHook(nullptr);
    Graphics::SetDevice(nullptr);
}

} // namespace platform
