/*
 * Asks the current engine for its size on each call, caching nothing here.
 */
#include "platform/ui/ScreenSize.hpp"

#include "platform/core/Engine.hpp"

namespace platform {

Vector2 CurrentScreenSize() {
    if (Engine* engine = Engine::Current()) {
        return engine->ScreenSize();
    }
    return {1920.0f, 1080.0f};
}

} // namespace platform
