/*
 * Draws the app's small pictures in code. A public function hands Draw a name and a shading
 * function that answers the colour at one point; Draw samples it over a square texture and returns
 * the result. Strokes and capsules come from Segment, the distance to a piece of line, compared
 * with a radius. Nothing is cached here: a further call for the same picture builds a new texture.
 */
#include "app/ui/Icons.hpp"

#include "app/AppBuild.hpp"

#include "simulation/Amounts.hpp"

#include "platform/core/Color.hpp"
#include "platform/gfx/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using platform::Color;
using Quillon::Substance::GalenicForm;

namespace {

// Pixels along a side; one pixel spans 2/96, about 0.021, of the shading functions' coordinates.
constexpr int Size = 96;

// Distance from p to the segment ab.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // t is how far along ab the nearest point lies, clamped so that the ends are round. For a =
    // (-0.5, -0.5), b = (0.5, 0.5) and p = (1, 1), the raw 1.5 becomes 1 and the distance is about
    // 0.71. The two ends must differ, as their squared distance is the divisor.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// A picture from a colour per point (coordinates from -1 to 1, y up); transparent elsewhere,
// with a one-pixel soft edge from four samples per pixel.
std::shared_ptr<platform::Texture2D> Draw(const char* name,
                                          const std::function<Color(float, float)>& shade) {
    auto texture = std::make_shared<platform::Texture2D>(Size, Size, Color(0, 0, 0, 0));
    texture->name = name;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int s = 0; s < 4; ++s) {
                // The samples sit at a quarter and three quarters of the pixel: for x = 0, u is
                // about -0.995 and -0.984.
                const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) /
                                    Size * 2.0f -
                                1.0f;
                const float v =
                    1.0f - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) /
                               Size * 2.0f;
                const Color c = shade(u, v);
                // Colours are weighted by their alpha, so samples outside the shape do not darken
                // its edge. One white sample of four gives pure white at alpha 1/4.
                r += c.r * c.a;
                g += c.g * c.a;
                b += c.b * c.a;
                a += c.a;
            }
            // A pixel that no sample touched keeps the clear fill, and the division by a stays
            // away from zero.
            if (a > 0) {
                texture->SetPixel(x, y, Color(r / a, g / a, b / a, a / 4));
            }
        }
    }
    return texture;
}

const Color None(0, 0, 0, 0);
const Color White = Color::FromBytes(246, 248, 252);
const Color Shade = Color::FromBytes(200, 208, 222);
const Color Red = Color::FromBytes(220, 64, 56);
const Color Blue = Color::FromBytes(70, 140, 230);
const Color Green = Color::FromBytes(60, 180, 110);

} // namespace

namespace Icons {

std::shared_ptr<platform::Texture2D> FormIcon(GalenicForm form) {
    switch (form) {
    case GalenicForm::Tablet:
        return Draw("icon-tablet", [](float u, float v) {
            const float d = std::hypot(u, v);
            if (d > 0.8f) {
                return None;
            }
            // The score line down the middle is 0.08 wide, about four pixels.
            return std::abs(u) < 0.04f ? Shade : White;
        });
    case GalenicForm::Gastro_Resistant_Tablet:
        return Draw("icon-tablet-gr", [](float u, float v) {
            // A capsule on the diagonal, two halves.
            const float d = Segment(u, v, -0.5f, -0.5f, 0.5f, 0.5f);
            if (d > 0.32f) {
                return None;
            }
            // u + v is zero on the line across the capsule's middle, so the lower left half is
            // blue.
            return u + v < 0 ? Blue : White;
        });
    case GalenicForm::Suppository:
        return Draw("icon-suppository", [](float u, float v) {
            // A rounded body with a pointed tip, upright.
            const float halfWidth =
                v > 0.2f ? 0.4f * std::sqrt(std::max(0.0f, 1 - (v - 0.2f) / 0.65f)) : 0.4f;
            // The tip narrows from 0.4 at v = 0.2 to nothing at v = 0.85. The half width is worked
            // out before this test, so the max keeps the square root from a negative number for
            // points above the tip.
            if (v < -0.8f || v > 0.85f || std::abs(u) > halfWidth) {
                return None;
            }
            return White;
        });
    case GalenicForm::Intravenous_Injection:
        return Draw("icon-injection", [](float u, float v) {
            // A syringe on the diagonal: barrel, plunger and needle.
            const float barrel = Segment(u, v, -0.45f, -0.45f, 0.35f, 0.35f);
            const float needle = Segment(u, v, 0.35f, 0.35f, 0.85f, 0.85f);
            const float plunger = Segment(u, v, -0.85f, -0.85f, -0.45f, -0.45f);
            // The barrel is tested first and so covers the ends of the needle and plunger that
            // reach into it.
            if (barrel < 0.2f) {
                return barrel < 0.12f && u + v > -0.2f ? Red : White;
            }
            if (needle < 0.04f || plunger < 0.07f) {
                return Shade;
            }
            return None;
        });
    }
    return nullptr;
}

std::shared_ptr<platform::Texture2D> Success() {
    return Draw("icon-success", [](float u, float v) {
        if (std::hypot(u, v) > 0.9f) {
            return None;
        }
        // The smaller of the two distances joins the strokes into one tick, with a round corner
        // where they meet.
        const float tick = std::min(Segment(u, v, -0.45f, 0.0f, -0.1f, -0.35f),
                                    Segment(u, v, -0.1f, -0.35f, 0.5f, 0.35f));
        return tick < 0.1f ? White : Green;
    });
}

std::shared_ptr<platform::Texture2D> Failure() {
    return Draw("icon-failure", [](float u, float v) {
        if (std::hypot(u, v) > 0.9f) {
            return None;
        }
        const float cross = std::min(Segment(u, v, -0.4f, -0.4f, 0.4f, 0.4f),
                                     Segment(u, v, -0.4f, 0.4f, 0.4f, -0.4f));
        return cross < 0.1f ? White : Red;
    });
}

std::shared_ptr<platform::Texture2D> PageDot(bool current) {
    return Draw(current ? "icon-page-current" : "icon-page", [current](float u, float v) {
        const float d = std::hypot(u, v);
        // The current page filled, the others a ring.
        return d < 0.8f && (current || d > 0.55f) ? AppStyle::DarkInk : None;
    });
}

std::shared_ptr<platform::Texture2D> StateMark(const Amount& amount) {
    const ShapeOutline outline = OutlineOf(amount.shape);
    // The largest outline fills the picture; the others keep their sizes beside it.
    const float scale = 0.98f / 1.35f;
    const Color fill = amount.color;
    const std::string name = "icon-state-" + std::string(amount.name);
    return Draw(name.c_str(), [outline, scale, fill](float u, float v) {
        const float reach = outline.Reach(u / scale, v / scale);
        if (reach > 1.0f) {
            return None;
        }
        // Three bands from the edge inwards: dark down to 0.8 of the reach, white down to 0.62,
        // then the amount's own colour.
        if (reach > 0.8f) {
            return Color(0.05f, 0.07f, 0.12f);
        }
        return reach > 0.62f ? Color::White() : fill;
    });
}

} // namespace Icons
