#pragma once

#include "platform/core/Engine.hpp"
#include "platform/core/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Drives a scene on the headless back end for tests: build it, step frames with chosen seconds,
// find objects by path, read the log. Made afresh per test: it resets Time and the quit request
// and captures the log while it lives. Input helpers of the UI toolkit build on QueueEvent.
class TestHost {
public:
    TestHost();
    virtual ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Makes builder the only scene of the build list and loads it.
    void Load(SceneBuilder builder);
    void SetBuildList(std::vector<SceneBuilder> builders);
    void LoadScene(int buildIndex);

    // Runs frames frames, each covering realSeconds.
    void Step(float realSeconds = 1.0f / 60.0f, int frames = 1);

    // An object by its path from a root ("Canvas/Panel/Button") or by name, inactive included.
    SceneObject* Find(std::string_view path) const;
    // The first T on the object at path, or nullptr.
    template <class T> T* FindComponent(std::string_view path) const {
        SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    const std::vector<std::string>& InfoLog() const { return _log.Infos(); }
    const std::vector<std::string>& WarningLog() const { return _log.Warnings(); }
    const std::vector<std::string>& ErrorLog() const { return _log.Errors(); }
    void ClearLog() { _log.Clear(); }

    Engine& GetEngine() { return _engine; }
    Scene& GetScene() { return _engine.GetScene(); }
    HeadlessBackend& Backend() { return *_backend; }

private:
    LogCapture _log;
    HeadlessBackend* _backend;
    Engine _engine;
};

} // namespace platform
