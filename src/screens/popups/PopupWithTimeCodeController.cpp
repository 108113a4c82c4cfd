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
    // The close may have resumed the run already; the next entry due holds it where it is.
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && EntryDue()) {
        PauseRun(*session);
    }
}

bool PopupWithTimeCodeController::EntryDue() const {
    const SimuManager* session = SimuManager::Instance().Get();
    // While an entry is shown, the next one counts: its close comes before the index moves on.
    const std::size_t next = static_cast<std::size_t>(_index) + (_active ? 1u : 0u);
    return session != nullptr && _sequence.IsRunning() && _index >= 0 && next < _datas.size() &&
           session->curDuration >= _datas[next].timeCode;
}

bool PopupWithTimeCodeController::HoldsTheRun() const {
    const PopupPanel* popup = _popup.Get();
    return EntryDue() || (_active && popup != nullptr && popup->Object().ActiveSelf());
}

bool PopupWithTimeCodeController::MustWait() const {
    if (const PopupPanel* popup = _popup.Get(); popup != nullptr && popup->Object().ActiveSelf()) {
        return true;
    }
    for (const platform::Ref<platform::SceneObject>& other : _waitWhileShown) {
        if (other && other->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

void PopupWithTimeCodeController::PauseRun(SimuManager& session) {
    session.Hold(SimuManager::PauseReason::Explanation);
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
                // Held where it is until the entry can be shown and read.
                PauseRun(*session);
                if (!MustWait()) {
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
            }
            // Entries due together are shown one after the other: the sequence ends once the
            // last one has been shown, not as soon as its minute is reached.
            if (_index >= count - 1 && _active) {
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
