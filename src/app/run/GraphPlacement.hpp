// Places the simulation graph's drawings on its plotting area: the curves, drawn in the area's
// local units from its bottom-left corner with y up, and the hour marks along the time axis.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Vector2.hpp"

// On the plotting area: every curve among its children follows the area on screen.
class GraphPlacement : public platform::Cloneable<GraphPlacement> {
public:
    // The size, in the curves' units, that the area spans; zero for the area's own size (curves
    // drawn for another area of other proportions are stretched onto this one).
    platform::Vector2 curveUnits;

protected:
    void OnLateFrame() override;
};

// On the object that holds the hour marks (with ChartGraduations, after it): when shown, puts
// mark h at h hours along the axis of the session's run duration, its direct children being the
// marks in hour order. Shown after the simulation view has set the duration.
class HourMarkPlacement : public platform::Cloneable<HourMarkPlacement> {
protected:
    void OnShow() override;
};
