// Not built: a widget that reaches up into a screen, which the layer check must report.
#pragma once

#include "platform/core/Ref.hpp"
#include "screens/endscreen/EndScreen.hpp"
