/*
 * Draws one icon from shared constants in two ways. Rasterise asks Sample for the colour at points
 * inside each pixel and averages them, while Svg writes the same shapes scaled to 256 units. A
 * changed constant reaches both outputs, but a new shape or paint order must be made in Sample and
 * in Svg alike. Both paint the square first, then the capsule, then the particles, so later shapes
 * cover earlier ones.
 */
#include "app/AppIcon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Everything in a unit square, y downwards.
struct Rgb {
    // The same colour twice, channels for Sample and hex for Svg, to be changed together: Night's
    // red 0.075 * 255 is about 19, hex 13.
    float r, g, b;
    const char* hex;
};
constexpr Rgb Night{0.075f, 0.129f, 0.227f, "#13213a"};
constexpr Rgb Amber{1.0f, 0.765f, 0.239f, "#ffc33d"};
constexpr Rgb Chalk{0.933f, 0.949f, 0.973f, "#eef2f8"};
constexpr Rgb Sky{0.357f, 0.753f, 0.922f, "#5bc0eb"};

// The margin on each side, so the square spans 0.04 to 0.96.
constexpr float Inset = 0.04f;
constexpr float Corner = 0.2f;
// The capsule's axis runs from its amber end (lower left) to its chalk end.
constexpr float AxisX0 = 0.3f, AxisY0 = 0.66f, AxisX1 = 0.66f, AxisY1 = 0.3f;
constexpr float CapsuleRadius = 0.14f;
struct Dot {
    float x, y, r;
};
constexpr std::array<Dot, 3> Particles{
    {{0.70f, 0.74f, 0.05f}, {0.82f, 0.60f, 0.038f}, {0.56f, 0.85f, 0.038f}}};

float RoundedSquareDistance(float x, float y) {
    // Signed distance, negative inside: the square is shrunk by the corner radius to a half side
    // of 0.26, and the radius is taken off at the end, which rounds the corners. The centre gives
    // -0.26 - 0.2 = -0.46, its distance to an edge.
    const float half = 0.5f - Inset - Corner;
    const float qx = std::abs(x - 0.5f) - half;
    const float qy = std::abs(y - 0.5f) - half;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           Corner;
}

// Distance to the capsule and where along its axis the point lies (0 amber end, 1 chalk end).
float CapsuleDistance(float x, float y, float& along) {
    const float dx = AxisX1 - AxisX0;
    const float dy = AxisY1 - AxisY0;
    // The projection on the axis as a share of its length, left unclamped for the caller. The
    // clamped copy measures to the nearest axis point, which makes the ends round.
    along = ((x - AxisX0) * dx + (y - AxisY0) * dy) / (dx * dx + dy * dy);
    const float t = std::clamp(along, 0.0f, 1.0f);
    return std::hypot(x - (AxisX0 + t * dx), y - (AxisY0 + t * dy)) - CapsuleRadius;
}

// The colour (and coverage) at one point of the unit square.
std::array<float, 4> Sample(float x, float y) {
    // Transparent until a shape covers the point. A sample is fully in or out; soft edges come
    // from Rasterise's averaging.
    std::array<float, 4> out{0, 0, 0, 0};
    auto paint = [&out](const Rgb& c) { out = {c.r, c.g, c.b, 1}; };
    if (RoundedSquareDistance(x, y) <= 0) {
        paint(Night);
    }
    float along = 0;
    if (CapsuleDistance(x, y, along) <= 0) {
        paint(along < 0.5f ? Amber : Chalk);
    }
    for (const Dot& dot : Particles) {
        if (std::hypot(x - dot.x, y - dot.y) <= dot.r) {
            paint(Sky);
        }
    }
    return out;
}

} // namespace

namespace AppIcon {

platform::RgbaImage Rasterise(int size) {
    constexpr int Samples = 4; // per side of a pixel
    platform::RgbaImage image{size, size, std::vector<std::uint8_t>(size * size * 4u)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::array<float, 4> sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel, then are scaled to the unit square.
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / Samples) / size;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / Samples) / size;
                    const std::array<float, 4> c = Sample(x, y);
                    for (int k = 0; k < 3; ++k) {
                        sum[k] += c[k] * c[3]; // premultiplied, so edges do not darken
                    }
                    sum[3] += c[3];
                }
            }
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(py) * size + px) * 4;
            for (int k = 0; k < 3; ++k) {
                // Dividing by the summed coverage undoes the premultiplying. With 4 of 16 samples
                // in Night and the rest empty, red stays 19 and alpha is 64. An empty pixel would
                // divide by zero, hence the test.
                p[k] =
                    static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(255 * sum[k] / sum[3]) : 0);
            }
            p[3] = static_cast<std::uint8_t>(std::lround(255 * sum[3] / (Samples * Samples)));
        }
    }
    return image;
}

std::string Svg() {
    auto n = [](float v) { return std::to_string(v * 256); };
    const float length = std::hypot(AxisX1 - AxisX0, AxisY1 - AxisY0) * 256;
    // The axis midpoint in SVG units: halving the sum and scaling by 256 is one factor of 128, so
    // cx is 0.96 * 128 = 122.88.
    const float cx = (AxisX0 + AxisX1) * 128;
    const float cy = (AxisY0 + AxisY1) * 128;
    // About -45 degrees. With y downwards this lifts the right end, so the chalk half ends upper
    // right, as in Sample.
    const float angle = std::atan2(AxisY1 - AxisY0, AxisX1 - AxisX0) * 180.0f / 3.14159265f;
    const float r = CapsuleRadius * 256;
    auto half = [&](float sign, const Rgb& c) {
        // From the middle of the capsule to one rounded end, drawn along +x before rotation.
        const float end = cx + sign * length / 2;
        // The arc joins two points 2r apart, so it is a half circle. The last flag picks its side:
        // 1 bulges right for the chalk end, 0 left for the amber one.
        return "<path fill=\"" + std::string(c.hex) + "\" d=\"M " + std::to_string(cx) + " " +
               std::to_string(cy - r) + " H " + std::to_string(end) + " A " + std::to_string(r) +
               " " + std::to_string(r) + " 0 0 " + (sign > 0 ? "1 " : "0 ") + std::to_string(end) +
               " " + std::to_string(cy + r) + " H " + std::to_string(cx) + " Z\"/>\n";
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"0 0 256 256\">\n";
    svg += "<rect x=\"" + n(Inset) + "\" y=\"" + n(Inset) + "\" width=\"" + n(1 - 2 * Inset) +
           "\" height=\"" + n(1 - 2 * Inset) + "\" rx=\"" + n(Corner) + "\" fill=\"" + Night.hex +
           "\"/>\n";
    svg += "<g transform=\"rotate(" + std::to_string(angle) + " " + std::to_string(cx) + " " +
           std::to_string(cy) + ")\">\n";
    svg += half(-1, Amber) + half(1, Chalk) + "</g>\n";
    // Outside the rotated group, since the particles' centres are already in final positions.
    for (const Dot& dot : Particles) {
        svg += "<circle cx=\"" + n(dot.x) + "\" cy=\"" + n(dot.y) + "\" r=\"" + n(dot.r) +
               "\" fill=\"" + Sky.hex + "\"/>\n";
    }
    return svg + "</svg>\n";
}

} // namespace AppIcon
