#pragma once

#include "platform/core/Cloneable.hpp"

// The entry screen: records in the session whether the learner comes with a class or freely.
// Both handlers are bound to the screen's buttons.
class EntrySelection : public platform::Cloneable<EntrySelection> {
public:
    void OnSelectClassEntry();
    void OnSelectFreeEntry();
};
