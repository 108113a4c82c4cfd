#pragma once

#include "platform/core/Vector2.hpp"

namespace platform {

// The screen the UI lays itself out on: the running engine's back end, else 1920x1080.
Vector2 CurrentScreenSize();

} // namespace platform
