#pragma once
#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Vector3.hpp"

namespace platform {

// The scene's directional light: it shines along its object's forward axis.
class Light : public Cloneable<Light> {
public:
    Color color = Color(1, 0.97f, 0.92f, 1);
    float intensity = 1;
    Color ambient = Color(0.22f, 0.22f, 0.26f, 1);
};

// What lit shaders receive.
struct LightSettings {
    Vector3 towardLight = Vector3(-0.4f, 0.7f, -0.6f).Normalized();
    Color color = Color(1, 1, 1, 1);
    Color ambient = Color(0.2f, 0.2f, 0.2f, 1);
};

} // namespace platform
