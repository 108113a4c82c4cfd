/*
 * Turns the pointer's entry and exit into a highlight of one particle state. Entering starts a
 * routine that asks the controller for the selection again each second, and leaving clears the
 * flag that routine tests, then has the controller show the particles again.
 */
#include "particles/ShowOnlyParticleOfState.hpp"

#include "particles/SimuController.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"

void ShowOnlyParticleOfState::SetSimuController(SimuController* controller) {
    _simuController = controller;
}

void ShowOnlyParticleOfState::SetGlowOutline(platform::Image* outline) {
    _glowOutline = outline;
}

void ShowOnlyParticleOfState::SetTarget(const std::vector<platform::Graphic*>& others) {
    _target.assign(others.begin(), others.end());
}

void ShowOnlyParticleOfState::OnPointerEnter(platform::PointerEventData&) {
    _isHovered = true;
    // _isHovered must already be true here, since the routine ends as soon as it finds it false.
    StartRoutine(CheckHover());
    SetTargetAlpha(_transparency);
    if (_glowOutline) {
        _glowOutline->SetEnabled(true);
    }
}

void ShowOnlyParticleOfState::OnPointerExit(platform::PointerEventData&) {
    _isHovered = false;
    if (_simuController) {
        _simuController->ShowAllParticles();
    }
    // The dimmed graphics go back to full opacity, not to the alpha they had before.
    SetTargetAlpha(1.0f);
    if (_glowOutline) {
        _glowOutline->SetEnabled(false);
    }
}

void ShowOnlyParticleOfState::SetTargetAlpha(float alpha) {
    for (const auto& graphic : _target) {
        if (graphic) {
            platform::Color color = graphic->GetColor();
            color.a = alpha;
            graphic->SetColor(color);
        }
    }
}

platform::Routine ShowOnlyParticleOfState::CheckHover() {
    while (_isHovered) {
        if (_simuController) {
            _simuController->ShowParticleOfState(_particleStateToShow);
        }
        co_await platform::WaitForSeconds{1.0f};
    }
}
