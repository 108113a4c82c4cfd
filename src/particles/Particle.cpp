/*
 * Moves one particle along the graph of organ paths on a clock scaled by the session's time
 * multiplier. The itinerary must be filled and InitWithNewSection called before Init, which
 * derives the speed, takes the first step and starts two routines: one waits for the release time
 * and shows the particle, the other calls Move at each end of frame. Move either advances along
 * the current path or hands over to MoveToNextPath, which may advance the life step or start the
 * countdown to destruction. Visibility and state are kept apart, so a hidden particle still
 * travels and changes state.
 */
#include "particles/Particle.hpp"

#include "particles/ForceFacingCamera.hpp"
#include "particles/ParticleInitializer.hpp"
#include "particles/StateChangeDistanceDatas.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Renderer.hpp"
#include "simulation/SimuManager.hpp"
#include "simulation/SimulatedTime.hpp"

#include <cmath>

using Assets::Sandbox::OrganPath;
using Quillon::Substance::OrganType;
using State = Quillon::Substance::ParticleState;

namespace {

// The phase angles' conversion, in single precision as the wobble uses it.
constexpr float DegreesToRadians = 0.017453292f;

// Keeps a phase angle from 0 up to but not including 360, so it does not grow over a long run and
// lose float precision: 350 + 20 gives 370, which becomes 10. A result that lands on 360 itself
// counts as 0.
float WrapDegrees(float degrees) {
    const float wrapped = platform::Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float PathLength(const OrganPath& path) {
    return path.path ? path.path->TotalLength() : 0.0f;
}

} // namespace

void Particle::SetRenderer(platform::Renderer* renderer) {
    _renderer = renderer;
}

void Particle::SetLooks(const Look& liberated, const Look& absorbed, const Look& degraded,
                        const Look& eliminated) {
    _liberated = liberated;
    _absordeb = absorbed;
    _degraded = degraded;
    _eliminated = eliminated;
}

ParticleInitializer* Particle::Initializer() const {
    return _initializer.Get();
}

platform::Renderer* Particle::GetRenderer() const {
    return _renderer.Get();
}

// The phase angles carry over from the previous section; only the size and rate of the wobble are
// redrawn. A period of 1.2 seconds, for example, turns 300 degrees per second.
void Particle::InitWithNewSection(OrganPath* path) {
    _currentPath = path;
    if (path == nullptr) {
        return;
    }
    _amplitude = platform::Random::Range(0.0f, 1.0f);
    _periodY = platform::Random::Range(1.0f, 1.2f);
    _degPerSecY = 360.0f / _periodY;
    _periodZ = platform::Random::Range(1.0f, 1.2f);
    _degPerSecZ = 360.0f / _periodZ;
}

void Particle::Init(ParticleInitializer* initializer, platform::Camera* targetToFace) {
    _initializer = initializer;
    _targetToFace = targetToFace;

    // The speed spreads the start path's length over the whole run, with maxDuration converted
    // from minutes: a length of 72 and a run of 600 minutes give 72 / 36000 = 0.002. This is why
    // the path must be set before Init.
    const auto& session = SimuManager::Instance();
    const float runSeconds = session ? session->maxDuration * 60.0f : 0.0f;
    const float length = _currentPath ? PathLength(*_currentPath) : 0.0f;
    // A run without length would divide by zero; such a particle simply does not trail.
    _initSpeed = runSeconds > 0.0f ? length / runSeconds : 0.0f;

    if (lifeSteps.empty()) {
        GetScene().Destroy(Object());
        if (initializer != nullptr) {
            initializer->KillParticle(this);
        }
    } else {
        _curLifeStep = lifeSteps.front();
    }
    _timeToTravel = 0.0f;

    StartRoutine(ShowRoutine());
    StartRoutine(MainLoop());
}

void Particle::ShowParticle() {
    // ShowRoutine sets _isLiberated at the release time, so requests to show the particle before
    // then have no effect.
    if (_renderer && !_renderer->Enabled() && _isLiberated) {
        _renderer->SetEnabled(true);
    }
}

void Particle::HideParticle() {
    if (_renderer && _renderer->Enabled()) {
        _renderer->SetEnabled(false);
    }
}

void Particle::ShowOnlyIfState(State state) {
    if (state == _particleState) {
        ShowParticle();
    } else {
        HideParticle();
    }
}

void Particle::ChangeState(State stateToApply) {
    const Look* look = nullptr;
    switch (stateToApply) {
    case State::Liberated:
        look = &_liberated;
        break;
    case State::Absorbed:
        look = &_absordeb;
        break;
    case State::Degraded:
        look = &_degraded;
        break;
    case State::Eliminated:
        look = &_eliminated;
        break;
    default:
        return;
    }
    if (_renderer) {
        _renderer->sharedMaterial = look->material;
        _renderer->mesh = look->mesh;
    }
    // Recorded even without a renderer, so ShowOnlyIfState compares against the current state
    // either way.
    _particleState = stateToApply;
}

void Particle::UpdateLifeStep() {
    if (!_currentPath || !_currentPath->isMainOrgan || lifeSteps.empty()) {
        return;
    }
    // With the last step already current, entering a main organ starts the countdown instead of
    // advancing.
    if (_curLifeStep == lifeSteps.back()) {
        StartRoutine(KilParticleAfterSeconds());
        return;
    }
    // A step that is not in the list yields lifeSteps.size(), which fails the range test below and
    // leaves the current step unchanged.
    const std::size_t next = CurrentStepIndex() + 1;
    if (next < lifeSteps.size()) {
        _curLifeStep = lifeSteps[next];
    }
}

std::size_t Particle::CurrentStepIndex() const {
    std::size_t index = 0;
    while (index < lifeSteps.size() && !(lifeSteps[index] == _curLifeStep)) {
        ++index;
    }
    return index;
}

void Particle::Move() {
    const auto& session = SimuManager::Instance();
    if (!session) {
        return;
    }
    const float multiplier = session->timeMultiplier;
    _moveSpeed = _initSpeed * multiplier;
    // A stopped clock ends the step here, which also keeps the division by the multiplier further
    // down away from zero.
    if (!_currentPath || multiplier <= 0.0f) {
        return;
    }

    const bool due = NextStepIsDue();
    // On a main-organ path a due step is enough to leave at once, even halfway along; on a
    // connecting path the section's time must have run out too.
    if (due && (_timeOnThisSection >= _timeToTravel || _currentPath->isMainOrgan)) {
        MoveToNextPath();
        return;
    }
    // Time is up but the next step is not due: a main-organ path starts again from its beginning,
    // so the particle stays in the organ, while a connecting path is left anyway.
    if (_timeOnThisSection >= _timeToTravel) {
        _timeOnThisSection = 0.0f;
        if (!_currentPath->isMainOrgan) {
            MoveToNextPath();
            return;
        }
    }

    const float realSeconds = platform::Time::UnscaledDeltaTime();
    _timeOnThisSection += realSeconds * multiplier;
    // A start path that is a main organ still has the 0 set by Init, because travel times are
    // drawn on entering a path from another one; one simulated second takes its place.
    if (_timeToTravel == 0.0f) {
        _timeToTravel = 1.0f;
    }
    const double travelMs = SimulatedTime::WholeMilliseconds(_timeToTravel);
    // The share of the travel time used so far gives the distance: 150 of 600 seconds on a path of
    // length 12 is 0.25, so distance 3. A travel time that comes to zero milliseconds counts as
    // the path's end, and the cap below stops a last frame that overshoots.
    const float fraction =
        travelMs > 0.0
            ? static_cast<float>(SimulatedTime::WholeMilliseconds(_timeOnThisSection) / travelMs)
            : 1.0f;
    const float length = PathLength(*_currentPath);
    _distanceOnCurrentPath = std::min(length * fraction, length);
    if (_currentPath->path) {
        _rPoint = _currentPath->path->Evaluate(_distanceOnCurrentPath, true);
    }

    // The phases advance in real seconds, so the multiplier changes the size of the wobble but not
    // its rate.
    _degreesY = WrapDegrees(_degreesY + realSeconds * _degPerSecY);
    _yRad = _degreesY * DegreesToRadians;
    _degreesZ = WrapDegrees(_degreesZ + realSeconds * _degPerSecZ);
    _zRad = _degreesZ * DegreesToRadians;
    const float depth = _is2D ? -1.0f : _amplitude * std::cos(_zRad);
    // Zero at the natural speed, growing toward full size as the clock speeds up.
    _offset =
        platform::Vector3(0.0f, _amplitude * std::sin(_yRad), depth) * (1.0f - 1.0f / multiplier);

    // In an organ, its own place there.
    const platform::Vector3 target = _currentPath->Placed(_place, _rPoint.position);
    platform::Transform& transform = GetTransform();
    // _moveSpeed is the share of the remaining gap closed in this frame, not a distance: in a main
    // organ, 0.05 at multiplier 2 closes a tenth of it. The particle therefore trails behind its
    // target point.
    transform.SetWorldPosition(
        platform::Vector3::Lerp(transform.WorldPosition(), target + _offset, _moveSpeed));

    ChangeStateFromDistance2D();
}

bool Particle::NextStepIsDue() const {
    if (!_currentPath || !_currentPath->LeadsTo(_curLifeStep.organ)) {
        return false;
    }
    // Both times are in minutes. With a step at minute 30, minute 23 leaves 420 seconds and is
    // due, while minute 22 leaves 480 and is not. A step already past counts as 60 seconds ahead,
    // so it stays due. Move has checked the session before calling this.
    const float remaining = _curLifeStep.timeCode - SimuManager::Instance()->curDuration;
    const float secondsAhead = remaining > 0.0f ? remaining * 60.0f : 60.0f;
    return secondsAhead < DueWithinSeconds;
}

OrganPath* Particle::GetNearestPathToTarget() const {
    if (!_currentPath) {
        return nullptr;
    }
    const auto candidates = _currentPath->AvailablePathsToOrgan(_curLifeStep.organ);
    if (candidates.empty()) {
        return nullptr;
    }
    if (candidates.size() == 1) {
        return candidates.front().Get();
    }
    // The draw is used directly as an index, so it relies on the upper bound being excluded: three
    // candidates must give 0, 1 or 2.
    const int drawn = platform::Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(drawn)].Get();
}

void Particle::MoveToNextPath() {
    OrganPath* next = GetNearestPathToTarget();
    // Without a connection the path becomes null; Move then returns early on each frame and the
    // particle stays where it is.
    _currentPath = next;
    if (next == nullptr) {
        return;
    }
    // Speed and travel time are renewed on entering a main organ; a connecting path keeps the
    // values of the section before it.
    if (next->isMainOrgan) {
        _initSpeed = MainOrganSpeed;
        _timeToTravel = platform::Random::Range(300.0f, 1000.0f);
    }
    _timeOnThisSection = 0.0f;
    InitWithNewSection(next);
    UpdateLifeStep();
}

void Particle::ChangeStateFromDistance2D() {
    const auto& distances = StateChangeDistanceDatas::Instance();
    if (!distances) {
        if (!_distancesFaultReported) {
            platform::Log::Error("Particle ", Object().Name(),
                                 ": no state-change distances are set up; its look stays as is");
            _distancesFaultReported = true;
        }
        return;
    }
    const float distance = _distanceOnCurrentPath;
    // States change on reaching a threshold and no branch undoes them, so a main-organ path that
    // starts again at distance 0 keeps the look already gained.
    switch (_currentPath->organ) {
    case OrganType::Circulation:
        if (distance >= distances->GetAbsorbedDistance(_is2D)) {
            ChangeState(State::Absorbed);
        }
        break;
    case OrganType::Liver:
        if (distance >= distances->GetDegradedDistance(_is2D)) {
            ChangeState(State::Degraded);
        }
        break;
    case OrganType::Bladder:
        if (distance >= distances->GetEliminatedByBladderDistance(_is2D)) {
            ChangeState(State::Eliminated);
        }
        break;
    case OrganType::Colon:
        // The colon serves two purposes: while the first step is still current, passing the
        // threshold liberates the drug; on later steps it eliminates it.
        if (!lifeSteps.empty() && _curLifeStep == lifeSteps.front()) {
            if (distance >= distances->GetLiberatedDistance(_is2D)) {
                ChangeState(State::Liberated);
            }
        } else if (distance >= distances->GetEliminatedByColonDistance(_is2D)) {
            ChangeState(State::Eliminated);
        }
        break;
    default:
        break;
    }
}

bool Particle::IsReleased() const {
    return !lifeSteps.empty() && SimuManager::Instance() &&
           SimuManager::Instance()->curDuration >= lifeSteps.front().timeCode;
}

void Particle::OnLateFrame() {
    if (!_is2D && _targetToFace) {
        FaceLikeCamera(GetTransform(), *_targetToFace);
    }
}

void Particle::OnDestroy() {
    // However it goes, a destroyed particle leaves its initializer's list.
    if (_initializer) {
        // After the final countdown this is a second call, which finds nothing left to remove.
        _initializer->KillParticle(this);
    }
}

platform::Routine Particle::ShowRoutine() {
    // The wait runs only while the renderer is off, so the particle must be hidden before Init;
    // otherwise the routine ends without marking it as released.
    while (_renderer && !_renderer->Enabled()) {
        if (IsReleased()) {
            _isLiberated = true;
            ShowParticle();
            co_return;
        }
        co_await platform::EndOfFrame{};
    }
}

platform::Routine Particle::MainLoop() {
    for (;;) {
        Move();
        co_await platform::EndOfFrame{};
    }
}

platform::Routine Particle::KilParticleAfterSeconds() {
    float remaining = _timeBeforeDestroy * 60.0f;
    while (remaining > 0.0f) {
        const auto& session = SimuManager::Instance();
        // Counts simulated time: the default 30 minutes are 1800 seconds, or 30 real seconds at
        // multiplier 60. A stopped clock or an absent session pauses the countdown.
        remaining -=
            platform::Time::UnscaledDeltaTime() * (session ? session->timeMultiplier : 0.0f);
        co_await platform::EndOfFrame{};
    }
    StopAllRoutines();
    if (_initializer) {
        _initializer->KillParticle(this);
    }
    GetScene().Destroy(Object());
}
