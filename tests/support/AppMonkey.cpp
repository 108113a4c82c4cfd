/*
 * Plays random input into the app and stops at the first fault it finds. AppMonkey::Run draws one
 * event at a time; the event notes what it does, feeds a MonkeyInput and plays frames. Frame tests
 * the invariants after each frame, and its false travels back through the helpers to Run, with the
 * report stored by Fail. The seed drives both the monkey's choices and the app's random draws, so
 * the number and order of draws are part of a replay. HeadlessMonkeyInput plays the events through
 * a UiTestHost.
 */
#include "AppMonkey.hpp"
#include "AppPages.hpp"

#include "app/run/SimulationControls.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "particles/Particle.hpp"
#include "particles/ParticleInitializer.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "simulation/Amounts.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/ui/Popup_In_Out.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

using namespace platform;
using namespace AppPages;
using Quillon::Substance::ParticleState;

namespace {

constexpr std::size_t HistoryLength = 100;
constexpr int ParticlesPerView = 50;
// The longest frame the monkey plays, in real seconds.
constexpr float LongestFrame = 0.25f;

const std::string Screens[] = {EntryPage::Root,      ObjectivePage::Root, ClassBoard.Root,
                               FreeBoard.Root,       SummaryPage::Root,   SimulationPage::Root,
                               EvaluationPage::Root, EndPage::Root};
const std::string Curves[] = {SimulationPage::Curve("Liberated"), SimulationPage::Curve("Absorbed"),
                              SimulationPage::Curve("Degraded"),
                              SimulationPage::Curve("Eliminated")};
const std::string Boards[] = {ClassBoard.Root, FreeBoard.Root};

bool Shown(const Scene& scene, const std::string& path) {
    const SceneObject* object = scene.FindIncludingInactive(path);
    return object != nullptr && object->ActiveInHierarchy();
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        path = t->Object().Name() + "/" + path;
    }
    return path;
}

std::string Point(Vector2 p) {
    std::ostringstream out;
    out << '(' << std::lround(p.x) << ',' << std::lround(p.y) << ')';
    return out.str();
}

// The material name each state is drawn with in the app scene.
// The particle views name each look's material after its amount ("ParticleLiberated").
std::string LookOf(ParticleState state) {
    return "Particle" + std::string(AmountOf(state).name);
}

// Returns the fault in words, or an empty string when screens and popups are in order, as the
// three checks after it do for their own subjects.
std::string BrokenScreens(const Scene& scene) {
    std::vector<std::string> shown;
    for (const std::string& screen : Screens) {
        if (Shown(scene, screen)) {
            shown.emplace_back(screen);
        }
    }
    // The evaluation opens over the run it ends.
    if (Shown(scene, EvaluationPage::Root)) {
        std::erase(shown, SimulationPage::Root);
    }
    if (shown.size() != 1) {
        std::string list;
        for (const std::string& s : shown) {
            list += " " + s;
        }
        return std::to_string(shown.size()) + " screens shown:" + list;
    }
    std::vector<std::string> open;
    for (ModalPopup* popup : scene.FindAll<ModalPopup>()) {
        // One leaving as the next comes is not two open.
        const auto* pop = popup->Object().GetComponent<Popup_In_Out>();
        if (popup->IsOpen() && !(pop != nullptr && pop->IsPoppingOut())) {
            open.push_back(PathOf(popup->Object()));
        }
    }
    // A word of a popup's text opens its definition over it.
    const bool definitionOver = std::erase(open, DefinitionPage::Root) > 0 && !open.empty();
    // The definition is already out of the list: one popup with a definition over it leaves 1 and
    // passes, two with a definition leave 2 and are reported as 3. A definition open alone also
    // passes.
    if (open.size() > 1) {
        return std::to_string(open.size() + (definitionOver ? 1 : 0)) + " popups open: " + open[0] +
               ", " + open[1];
    }
    return {};
}

std::string BrokenSession(const Scene& scene) {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return "no session";
    }
    std::ostringstream out;
    const SceneObject* screen = scene.FindIncludingInactive(SimulationPage::Root);
    const auto* controls = screen != nullptr ? screen->GetComponent<SimulationControls>() : nullptr;
    // The frame that ends a run may carry its minute past the run's length by what one frame
    // covers (the view then draws its last point beyond the graph's edge): at most
    // LongestFrame s at x4.
    const float overshoot =
        controls != nullptr ? std::ceil(LongestFrame * 4 * controls->defaultSpeed / 60) : 0;
    // With a default speed of 90 the overshoot is ceil(0.25 * 4 * 90 / 60) = ceil(1.5) = 2, so a
    // run of 240 minutes may stand at 242 but not at 243. Without the controls no overshoot is
    // allowed.
    if (session->curDuration < 0 || session->curDuration > session->maxDuration + overshoot) {
        out << "minute " << session->curDuration << " outside 0-" << session->maxDuration;
        return out.str();
    }
    // Off the run the session keeps its first speed, or the last run's.
    if (screen != nullptr && screen->ActiveInHierarchy()) {
        if (controls != nullptr) {
            const float d = controls->defaultSpeed;
            const float speed = session->timeMultiplier;
            // Compared exactly: doubling a float loses nothing, so a speed made from the same
            // default by these factors needs no tolerance.
            if (speed != 0 && speed != d && speed != 2 * d && speed != 4 * d) {
                out << "speed " << speed << " is not 0 or " << d << " x1, x2 or x4";
                return out.str();
            }
            // The rule holds in one direction: a speed of 0 without the pause flag is accepted.
            if (session->isSimuPaused && speed != 0) {
                out << "paused at speed " << speed;
                return out.str();
            }
        }
    }
    for (const std::string& path : Boards) {
        const SceneObject* screen = scene.FindIncludingInactive(path);
        const MainBoard* board = screen != nullptr ? screen->GetComponent<MainBoard>() : nullptr;
        const Slider* slider = board != nullptr ? board->GetElements().doseSlider.Get() : nullptr;
        if (slider == nullptr) {
            continue;
        }
        // The larger factor gives the bound, as the drug is not looked at here. With a slider that
        // ends at 10 and factors of 100 and 10, the most is 1000 mg for either drug.
        const auto factor = std::max(board->GetElements().pataremacolDoseFactor,
                                     board->GetElements().phormineDoseFactor);
        const float most = slider->maxValue() * static_cast<float>(factor);
        if (session->doseMg < 0 || static_cast<float>(session->doseMg) > most) {
            out << "dose " << session->doseMg << " mg outside the slider's 0-" << most << " mg";
            return out.str();
        }
    }
    return {};
}

std::string BrokenParticles(const Scene& scene) {
    for (const ParticleInitializer* initializer : scene.FindAll<ParticleInitializer>()) {
        if (initializer->Particles() &&
            initializer->Particles()->size() > static_cast<std::size_t>(ParticlesPerView)) {
            return PathOf(initializer->Object()) + " lists " +
                   std::to_string(initializer->Particles()->size()) + " particles";
        }
    }
    std::size_t count = 0;
    for (const Particle* particle : scene.FindAll<Particle>()) {
        // Counted before the look is examined, so that a particle without a renderer or material
        // still weighs in the scene's total of 100.
        ++count;
        const Renderer* renderer = particle->GetRenderer();
        if (renderer == nullptr || renderer->sharedMaterial == nullptr) {
            continue;
        }
        const std::string look = LookOf(particle->ParticleState());
        if (renderer->sharedMaterial->name != look) {
            return PathOf(particle->Object()) + " in state " +
                   std::to_string(static_cast<int>(particle->ParticleState())) + " is drawn as " +
                   renderer->sharedMaterial->name;
        }
    }
    if (count > 2 * ParticlesPerView) {
        return std::to_string(count) + " particles in the scene";
    }
    return {};
}

// Neither coordinate may fall from one point to the next. An empty curve or a single point has no
// pair to compare and passes.
std::string BrokenCurves(const Scene& scene) {
    for (const std::string& path : Curves) {
        const SceneObject* object = scene.FindIncludingInactive(path);
        const PolylineShape* curve =
            object != nullptr ? object->GetComponent<PolylineShape>() : nullptr;
        if (curve == nullptr) {
            continue;
        }
        const PolylinePoints& points = curve->Points();
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector2 a = points[i - 1].point;
            const Vector2 b = points[i].point;
            // A step back of up to about 0.001 is let through as rounding: from x 5.0000 to 4.9995
            // passes, to 4.9980 is reported.
            if (b.x < a.x - 1e-3f || b.y < a.y - 1e-3f) {
                return std::string(path) + " goes back from " + Point(a) + " to " + Point(b) +
                       " at point " + std::to_string(i);
            }
        }
    }
    return {};
}

} // namespace

// Gives the first fault in words, or an empty string when all holds. A logged error hides the
// other checks, and their order decides which of several faults in one frame is told.
std::string BrokenAppInvariant(Scene& scene, const std::vector<std::string>& errors) {
    if (!errors.empty()) {
        return "error logged: " + errors.front();
    }
    for (auto check : {BrokenScreens, BrokenSession, BrokenParticles, BrokenCurves}) {
        if (std::string broken = check(scene); !broken.empty()) {
            return broken;
        }
    }
    return {};
}

Scene& HeadlessMonkeyInput::GetScene() {
    return _host.GetScene();
}

Vector2 HeadlessMonkeyInput::ScreenSize() const {
    return const_cast<UiTestHost&>(_host).Backend().ScreenSize();
}

const std::vector<std::string>& HeadlessMonkeyInput::Errors() const {
    return _host.ErrorLog();
}

// The closure goes into the back end's queue with the point held by value, because the parameter
// is gone once this call returns. Buttons, keys and touches are queued the same way.
void HeadlessMonkeyInput::MovePointer(Vector2 point) {
    _host.Backend().QueueEvent([point] { Input::FeedMouseMove(point); });
}

void HeadlessMonkeyInput::Button(int button, bool down) {
    _host.Backend().QueueEvent([button, down] { Input::FeedMouseButton(button, down); });
}

void HeadlessMonkeyInput::Key(platform::Key key, bool down) {
    _host.Backend().QueueEvent([key, down] { Input::FeedKey(key, down); });
}

void HeadlessMonkeyInput::Touch(int finger, Vector2 point, TouchPhase phase) {
    _host.Backend().QueueEvent([finger, point, phase] {
        if (phase == TouchPhase::Began) {
            Input::FeedTouchDown(finger, point);
        } else if (phase == TouchPhase::Moved) {
            Input::FeedTouchMove(finger, point);
        } else {
            Input::FeedTouchUp(finger, point);
        }
    });
}

void HeadlessMonkeyInput::FunctionKey(int number) {
    // What the window's back end does with F12; F11's full screen has no headless meaning.
    if (number == 12) {
        DebugOverlay::Toggle();
    }
}

void HeadlessMonkeyInput::Resize(int width, int height) {
    _host.Backend().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void HeadlessMonkeyInput::SetFrameSeconds(float seconds) {
    _host.Backend().SetFrameSeconds(seconds);
}

void HeadlessMonkeyInput::Frame() {
    _host.Step(_host.Backend().FrameSeconds());
}

AppMonkey::AppMonkey(std::uint32_t seed, MonkeyInput& input, MonkeyPace pace)
    : _seed(seed), _input(input), _pace(pace), _random(seed),
      _overlayWasVisible(DebugOverlay::Visible()) {
    // The app's own random draws (wobbles, paths) replay with the events.
    Random::SetSeed(seed);
}

AppMonkey::~AppMonkey() {
    DebugOverlay::SetVisible(_overlayWasVisible);
}

// Both ends are included, so an index needs size - 1 as max and an empty list must be kept out
// beforehand. The distribution's algorithm is the standard library's own, so a seed is sure to
// replay only with the same library.
int AppMonkey::Int(int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(_random);
}

float AppMonkey::Float(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(_random);
}

bool AppMonkey::Chance(float p) {
    return Float(0, 1) < p;
}

// The number is that of the event under way, so all notes of one event share it; callers indent
// the steps within an event.
void AppMonkey::Note(std::string event) {
    _history.push_back("#" + std::to_string(_events) + " " + std::move(event));
    if (_history.size() > HistoryLength) {
        _history.pop_front();
    }
}

// Plays one frame and then tests the app, so a fault is caught in the frame where it shows. After
// a false the report is written, and callers must return at once.
bool AppMonkey::Frame() {
    _input.Frame();
    ++_frames;
    Scene& scene = _input.GetScene();
    const bool evaluation = Shown(scene, EvaluationPage::Root);
    // Counts a run at the change from hidden to shown: an evaluation that stays up for 50 frames
    // adds 1, not 50.
    if (evaluation && !_evaluationShown) {
        ++_runsEnded;
    }
    _evaluationShown = evaluation;
    const std::string broken = BrokenAppInvariant(scene, _input.Errors());
    return broken.empty() || Fail(broken);
}

// Always returns false, so that a caller can return it directly. The replay line counts events up
// to and including the failing one, which is as far as a run with the same seed has to go.
bool AppMonkey::Fail(const std::string& broken) {
    std::ostringstream out;
    out << "seed " << _seed << ", event " << _events << ", frame " << _frames << ": " << broken
        << "\nthe last " << _history.size() << " events:\n";
    for (const std::string& event : _history) {
        out << "  " << event << '\n';
    }
    out << "replay: PHARMACO_MONKEY_SEED=" << _seed << " PHARMACO_MONKEY_EVENTS=" << _events
        << '\n';
    _report = out.str();
    return false;
}

bool AppMonkey::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!Frame()) {
            return false;
        }
    }
    return true;
}

// The frame limit is looked at between events only, so an event once begun may pass it. The limit
// is held against _frames, which runs on from one call to the next, while events counts for this
// call alone.
bool AppMonkey::Run(long events, long frames) {
    for (long i = 0; i < events && _frames < frames; ++i) {
        ++_events;
        if (!Event()) {
            return false;
        }
    }
    return true;
}

// A width of 50 gives x from 0 to 49. Braces are evaluated from left to right, which fixes that x
// is drawn before y.
Vector2 AppMonkey::RandomPoint() {
    const Vector2 screen = _input.ScreenSize();
    return {Float(0, screen.x - 1), Float(0, screen.y - 1)};
}

bool AppMonkey::PointOn(const std::string& path, Vector2& point) {
    const SceneObject* object = _input.GetScene().FindIncludingInactive(path);
    const LayoutRect* rect = object != nullptr && object->ActiveInHierarchy()
                                 ? object->GetComponent<LayoutRect>()
                                 : nullptr;
    if (rect == nullptr) {
        return false;
    }
    point = rect->ScreenRectangle().PointAt({Float(0.1f, 0.9f), Float(0.1f, 0.9f)});
    return true;
}

// Picks among the controls that are shown, usable and touch the screen, or takes a random point if
// there are none. Whether a popup covers the control is not asked.
Vector2 AppMonkey::ControlPoint() {
    const Vector2 screen = _input.ScreenSize();
    std::vector<const LayoutRect*> targets;
    for (const Selectable* control : Selectable::AllSelectables()) {
        const LayoutRect* rect = control->Object().GetComponent<LayoutRect>();
        if (rect == nullptr || !control->IsShown() || !control->IsInteractable()) {
            continue;
        }
        const UiRect r = rect->ScreenRectangle();
        // A control partly on the screen counts. One at x -30 and 100 wide reaches 70 and stays
        // in; the 20 to 80 per cent drawn below then gives x from -10 to 50, so the press itself
        // may fall outside.
        if (r.x + r.width > 0 && r.y + r.height > 0 && r.x < screen.x && r.y < screen.y) {
            targets.push_back(rect);
        }
    }
    if (targets.empty()) {
        return RandomPoint();
    }
    const LayoutRect* rect = targets[static_cast<std::size_t>(Int(0, int(targets.size()) - 1))];
    Note("  aiming at " + PathOf(rect->Object()));
    return rect->ScreenRectangle().PointAt({Float(0.2f, 0.8f), Float(0.2f, 0.8f)});
}

const Slider* AppMonkey::SliderPoint(Vector2& from, Vector2& to) {
    std::vector<const Slider*> sliders;
    for (const Slider* slider : _input.GetScene().FindAll<Slider>()) {
        if (slider->IsInteractable() && slider->Object().GetComponent<LayoutRect>() != nullptr) {
            sliders.push_back(slider);
        }
    }
    if (sliders.empty()) {
        return nullptr;
    }
    const Slider* slider = sliders[static_cast<std::size_t>(Int(0, int(sliders.size()) - 1))];
    const UiRect r = slider->Object().GetComponent<LayoutRect>()->ScreenRectangle();
    from = r.PointAt({Float(0, 1), 0.5f});
    // The release may lie a fifth of the width beyond either end, past the slider's limits: one
    // 200 wide at x 100 gives 60 to 340.
    to = r.PointAt({Float(-0.2f, 1.2f), Float(0.3f, 0.7f)});
    return slider;
}

// Arrival, press and release each get a frame, so the app does not meet both edges of a click at
// once. A single click takes 3 frames, a double one 5.
bool AppMonkey::Click(Vector2 point, int clicks) {
    Note((clicks == 2 ? "double click " : "click ") + Point(point));
    _input.MovePointer(point);
    if (!Frame()) {
        return false;
    }
    for (int i = 0; i < clicks; ++i) {
        _input.Button(0, true);
        if (!Frame()) {
            return false;
        }
        _input.Button(0, false);
        if (!Frame()) {
            return false;
        }
    }
    return true;
}

// Plays a frame to arrive, one to press, one for each step and, unless the last move lets go, one
// to release: 3 steps take 5 or 6 frames. steps must be at least 1, as with none a release due
// with the last move would not happen and the button would stay down.
bool AppMonkey::Drag(Vector2 from, Vector2 to, int steps, const Slider* slider) {
    // A hand often lets go in the frame of its last move.
    const bool releaseWithLastMove = Chance(0.5f);
    Note("drag " + Point(from) + " to " + Point(to) + " in " + std::to_string(steps) +
         (releaseWithLastMove ? ", let go moving" : ""));
    _input.MovePointer(from);
    if (!Frame()) {
        return false;
    }
    // The slider itself, not a popup over it, takes the press; a drag shorter than the event
    // system's threshold leaves it at the press.
    Ref<SceneObject> pressed;
    if (slider != nullptr) {
        // Looked up after the pointer has arrived and before the press, which may change what lies
        // on top. The topmost graphic can be a part of the slider, so the search climbs through
        // its parents.
        const Graphic* top = EventSystem::RaycastTop(from);
        const EventSystem* events = EventSystem::Current();
        for (const Transform* t = top != nullptr ? &top->GetTransform() : nullptr; t != nullptr;
             t = t->Parent()) {
            if (&t->Object() == &slider->Object()) {
                if (events != nullptr && Vector2::Distance(from, to) >= events->dragThreshold) {
                    pressed = Ref<SceneObject>(slider->Object());
                }
                break;
            }
        }
    }
    _input.Button(0, true);
    if (!Frame()) {
        return false;
    }
    for (int i = 1; i <= steps; ++i) {
        // The fraction reaches exactly 1 at the end, so the last move lies on the release point: 4
        // steps go to 0.25, 0.5, 0.75 and 1 of the way.
        _input.MovePointer(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
        if (i == steps && releaseWithLastMove) {
            _input.Button(0, false);
        }
        if (!Frame()) {
            return false;
        }
    }
    if (!releaseWithLastMove) {
        _input.Button(0, false);
        if (!Frame()) {
            return false;
        }
    }
    if (SceneObject* object = pressed.Get(); object != nullptr && object->ActiveInHierarchy()) {
        const Slider* let = object->GetComponent<Slider>();
        const std::optional<float> under = let != nullptr ? let->ValueAt(to) : std::nullopt;
        // Compared without tolerance: the slider must show the very value that ValueAt gives for
        // the release point. Where ValueAt gives none there is nothing to compare.
        if (let != nullptr && let->IsInteractable() && under && let->value() != *under) {
            return Fail("the slider " + PathOf(*object) + " let go shows " +
                        std::to_string(let->value()) + ", not the " + std::to_string(*under) +
                        " under the release point");
        }
    }
    return true;
}

// Each finger stands gap to one side of the centre, so the two are twice that apart. Plays steps +
// 2 frames: from 100 to 300 in 4 steps the gaps are 100, 150, 200, 250 and 300, then both fingers
// lift at 300.
bool AppMonkey::Pinch(Vector2 centre) {
    const float from = Float(10, 300);
    const float to = Float(10, 300);
    Note("pinch at " + Point(centre) + " from " + std::to_string(int(from)) + " to " +
         std::to_string(int(to)));
    const int steps = Int(1, 8);
    for (int i = 0; i <= steps + 1; ++i) {
        const float gap = i > steps ? to : from + (to - from) * static_cast<float>(i) / steps;
        const TouchPhase phase = i == 0           ? TouchPhase::Began
                                 : i == steps + 1 ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
        _input.Touch(1, centre - Vector2{gap, 0}, phase);
        _input.Touch(2, centre + Vector2{gap, 0}, phase);
        if (!Frame()) {
            return false;
        }
    }
    return true;
}

// Shift goes down before the key and up after it, so both edges of the key come with shift held.
// The press and the release lie in separate frames.
bool AppMonkey::PressKey(platform::Key key, bool shifted) {
    Note(std::string(shifted ? "shift+" : "") + "key " + std::to_string(static_cast<int>(key)));
    if (shifted) {
        _input.Key(platform::Key::LeftShift, true);
    }
    _input.Key(key, true);
    if (!Frame()) {
        return false;
    }
    _input.Key(key, false);
    if (shifted) {
        _input.Key(platform::Key::LeftShift, false);
    }
    return Frame();
}

// Many events in one frame, then everything let go.
bool AppMonkey::Burst() {
    // No frame is played inside the loop, so the app meets up to 30 events at once, among them
    // presses without a release and releases without a press.
    const int count = Int(2, 30);
    Note("burst of " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        switch (Int(0, 3)) {
        case 0: {
            const Vector2 point = Chance(0.5f) ? ControlPoint() : RandomPoint();
            Note("  move " + Point(point));
            _input.MovePointer(point);
            break;
        }
        case 1: {
            const bool down = Chance(0.5f);
            const int button = Int(0, 2);
            Note("  button " + std::to_string(button) + (down ? " down" : " up"));
            _input.Button(button, down);
            break;
        }
        case 2: {
            const bool down = Chance(0.5f);
            const auto key = static_cast<platform::Key>(Int(0, 8));
            Note("  key " + std::to_string(static_cast<int>(key)) + (down ? " down" : " up"));
            _input.Key(key, down);
            break;
        }
        default: {
            const bool down = Chance(0.5f);
            const Vector2 point = RandomPoint();
            const int finger = Int(1, 3);
            Note("  finger " + std::to_string(finger) + (down ? " down " : " up ") + Point(point));
            _input.Touch(finger, point, down ? TouchPhase::Began : TouchPhase::Ended);
            break;
        }
        }
    }
    if (!Frame()) {
        return false;
    }
    // Releases are sent whether or not anything is held, so that the next event does not start
    // with a button or finger down. The fingers' release points are random draws too and count in
    // the replay.
    for (int b = 0; b < 3; ++b) {
        _input.Button(b, false);
    }
    for (int k = 0; k <= static_cast<int>(platform::Key::RightShift); ++k) {
        _input.Key(static_cast<platform::Key>(k), false);
    }
    for (int f = 1; f <= 3; ++f) {
        _input.Touch(f, RandomPoint(), TouchPhase::Ended);
    }
    return Frame();
}

// Long frames at the fastest speed until the run reaches its evaluation, closing what pauses
// it on the way.
bool AppMonkey::FastForward() {
    Note("fast forward");
    _input.SetFrameSeconds(LongestFrame);
    Vector2 point;
    if (PointOn(SimulationPage::Speed4, point) && !Click(point, 1)) {
        return false;
    }
    // Ends at the evaluation, at once if it is already up, or else after fastForwardFrames turns,
    // which is no failure. A turn with a popup open takes 3 frames: two for Escape and one more.
    for (int i = 0; i < _pace.fastForwardFrames && !Shown(_input.GetScene(), EvaluationPage::Root);
         ++i) {
        if (ModalPopup::Top() != nullptr && !PressKey(platform::Key::Escape, false)) {
            return false;
        }
        if (!Frame()) {
            return false;
        }
    }
    // Sets 1/60 s whatever length was in force before the event.
    _input.SetFrameSeconds(1.0f / 60.0f);
    return true;
}

// One draw out of 1000 picks the event, and each bound is the upper end of its share: 300 gives
// the single click on a control 30 per cent, 350 the double click the next 5. Any change here
// gives old seeds other events.
bool AppMonkey::Event() {
    const int roll = Int(0, 999);
    if (roll < 300) {
        return Click(ControlPoint(), 1);
    }
    if (roll < 350) {
        return Click(ControlPoint(), 2);
    }
    if (roll < 420) {
        return Click(RandomPoint(), 1);
    }
    if (roll < 500) {
        Vector2 from, to;
        if (Chance(0.5f)) {
            if (const Slider* slider = SliderPoint(from, to)) {
                return Drag(from, to, Int(1, 10), slider);
            }
        }
        if (!PointOn(SimulationPage::ModelDragArea, from)) {
            from = RandomPoint();
        }
        // Each draw in a statement of its own: the order of a call's arguments is the
        // compiler's, and a replay needs the same draws in the same order.
        const int steps = Int(1, 10);
        to = Chance(0.3f) ? RandomPoint() : from + Vector2{Float(-400, 400), Float(-200, 200)};
        return Drag(from, to, steps);
    }
    if (roll < 540) {
        Vector2 centre;
        if (!PointOn(SimulationPage::ModelDragArea, centre)) {
            centre = RandomPoint();
        }
        return Pinch(centre);
    }
    if (roll < 560) {
        const float steps = Float(-5, 5);
        Note("wheel " + std::to_string(steps));
        _input.MovePointer(RandomPoint());
        _input.Wheel(steps);
        return Frame();
    }
    if (roll < 720) {
        static constexpr std::array Keys{platform::Key::Tab,         platform::Key::Left,
                                         platform::Key::Right,       platform::Key::Up,
                                         platform::Key::Down,        platform::Key::Return,
                                         platform::Key::KeypadEnter, platform::Key::Escape,
                                         platform::Key::Space,       platform::Key::F10};
        // Goes two past the table's end: with 10 keys, 0 to 9 are keys, 10 is a letter, and 11 and
        // 12 both lead to a function key, which makes that twice as likely as a letter.
        const int which = Int(0, static_cast<int>(Keys.size()) + 2);
        if (which < static_cast<int>(Keys.size())) {
            const platform::Key key = Keys[static_cast<std::size_t>(which)];
            return PressKey(key, key == platform::Key::Tab && Chance(0.3f));
        }
        if (which == static_cast<int>(Keys.size())) {
            const char letter = static_cast<char>('a' + Int(0, 25));
            Note(std::string("letter ") + letter);
            _input.Letter(letter);
            return Frame();
        }
        const int number = Chance(0.5f) ? 11 : 12;
        Note("F" + std::to_string(number));
        _input.FunctionKey(number);
        return Frame();
    }
    if (roll < 760) {
        static constexpr std::array<std::array<int, 2>, 7> Sizes{{{50, 50},
                                                                  {5000, 300},
                                                                  {300, 2000},
                                                                  {1920, 1080},
                                                                  {1280, 720},
                                                                  {800, 1280},
                                                                  {64, 900}}};
        // Half the sizes come from the table, the other half from the whole range. No side is
        // below 50, which keeps RandomPoint's range valid.
        const bool special = Chance(0.5f);
        const auto size = Sizes[static_cast<std::size_t>(Int(0, int(Sizes.size()) - 1))];
        const int width = special ? size[0] : Int(50, 5000);
        const int height = special ? size[1] : Int(50, 2000);
        Note("resize " + std::to_string(width) + "x" + std::to_string(height));
        _input.Resize(width, height);
        return Frame();
    }
    if (roll < 800) {
        // Includes a frame of length 0, in which no time passes. The length drawn stays in force
        // for later events until this branch or a fast forward sets another.
        static constexpr std::array Lengths{0.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.1f, LongestFrame};
        const float seconds =
            Chance(0.5f) ? Lengths[static_cast<std::size_t>(Int(0, int(Lengths.size()) - 1))]
                         : Float(0, LongestFrame);
        Note("frames of " + std::to_string(seconds) + " s");
        _input.SetFrameSeconds(seconds);
        return Frame();
    }
    if (roll < 900) {
        const int frames = Int(1, _pace.idleFrames);
        Note("idle for " + std::to_string(frames) + " frames");
        return Frames(frames);
    }
    if (roll < 960) {
        return Burst();
    }
    return FastForward();
}
