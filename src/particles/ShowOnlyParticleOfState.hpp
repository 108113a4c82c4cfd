#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "substance/Types.hpp"

#include <vector>

namespace platform {
class Graphic;
class Image;
} // namespace platform

class SimuController;

// One entry of the state legend: while the pointer rests on it, only the particles of its state
// are shown in the active view (checked again every second, for particles that changed state),
// the other entries are dimmed and the entry's outline glows.
class ShowOnlyParticleOfState : public platform::Cloneable<ShowOnlyParticleOfState> {
public:
    void SetParticleStateToShow(Quillon::Substance::ParticleState state) {
        _particleStateToShow = state;
    }
    void SetSimuController(SimuController* controller);
    void SetGlowOutline(platform::Image* outline);
    void SetTransparency(float alpha) { _transparency = alpha; }
    void SetTarget(const std::vector<platform::Graphic*>& others);

    bool IsHovered() const { return _isHovered; }

    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;

private:
    platform::Routine CheckHover();
    void SetTargetAlpha(float alpha);

    Quillon::Substance::ParticleState _particleStateToShow =
        Quillon::Substance::ParticleState::Liberated;
    platform::Ref<SimuController> _simuController;
    platform::Ref<platform::Image> _glowOutline;
    float _transparency = 0.5f;
    std::vector<platform::Ref<platform::Graphic>> _target;
    bool _isHovered = false;
};
