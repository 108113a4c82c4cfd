// The table tool for teachers and for checking the model: the curves minute by minute, the
// drug in the blood, the fifty itineraries of a run, and a summary of the eight runs, all as CSV.
#pragma once

#include "substance/DrugBlood.hpp"
#include "substance/GalenicScenario.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace Quillon::Substance {

// Runs the tool on its arguments (without the program name). Tables, and the usage asked for by
// --help or -h, go to `out`; diagnostics and errors to `err`. Returns the exit status: 0; 2 for
// a bad command line, in which case nothing at all is written to `out`; 1 when `out` fails to
// take the table.
int RunPkTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The four amounts at a minute as the table's first columns give them: whole percents of the dose,
// the model's rounded percentages truncated.
struct RoundedAmounts {
    int released = 0;
    int absorbed = 0;
    int degraded = 0;
    int eliminated = 0;
};
RoundedAmounts RoundedAmountsAt(const GalenicScenario& scenario, int minute);

// The curves of a run from minute `from` to minute `to`, with the header line.
void WriteCurves(std::ostream& out, const GalenicScenario& scenario, int from, int to);

// The drug in the blood over a run, minutes 0 to `duration`: the percent of the dose in the
// general circulation and its concentration for `doseMg` in a patient of `weightKg`.
void WriteBlood(std::ostream& out, const GalenicScenario& scenario, int duration, float doseMg,
                const DrugBlood& drug, float weightKg);

// For each of the eight runs: the end-of-run percentages and where the fifty particles ended.
void WriteSummary(std::ostream& out);

} // namespace Quillon::Substance
