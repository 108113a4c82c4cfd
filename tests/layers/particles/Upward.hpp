// Not built: the particles reaching up into the popups' screens, which the layer check must report.
#pragma once

#include "screens/popups/PopupWithTimeCodeController.hpp"
