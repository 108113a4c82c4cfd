// A run's sequence of timed explanations, as the simulation controller starts it: the popups'
// controller implements it, so that the particles' side knows nothing of the popups' screens.
#pragma once

class TimedPopupSequence {
public:
    // Starts the sequence from its first entry.
    virtual void StartShowPopups() = 0;

protected:
    TimedPopupSequence() = default;
    TimedPopupSequence(const TimedPopupSequence&) = default;
    TimedPopupSequence& operator=(const TimedPopupSequence&) = default;
    ~TimedPopupSequence() = default;
};
