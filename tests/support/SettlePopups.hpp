#pragma once

#include "platform/core/Scene.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/Popup_In_Out.hpp"

#include <algorithm>

// Steps frames of 1/60 s until no popup is popping in or out (at most two seconds), so that a
// popup opened is standing, with its focus, and one closed is gone.
inline void SettlePopups(platform::UiTestHost& host) {
    const auto moving = [&host] {
        const auto popups = host.GetScene().FindAll<Popup_In_Out>();
        return std::any_of(popups.begin(), popups.end(),
                           [](const Popup_In_Out* p) { return p->IsInTransition(); });
    };
    bool moved = false;
    for (int frame = 0; frame < 120 && moving(); ++frame) {
        host.Step();
        moved = true;
    }
    // The focus of a popup that has just come to stand arrives in the next frame.
    if (moved) {
        host.Step();
    }
}
