// A seeded random-input driver over the whole app scene, and the invariants every frame of the
// app keeps. The same seed over the same back end replays the same events.
#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/ui/Input.hpp"

#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace platform {
class Scene;
class Slider;
class UiTestHost;
} // namespace platform

// What the monkey does to the app, through one back end or another.
class MonkeyInput {
public:
    virtual ~MonkeyInput() = default;

    virtual platform::Scene& GetScene() = 0;
    virtual platform::Vector2 ScreenSize() const = 0;
    // The error lines logged so far.
    virtual const std::vector<std::string>& Errors() const = 0;

    virtual void MovePointer(platform::Vector2 point) = 0;
    virtual void Button(int button, bool down) = 0;
    virtual void Key(platform::Key key, bool down) = 0;
    virtual void Touch(int finger, platform::Vector2 point, platform::TouchPhase phase) = 0;
    // What a back end cannot carry (the headless one has no wheel, letters or F11) it drops.
    virtual void Wheel(float steps) = 0;
    virtual void Letter(char letter) = 0;
    virtual void FunctionKey(int number) = 0;
    virtual void Resize(int width, int height) = 0;
    // The real seconds of the frames that follow (a back end with a clock of its own ignores it).
    virtual void SetFrameSeconds(float seconds) = 0;
    // One frame, with what was fed since the last.
    virtual void Frame() = 0;
};

// The monkey through the headless test host: any frame length, the screen resized at will.
class HeadlessMonkeyInput final : public MonkeyInput {
public:
    explicit HeadlessMonkeyInput(platform::UiTestHost& host) : _host(host) {}

    platform::Scene& GetScene() override;
    platform::Vector2 ScreenSize() const override;
    const std::vector<std::string>& Errors() const override;
    void MovePointer(platform::Vector2 point) override;
    void Button(int button, bool down) override;
    void Key(platform::Key key, bool down) override;
    void Touch(int finger, platform::Vector2 point, platform::TouchPhase phase) override;
    void Wheel(float) override {}
    void Letter(char) override {}
    void FunctionKey(int number) override;
    void Resize(int width, int height) override;
    void SetFrameSeconds(float seconds) override;
    void Frame() override;

private:
    platform::UiTestHost& _host;
};

// The invariants of a frame of the app scene; empty when all hold, else the first one broken:
// no error logged; one screen shown (the evaluation over the run it ends counts as one), with
// at most one popup open; the session's minute between 0 and the run's length, its speed 0 or
// one of the simulation screen's, its dose within the dose slider's range; at most fifty
// particles per view, each drawn with the look of its state; the four curves never going down.
std::string BrokenAppInvariant(platform::Scene& scene, const std::vector<std::string>& errors);

// How long the monkey lets the app run on its own: the longest pause, in frames, and the most
// frames a run is fast-forwarded towards its end.
struct MonkeyPace {
    int idleFrames = 60;
    int fastForwardFrames = 200;
};

class AppMonkey {
public:
    AppMonkey(std::uint32_t seed, MonkeyInput& input, MonkeyPace pace = {});
    // Puts back what the monkey changed outside the scene (the debug overlay).
    ~AppMonkey();
    AppMonkey(const AppMonkey&) = delete;
    AppMonkey& operator=(const AppMonkey&) = delete;

    // Sends `events` more events, checking the invariants after every frame, and stops early
    // once `frames` frames have run. False at the first broken invariant; Report() then names
    // it, with the seed and the last hundred events.
    bool Run(long events, long frames = std::numeric_limits<long>::max());
    const std::string& Report() const { return _report; }

    long Events() const { return _events; }
    long Frames() const { return _frames; }
    // Runs that reached their evaluation.
    int RunsEnded() const { return _runsEnded; }

private:
    bool Frame();
    // Writes the report of a broken invariant; false.
    bool Fail(const std::string& broken);
    bool Frames(int count);
    bool Event();
    bool Click(platform::Vector2 point, int clicks);
    // A drag over a slider checks that the slider let go shows the value under the release.
    bool Drag(platform::Vector2 from, platform::Vector2 to, int steps,
              const platform::Slider* slider = nullptr);
    bool Pinch(platform::Vector2 centre);
    bool PressKey(platform::Key key, bool shifted);
    bool Burst();
    bool FastForward();

    platform::Vector2 RandomPoint();
    // A point on a shown control that can be used, or on the named object, or anywhere.
    platform::Vector2 ControlPoint();
    bool PointOn(const std::string& path, platform::Vector2& point);
    // A slider that can be used, and a drag across it; nullptr when there is none.
    const platform::Slider* SliderPoint(platform::Vector2& from, platform::Vector2& to);

    void Note(std::string event);
    int Int(int min, int max);
    float Float(float min, float max);
    bool Chance(float p);

    std::uint32_t _seed;
    MonkeyInput& _input;
    MonkeyPace _pace;
    std::mt19937 _random;
    std::deque<std::string> _history;
    std::string _report;
    long _events = 0;
    long _frames = 0;
    int _runsEnded = 0;
    bool _evaluationShown = false;
    bool _overlayWasVisible = false;
};
