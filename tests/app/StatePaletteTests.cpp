// The four states' colours read by every student: under simulated protanopia, deuteranopia and
// tritanopia (Machado, Oliveira and Fernandes' full-severity matrices, on linear sRGB) every pair
// stays at least 30 apart in CIE 1976 L*a*b* (Delta E*ab), on screen and on paper; every text the
// app writes in them, or in its own text colours, is at least 4.5:1 against its background (WCAG
// contrast of relative luminances). Their shapes tell them apart in grey.
#include "app/AppBuild.hpp"

#include "simulation/Amounts.hpp"
#include "simulation/ParticleShape.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Color;
using Matrix = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

Vec LinearRgb(Color c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}

struct Vision {
    const char* name;
    Matrix simulate;
};

const Vision Visions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

Vec Seen(const Vision& vision, Color c) {
    const Vec rgb = LinearRgb(c);
    Vec seen{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            seen[i] += vision.simulate[i][j] * rgb[j];
        }
        seen[i] = std::clamp(seen[i], 0.0, 1.0);
    }
    return seen;
}

// CIE L*a*b* of a linear sRGB colour, D65 white.
Vec Lab(const Vec& rgb) {
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Vec& a, const Vec& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double Luminance(Color c) {
    const Vec rgb = LinearRgb(c);
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A translucent panel over what lies behind it.
Color Over(Color top, Color behind) {
    return Color::Lerp(behind, Color(top.r, top.g, top.b, 1), top.a);
}

TEST(StatePaletteTest, ComputesKnownValues) {
    EXPECT_NEAR(Contrast(Color::White(), Color::Black()), 21.0, 1e-6);
    EXPECT_NEAR(DeltaE(Lab(LinearRgb(Color::White())), Lab(LinearRgb(Color::Black()))), 100.0,
                0.01);
    // Red and green, far apart to most eyes, nearly merge for a deuteranope.
    const Color red = Color::FromBytes(200, 60, 40);
    const Color green = Color::FromBytes(90, 140, 40);
    EXPECT_GT(DeltaE(Lab(Seen(Visions[0], red)), Lab(Seen(Visions[0], green))), 60);
    EXPECT_LT(DeltaE(Lab(Seen(Visions[2], red)), Lab(Seen(Visions[2], green))), 15);
}

TEST(StatePaletteTest, EveryPairOfStatesStaysApartForEveryEye) {
    const struct {
        const char* where;
        Color Amount::*color;
    } palettes[] = {{"screen", &Amount::color}, {"paper", &Amount::paperColor}};
    for (const auto& palette : palettes) {
        for (const Vision& vision : Visions) {
            for (std::size_t i = 0; i < Amounts.size(); ++i) {
                for (std::size_t j = i + 1; j < Amounts.size(); ++j) {
                    const double difference = DeltaE(Lab(Seen(vision, Amounts[i].*palette.color)),
                                                     Lab(Seen(vision, Amounts[j].*palette.color)));
                    EXPECT_GE(difference, 30.0)
                        << palette.where << ", " << vision.name << ": " << Amounts[i].name
                        << " against " << Amounts[j].name;
                }
            }
        }
    }
}

TEST(StatePaletteTest, EveryTextStandsOutOfItsBackground) {
    const Color graphFrame = Color::FromBytes(14, 24, 42);
    // The run's panel is slightly translucent, over the screen's backdrop.
    const Color runPanel = Color(AppStyle::Panel.r, AppStyle::Panel.g, AppStyle::Panel.b, 0.92f);
    const Color plotBackdrop = Color::FromBytes(246, 248, 251);
    struct Case {
        std::string what;
        Color text;
        Color background;
    };
    std::vector<Case> cases = {
        {"ink on the panel", AppStyle::Ink, AppStyle::Panel},
        {"ink on the backdrop", AppStyle::Ink, AppStyle::Background},
        {"muted text on the panel", AppStyle::Muted, AppStyle::Panel},
        {"muted text on the backdrop", AppStyle::Muted, AppStyle::Background},
        {"dark ink on the light panel", AppStyle::DarkInk, AppStyle::PanelLight},
        {"accent on the panel", AppStyle::Accent, AppStyle::Panel},
        {"accent on the backdrop", AppStyle::Accent, AppStyle::Background},
    };
    for (const Amount& amount : Amounts) {
        const std::string name(amount.name);
        cases.push_back({name + " on the run's panel over the backdrop", amount.color,
                         Over(runPanel, AppStyle::Background)});
        cases.push_back({name + " on the end screen's panel", amount.color, AppStyle::Panel});
        cases.push_back({name + "'s curve on the graph", amount.color, graphFrame});
        cases.push_back({name + " on paper", amount.paperColor, Color::White()});
        cases.push_back({name + " on the report's plot", amount.paperColor, plotBackdrop});
    }
    for (const Case& c : cases) {
        EXPECT_GE(Contrast(c.text, c.background), 4.5) << c.what;
    }
}

// Area of an outline, from its corners.
float Area(const ShapeOutline& outline) {
    const auto corners = outline.Corners();
    float twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [x0, y0] = corners[i];
        const auto& [x1, y1] = corners[(i + 1) % corners.size()];
        twice += x0 * y1 - x1 * y0;
    }
    return twice / 2;
}

TEST(StatePaletteTest, EachStateHasItsOwnShapeOfAboutOneSize) {
    const float disc = Area(OutlineOf(ParticleShape::Disc));
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        const ShapeOutline outline = OutlineOf(Amounts[i].shape);
        SCOPED_TRACE(Amounts[i].name);
        for (std::size_t j = i + 1; j < Amounts.size(); ++j) {
            EXPECT_NE(Amounts[i].shape, Amounts[j].shape);
        }
        // Anticlockwise, and none much larger or smaller than the disc.
        EXPECT_GT(Area(outline), 0.7f * disc);
        EXPECT_LE(Area(outline), disc);
        // The outline's reach: 0 at the centre, 1 on every corner and edge, beyond it outside.
        EXPECT_FLOAT_EQ(outline.Reach(0, 0), 0);
        const auto corners = outline.Corners();
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const auto& [x0, y0] = corners[k];
            const auto& [x1, y1] = corners[(k + 1) % corners.size()];
            EXPECT_NEAR(outline.Reach(x0, y0), 1, 1e-4);
            EXPECT_NEAR(outline.Reach((x0 + x1) / 2, (y0 + y1) / 2), 1, 1e-4);
            EXPECT_NEAR(outline.Reach(0.5f * x0, 0.5f * y0), 0.5f, 1e-4);
            EXPECT_GT(outline.Reach(1.05f * x0, 1.05f * y0), 1);
        }
    }
}

} // namespace
