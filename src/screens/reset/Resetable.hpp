#pragma once

#include "platform/core/Cloneable.hpp"

// Base of every element that a replay puts back in its starting state. A partial reset (before
// replaying the animation) reaches only the elements of the animation screen; a full reset
// (before going back to the main board) reaches them all.
class Resetable : public platform::Cloneable<Resetable> {
public:
    // The element belongs to the animation screen and is reset by the partial reset too.
    bool _isOnAnimationScreen = false;

    virtual void ResetElement(bool resetAll);

    // True when this reset is not for this element.
    bool SkipAction(bool resetAll) const { return !_isOnAnimationScreen && !resetAll; }
};
