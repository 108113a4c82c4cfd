// The app's icon: a two-colour capsule across a dark rounded square, with three particles leaving
// it. One drawing, written as an SVG for the scalable icon and rasterised for the PNG sizes
// desktops look for and for the window's own icon.
#pragma once

#include "platform/gfx/PngFile.hpp"

#include <string>

namespace AppIcon {
// size x size pixels, transparent outside the square, edges smoothed.
platform::RgbaImage Rasterise(int size);
// A 256-unit SVG document of the same drawing.
std::string Svg();
} // namespace AppIcon
