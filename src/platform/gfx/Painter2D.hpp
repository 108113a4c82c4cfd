#pragma once
#include "platform/core/Cloneable.hpp"

namespace platform {

class DrawList2D;

// A component that paints into the frame's 2D list. After the cameras, the frame calls Paint
// on every shown painter with standalone set, in increasing sortingOrder, tree order within
// one order. A painter that something else paints as part of its own tree (a UI canvas) has
// standalone cleared.
class Painter2D : public Component {
public:
    int sortingOrder = 0;
    bool standalone = true;

    virtual void Paint(DrawList2D& list) = 0;

protected:
    Painter2D() = default;
    Painter2D(const Painter2D&) = default;
};

} // namespace platform
