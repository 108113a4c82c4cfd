// The app used from the keyboard: each screen and popup puts the focus on its main control when
// shown, a popup keeps the focus among its own controls while open and gives it back when it
// closes, Escape presses a popup's way out, and every button shows a frame while focused.
#pragma once

#include "app/ui/FocusFrame.hpp"
#include "app/ui/FocusOnShow.hpp"
#include "app/ui/ModalPopup.hpp"
