#include "screens/popups/PopupWithTimeCodeController.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "simulation/SimuManager.hpp"

void PopupWithTimeCodeController::SetPopup(PopupPanel* popup) {
    _popup = platform::Ref<PopupPanel>(popup);
}

void PopupWithTimeCodeController::StartShowPopups() {
    PopupPanel* popup = _popup.Get();
    if (popup == nullptr || _datas.empty()) {
        return;
    }
    // A restart must not leave a second close action behind, or one close would count twice.
    StopRoutine(_sequence);
    Disconnect();
    popup->SetCloseAction(*this);
    _connected = true;
    _sequence = StartRoutine(ShowInformativePopup());
}

void PopupWithTimeCodeController::IncrementIndex() {
    _active = false;
    ++_index;
    if (_index >= static_cast<std::int32_t>(_datas.size()) - 1) {
        Disconnect();
    }
}

void PopupWithTimeCodeController::OnHide() {
    StopRoutine(_sequence);
    Disconnect();
}

void PopupWithTimeCodeController::Disconnect() {
    if (!_connected) {
        return;
    }
    if (PopupPanel* popup = _popup.Get()) {
        popup->RemoveCloseListener(*this);
    }
    _connected = false;
}

platform::Routine PopupWithTimeCodeController::ShowInformativePopup() {
    _index = 0;
    _active = false;
    bool endReached = false;
    while (!_datas.empty()) {
        const std::int32_t count = static_cast<std::int32_t>(_datas.size());
        if (SimuManager* session = SimuManager::Instance().Get()) {
            const float minute = session->curDuration;
            if (_index < count && minute >= _datas[_index].timeCode && !_active) {
                session->PauseSimu();
                const TimedData& entry = _datas[_index];
                if (!entry.description) {
                    platform::Log::Error("PopupWithTimeCodeController '", Object().Name(),
                                         "': entry ", _index, " has no description to show");
                }
                if (PopupPanel* popup = _popup.Get()) {
                    popup->Show(entry.description);
                }
                _active = true;
            }
            if (_datas.back().timeCode <= minute) {
                endReached = true;
            }
        }
        co_await platform::EndOfFrame{};
        if (endReached) {
            co_await platform::NextFrame{};
            co_return;
        }
    }
}
