/*
 * Moves an element between named looks by fading its graphic's colour and its scale. Play and
 * triggers both end in EnterState, which records the start and end of the fade; OnFrame then
 * retries waiting triggers and advances the fade through ApplyFade until it is done. The first
 * show applies the default state directly, without a fade.
 */
#include "platform/ui/Animator.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Graphic.hpp"

#include <algorithm>

namespace platform {

// With duplicate names the first state wins. The pointer refers into `states`, so it must not be
// kept across changes to that list.
const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::HasState(const std::string& stateName) const {
    return FindState(stateName) != nullptr;
}

Graphic* Animator::TargetGraphic() const {
    if (Graphic* graphic = target.Get()) {
        return graphic;
    }
    return Object().GetComponent<Graphic>();
}

void Animator::Play(const std::string& stateName) {
    const AnimatorState* state = FindState(stateName);
    if (state == nullptr) {
        Log::Warning("Animator on '", Object().Name(), "' has no state '", stateName, "'");
        return;
    }
    EnterState(*state);
}

// Fires at once when possible; otherwise the trigger is queued, at most once however often it is
// set.
void Animator::SetTrigger(const std::string& trigger) {
    if (!TryFire(trigger) &&
        std::find(_pending.begin(), _pending.end(), trigger) == _pending.end()) {
        _pending.push_back(trigger);
    }
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(_pending, trigger);
}

// Transitions are tried in list order, and one whose target state does not exist is passed over.
// The state named like the trigger comes last, and is also reached when the trigger's transitions
// all start from other states.
bool Animator::TryFire(const std::string& trigger) {
    for (const AnimatorTransition& transition : transitions) {
        if (transition.trigger == trigger &&
            (transition.from.empty() || transition.from == _current)) {
            if (const AnimatorState* state = FindState(transition.to)) {
                EnterState(*state);
                return true;
            }
        }
    }
    if (const AnimatorState* state = FindState(trigger)) {
        EnterState(*state);
        return true;
    }
    return false;
}

void Animator::EnterState(const AnimatorState& state) {
    _current = state.name;
    Graphic* graphic = TargetGraphic();
    // The fade starts from the look as it is now, so a state entered halfway through another fade
    // causes no jump.
    _colorFrom = graphic != nullptr ? std::optional<Color>(graphic->color) : std::nullopt;
    // Without a graphic both colours stay empty. ApplyFade relies on this: it reads _colorFrom
    // whenever _colorTo is set.
    _colorTo = graphic != nullptr ? state.color : std::nullopt;
    _scaleFrom = GetTransform().LocalScale();
    _scaleTo = state.scale;
    _fadeElapsed = 0.0f;
    _fading = true;
    ApplyFade(fadeDuration <= 0.0f);
}

void Animator::ApplyFade(bool finish) {
    if (!_fading) {
        return;
    }
    // With a duration of 0.1 and 0.025 elapsed, t is 0.25.
    const float t = finish ? 1.0f : Clamp01(_fadeElapsed / fadeDuration);
    if (_colorTo) {
        if (Graphic* graphic = TargetGraphic()) {
            graphic->color = Color::Lerp(*_colorFrom, *_colorTo, t);
        }
    }
    if (_scaleTo) {
        GetTransform().SetLocalScale(Vector3::Lerp(*_scaleFrom, *_scaleTo, t));
    }
    if (t >= 1.0f) {
        _fading = false;
    }
}

void Animator::OnShow() {
    if (_current.empty() && !defaultState.empty()) {
        if (const AnimatorState* state = FindState(defaultState)) {
            _current = state->name;
            _fading = false;
            if (state->color) {
                if (Graphic* graphic = TargetGraphic()) {
                    graphic->color = *state->color;
                }
            }
            if (state->scale) {
                GetTransform().SetLocalScale(*state->scale);
            }
        }
    }
}

void Animator::OnFrame() {
    // Triggers left waiting fire as soon as a transition allows them.
    const std::vector<std::string> pending = _pending;
    // Walks a copy because firing erases from _pending. Each trigger is tested against the state
    // the previous one may have entered.
    for (const std::string& trigger : pending) {
        if (TryFire(trigger)) {
            std::erase(_pending, trigger);
        }
    }
    _fadeElapsed += Time::UnscaledDeltaTime();
    ApplyFade(false);
    // Further frames are requested only while a fade is still running.
    if (_fading) {
        Application::RequestFrame();
    }
}

} // namespace platform
