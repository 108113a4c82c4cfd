#pragma once

namespace platform {

// Marks a component that takes pointer presses, clicks and drags. The event system sends
// those to the nearest object, from the one under the pointer up through its ancestors,
// that has such a component (so a click on a button's label reaches the button); enter
// and exit go to every object of the hovered chain.
class UiEventTarget {
public:
    virtual ~UiEventTarget() = default;
};

} // namespace platform
