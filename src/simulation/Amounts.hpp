// The four amounts a run shows, in the order every screen lists them: released from the form,
// absorbed into the circulation, degraded, eliminated. Each is keyed by the particle state that
// stands for it; its name prefixes its scene objects ("LiberatedCurve", "AbsorbedLegend"), its
// colour is that of its row, its curves, its legend and its particles, its shape that of its
// particles and of its marks in the legend and the rows.
//
// The colours are light, for the app's dark panels; the paper colours dark, for a printed page.
// Each set keeps every pair apart for a learner with any of the three kinds of colour blindness,
// and each colour is read as text on its backgrounds (StatePaletteTests).
#pragma once

#include "platform/core/Color.hpp"
#include "simulation/ParticleShape.hpp"
#include "substance/Types.hpp"

#include <array>
#include <string_view>

// How the simulation view draws an amount's curve: one continuous line, or dashes.
enum class CurveStyle { Solid, Dashed };

struct Amount {
    Quillon::Substance::ParticleState state;
    std::string_view name;
    // The content key of its name as the learner reads it.
    std::string_view textKey;
    platform::Color color;
    platform::Color paperColor;
    CurveStyle curve;
    ParticleShape shape;
};

inline constexpr std::array<Amount, 4> Amounts{{
    {Quillon::Substance::ParticleState::Liberated, "Liberated", "simulation.liberated",
     platform::Color::FromBytes(225, 250, 20), platform::Color::FromBytes(180, 80, 0),
     CurveStyle::Solid, ParticleShape::Disc},
    {Quillon::Substance::ParticleState::Absorbed, "Absorbed", "simulation.absorbed",
     platform::Color::FromBytes(255, 120, 95), platform::Color::FromBytes(20, 20, 20),
     CurveStyle::Solid, ParticleShape::Square},
    {Quillon::Substance::ParticleState::Degraded, "Degraded", "simulation.degraded",
     platform::Color::FromBytes(210, 125, 255), platform::Color::FromBytes(150, 0, 240),
     CurveStyle::Dashed, ParticleShape::Triangle},
    {Quillon::Substance::ParticleState::Eliminated, "Eliminated", "simulation.eliminated",
     platform::Color::FromBytes(120, 250, 240), platform::Color::FromBytes(40, 115, 155),
     CurveStyle::Dashed, ParticleShape::Diamond},
}};

// One value per amount, by name, so that no list of four is read by position.
template <typename T> struct PerAmount {
    T liberated{};
    T absorbed{};
    T degraded{};
    T eliminated{};

    // The value of the amount state stands for; both ways of being eliminated are eliminated.
    constexpr T& operator[](Quillon::Substance::ParticleState state) { return Pick(*this, state); }
    constexpr const T& operator[](Quillon::Substance::ParticleState state) const {
        return Pick(*this, state);
    }

private:
    template <typename Self>
    static constexpr auto& Pick(Self& self, Quillon::Substance::ParticleState state) {
        using Quillon::Substance::ParticleState;
        switch (state) {
        case ParticleState::Liberated:
            return self.liberated;
        case ParticleState::Absorbed:
            return self.absorbed;
        case ParticleState::Degraded:
            return self.degraded;
        case ParticleState::Eliminated:
        case ParticleState::EliminatedUrinary:
        case ParticleState::EliminatedFecal:
            break;
        }
        return self.eliminated;
    }
};

// The row of the amount state stands for; both ways of being eliminated are eliminated.
constexpr const Amount& AmountOf(Quillon::Substance::ParticleState state) {
    for (const Amount& amount : Amounts) {
        if (amount.state == state) {
            return amount;
        }
    }
    return AmountOf(Quillon::Substance::ParticleState::Eliminated);
}
