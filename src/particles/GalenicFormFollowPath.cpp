#include "particles/GalenicFormFollowPath.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/Image.hpp"
#include "simulation/SimuManager.hpp"

using Quillon::Substance::DrugType;

void GalenicFormFollowPath::SetTimesToExitStomach(float pataremacolMinutes, float phormineMinutes) {
    _timeToExitStomachPata = pataremacolMinutes;
    _timeToExtiStomchPhor = phormineMinutes;
}

void GalenicFormFollowPath::SetImage(platform::Image* image) {
    _image = image;
}

void GalenicFormFollowPath::SetRenderer(platform::Renderer* renderer) {
    _renderer = renderer;
}

void GalenicFormFollowPath::Show() {
    if (_image && !_hasReachEnd) {
        _image->SetEnabled(true);
    }
    if (_renderer && !_hasReachEnd) {
        _renderer->SetEnabled(true);
    }
}

void GalenicFormFollowPath::Hide() {
    if (_image) {
        _image->SetEnabled(false);
    }
    if (_renderer) {
        _renderer->SetEnabled(false);
    }
}

void GalenicFormFollowPath::OnShow() {
    // Shown before the flag is cleared: an object that arrived last run stays hidden until the
    // next Show.
    Show();
    if (_path) {
        GetTransform().SetWorldPosition(_path->FirstPoint());
    }
    _travelTime = 0.0f;
    _timer = 0.0f;
    _hasReachEnd = false;

    const auto& session = SimuManager::Instance();
    if (!session) {
        platform::Log::Error("Galenic form ", Object().Name(),
                             ": no simulation session, the form does not travel");
        return;
    }
    _travelTime = session->userMainBoardParams.drugType == DrugType::Patarémacol
                      ? _timeToExitStomachPata
                      : _timeToExtiStomchPhor;
    if (!_image) {
        _image = GetComponent<platform::Image>();
    }
    if (!_renderer) {
        _renderer = GetComponent<platform::Renderer>();
    }
    // The form moves with the clock from the moment it is shown, as the run's clock does; only
    // its arrival waits a second, so that a clock left from the run before cannot end it. At the
    // app's speeds a second is several simulated minutes, which a form waiting before it moves
    // would lag behind its drug.
    _moving = StartRoutine(Move());
    StartRoutine(Travel());
}

platform::Routine GalenicFormFollowPath::Travel() {
    co_await platform::WaitForSeconds{1.0f};
    for (;;) {
        const auto& session = SimuManager::Instance();
        if (!session || session->curDuration >= _travelTime) {
            _hasReachEnd = true;
            StopRoutine(_moving);
            Hide();
            co_return;
        }
        co_await platform::EndOfFrame{};
    }
}

platform::Routine GalenicFormFollowPath::Move() {
    for (;;) {
        if (_path) {
            const float length = _path->TotalLength();
            const float runSeconds = _travelTime * 60.0f;
            const float distance = runSeconds > 0.0f ? _timer / runSeconds * length : length;
            GetTransform().SetWorldPosition(_path->Evaluate(distance).position);
        }
        co_await platform::EndOfFrame{};
        if (const auto& session = SimuManager::Instance()) {
            _timer += platform::Time::UnscaledDeltaTime() * session->timeMultiplier;
        }
    }
}
