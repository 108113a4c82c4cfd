#pragma once

#include "platform/core/Cloneable.hpp"

// The entry screen: records in the session whether the learner comes with a class or freely.
// Both handlers are bound to the screen's buttons. Each time the screen is shown the session
// forgets its clinical case, so that a lesson begun here is judged only against the case chosen
// after it.
class EntrySelection : public platform::Cloneable<EntrySelection> {
public:
    void OnSelectClassEntry();
    void OnSelectFreeEntry();

protected:
    void OnShow() override;
};
