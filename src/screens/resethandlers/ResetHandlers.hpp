// The reset handlers: each puts one element of a screen back in its starting state when its
// ResetController asks, reaching that element as a component of its own scene object. Like
// every Resetable, a handler acts only for a full reset or when it is on the animation screen.
#pragma once

#include "screens/reset/Resetable.hpp"

// Shows or hides its object.
class ResetActiveState : public platform::Cloneable<ResetActiveState, Resetable> {
public:
    bool _isActiveByDefault = false;
    void ResetElement(bool resetAll) override;
};

// The simulation controller's run data: speed, clock, quantities and initializers.
class ResetAnimationData : public platform::Cloneable<ResetAnimationData, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// Empties a curve; a curve sharing its points (the end screen's) empties with it.
class ResetGraph : public platform::Cloneable<ResetGraph, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// Whether the toggle on its object takes input.
class ResetInteractable : public platform::Cloneable<ResetInteractable, Resetable> {
public:
    bool _shouldBeActive = false;
    void ResetElement(bool resetAll) override;
};

// The main board's three choice flags; the learner's choice in the session is kept.
class ResetMainBoardData : public platform::Cloneable<ResetMainBoardData, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// The model's starting rotation.
class ResetRotation : public platform::Cloneable<ResetRotation, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// The slider at its minimum.
class ResetSlider : public platform::Cloneable<ResetSlider, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// The sliding checkbox forced to its left side.
class ResetSlidingCheckbox : public platform::Cloneable<ResetSlidingCheckbox, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// The sliding radio box back on its first step (nothing happens when it is already there).
class ResetSlidingRadiobox : public platform::Cloneable<ResetSlidingRadiobox, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};

// The toggle group with every toggle off, or with its first toggle on.
class ResetToggleGroup : public platform::Cloneable<ResetToggleGroup, Resetable> {
public:
    bool _deselectAll = false;
    bool _selectFirstOne = false;
    void ResetElement(bool resetAll) override;
};

// The zoom step back to 0.
class ResetZoom : public platform::Cloneable<ResetZoom, Resetable> {
public:
    void ResetElement(bool resetAll) override;
};
