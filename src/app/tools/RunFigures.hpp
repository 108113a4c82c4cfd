// What a run comes to, read off the model: the figures a learner notes down about a run, and the
// way every tool of the end screen writes a minute of the run.
#pragma once

#include "substance/GalenicScenario.hpp"

#include <initializer_list>
#include <optional>
#include <string>

struct RunFigures {
    // The highest share of the dose absorbed, in whole percents as the curves' readings give it,
    // and the first minute it was reached.
    int peakAbsorbed = 0;
    int peakAbsorbedMinute = 0;
    // The first minute at which half the dose had been released, and half eliminated, in whole
    // percents as the curves' readings give them; none when the run ended before.
    std::optional<int> halfReleasedMinute;
    std::optional<int> halfEliminatedMinute;
    // Shares of the dose the particles carried out in urine and in faeces by the end of the run.
    int urinaryPercent = 0;
    int fecalPercent = 0;
};

// The figures of a run of `duration` minutes.
RunFigures FiguresOf(const Quillon::Substance::GalenicScenario& scenario, int duration);

// The unrounded percentage of the dose of the amount state stands for, at minute, as the curves
// draw it.
float AmountPercent(const Quillon::Substance::GalenicScenario& scenario,
                    Quillon::Substance::ParticleState state, float minute);

// The milligrams `percent` percent of a dose of `doseMg` makes, rounded to the nearest, halves to
// the even neighbour (22.8 gives 23, 2.5 gives 2).
int DoseShareMg(int percent, int doseMg);

// A minute of the run as hours and minutes: "2 h 05", with no-break spaces.
std::string ClockText(int minute);

// `text` with "{0}", "{1}"... replaced by the values in order.
std::string Fill(std::string text, std::initializer_list<std::string> values);
