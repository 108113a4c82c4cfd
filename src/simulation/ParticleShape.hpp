// The outline each amount's particles and marks are drawn with, so that a state is told by its
// shape as well as its colour (in grey print, or by a learner who does not see the colours
// apart). Each is a polygon about its centre, in units of the particle's radius, sized so that
// the four cover about the same area.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

enum class ParticleShape { Disc, Square, Triangle, Diamond };

struct ShapeOutline {
    int corners;
    // Of the first corner, anticlockwise from the x axis, in radians.
    float firstCorner;
    // The corners' distance from the centre, across (x) and up (y).
    float width;
    float height;

    // The outline's corners, anticlockwise, y up.
    std::vector<std::pair<float, float>> Corners() const {
        std::vector<std::pair<float, float>> points;
        for (int i = 0; i < corners; ++i) {
            const float angle = firstCorner + 6.2831853f * static_cast<float>(i) / corners;
            points.emplace_back(width * std::cos(angle), height * std::sin(angle));
        }
        return points;
    }

    // How far out (x, y) lies: 1 on the outline, 0.5 on the outline shrunk by half, and so on.
    float Reach(float x, float y) const {
        const float u = x / width;
        const float v = y / height;
        const float apothem = std::cos(3.1415927f / corners);
        float reach = 0.0f;
        for (int i = 0; i < corners; ++i) {
            const float normal = firstCorner + 3.1415927f * (2.0f * i + 1.0f) / corners;
            reach = std::max(reach, (u * std::cos(normal) + v * std::sin(normal)) / apothem);
        }
        return reach;
    }
};

constexpr ShapeOutline OutlineOf(ParticleShape shape) {
    switch (shape) {
    case ParticleShape::Square:
        return {4, 0.7853982f, 1.2f, 1.2f};
    case ParticleShape::Triangle:
        return {3, 1.5707964f, 1.35f, 1.35f};
    case ParticleShape::Diamond:
        return {4, 0.0f, 0.9f, 1.3f};
    case ParticleShape::Disc:
        break;
    }
    return {24, 0.0f, 1.0f, 1.0f};
}
