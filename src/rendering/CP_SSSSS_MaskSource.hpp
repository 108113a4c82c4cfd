#pragma once
#include <cstdint>

// Where an object's scattering mask comes from.
enum class CP_SSSSS_MaskSource : std::int32_t {
    mainTexture = 0,
    separateTexture = 1,
    wholeObject = 2,
};
