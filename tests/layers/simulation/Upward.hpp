// Not built: the session reaching up into the particles, which the layer check must report.
#pragma once

#include "particles/Particle.hpp"
