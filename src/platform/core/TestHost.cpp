/*
 * Drives an engine on a headless backend, so the caller decides when scenes load and frames run.
 */
#include "platform/core/TestHost.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Time.hpp"

namespace platform {
namespace {
HeadlessBackend* MakeBackend() {
    // Time and the quit request are global; each host starts from a clean state.
    Time::Reset();
    Application::ClearQuitRequest();
    return new HeadlessBackend;
}
} // namespace

// The engine takes ownership of the backend; the raw pointer kept here must be set first and
// serves Step.
TestHost::TestHost()
    : _backend(MakeBackend()), _engine(std::unique_ptr<platform::Backend>(_backend)) {}

TestHost::~TestHost() = default;

void TestHost::Load(SceneBuilder builder) {
    std::vector<SceneBuilder> builders;
    builders.push_back(std::move(builder));
    // The list must be in place before position 0 is loaded from it.
    SetBuildList(std::move(builders));
    LoadScene(0);
}

void TestHost::SetBuildList(std::vector<SceneBuilder> builders) {
    GetScene().SetBuildList(std::move(builders));
}

void TestHost::LoadScene(int buildIndex) {
    GetScene().LoadSceneNow(buildIndex);
}

void TestHost::Step(float realSeconds, int frames) {
    // Set once for the whole run: Step(0.5f, 3) steps three times at 0.5, while zero frames only
    // changes the setting.
    _backend->SetFrameSeconds(realSeconds);
    for (int i = 0; i < frames; ++i) {
        _engine.Step();
    }
}

SceneObject* TestHost::Find(std::string_view path) const {
    return _engine.GetScene().FindIncludingInactive(path);
}

} // namespace platform
