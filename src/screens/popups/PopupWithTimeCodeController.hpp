// Shows a run's informative popups one after another, each when the simulated clock reaches its
// minute, holding the session's run for an explanation as it opens one. The next can appear only
// once the learner has closed the current one and the popup has gone; releasing the run is left
// to the scene's controls. Entries that come due together (a long frame, a high speed) are all
// shown, one after the other, and the run stays paused from the first until the last is closed. An
// entry that comes due while another popup the sequence waits for is open (a definition being read)
// waits until that popup is closed.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "screens/popups/TimedData.hpp"
#include "simulation/TimedPopupSequence.hpp"

#include <cstdint>
#include <vector>

class PopupPanel;
class SimuManager;

class PopupWithTimeCodeController : public platform::Cloneable<PopupWithTimeCodeController>,
                                    public TimedPopupSequence {
public:
    PopupWithTimeCodeController() = default;
    // A template copy keeps the entries and the popup; the sequence starts afresh.
    PopupWithTimeCodeController(const PopupWithTimeCodeController& other)
        : Cloneable(other), _datas(other._datas), _popup(other._popup),
          _waitWhileShown(other._waitWhileShown) {}

    // Entries in ascending order of their minutes.
    void SetDatas(std::vector<TimedData> datas) { _datas = std::move(datas); }
    void SetPopup(PopupPanel* popup);
    // Popups in front of which no entry opens; it waits for them to close.
    void SetWaitWhileShown(std::vector<platform::Ref<platform::SceneObject>> popups) {
        _waitWhileShown = std::move(popups);
    }

    // Connects the popup's close button and starts the sequence from its first entry; nothing
    // without a popup or entries. A sequence still running is stopped and disconnected first.
    void StartShowPopups() override;
    // The learner closed the popup: the next entry may come. Closing the one before last
    // disconnects the close button, so the last close changes nothing further. When the next
    // entry is due already, the run is paused again at once, so it does not go on between the
    // two.
    void IncrementIndex();
    // An entry not shown yet is due: the sequence will show it before the run may go on.
    bool EntryDue() const;
    // An entry is due or its popup is still open: what follows the run waits for it.
    bool HoldsTheRun() const;

    std::int32_t Index() const { return _index; }
    bool Active() const { return _active; }
    bool IsRunning() const { return _sequence.IsRunning(); }

protected:
    // A sequence left with popups to come must not keep its close action on the shared popup:
    // a later run's sequence would count every close twice and lose its own close action when
    // this one disconnects.
    void OnHide() override;

private:
    platform::Routine ShowInformativePopup();
    void Disconnect();
    // Some popup the entries wait for is open, the sequence's own popup included (still
    // closing).
    bool MustWait() const;
    static void PauseRun(SimuManager& session);

    std::vector<TimedData> _datas;
    platform::Ref<PopupPanel> _popup;
    std::vector<platform::Ref<platform::SceneObject>> _waitWhileShown;
    std::int32_t _index = 0;
    bool _active = false;
    bool _connected = false;
    platform::RoutineHandle _sequence;
};
