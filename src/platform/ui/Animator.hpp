#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Graphic;

// One named state of an animation controller: the look it gives the element.
struct AnimatorState {
    std::string name;
    std::optional<Color> color;   // the target graphic's colour
    std::optional<Vector3> scale; // the object's local scale
};

// A trigger leading to a state, from a named state or (empty `from`) from any state.
struct AnimatorTransition {
    std::string trigger;
    std::string to;
    std::string from;
};

// An animation controller with named states and triggers. Playing a state, or a trigger
// that leads to one, fades the look to that state's over `fadeDuration` real seconds. A
// trigger without a transition from the current state leads to the state of the same name
// when there is one; otherwise it stays set until a later state lets it fire, or until
// ResetTrigger.
class Animator : public Cloneable<Animator> {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float fadeDuration = 0.1f;
    // Graphic whose colour the states set; the object's own graphic when none.
    Ref<Graphic> target;

    void Play(const std::string& stateName);
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool HasState(const std::string& stateName) const;
    const std::string& CurrentState() const { return _current; }
    const std::vector<std::string>& PendingTriggers() const { return _pending; }

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    const AnimatorState* FindState(const std::string& name) const;
    Graphic* TargetGraphic() const;
    bool TryFire(const std::string& trigger);
    void EnterState(const AnimatorState& state);
    void ApplyFade(bool finish);

    std::string _current;
    std::vector<std::string> _pending;
    // The fade in progress.
    std::optional<Color> _colorFrom;
    std::optional<Color> _colorTo;
    std::optional<Vector3> _scaleFrom;
    std::optional<Vector3> _scaleTo;
    float _fadeElapsed = 0.0f;
    bool _fading = false;
};

} // namespace platform
