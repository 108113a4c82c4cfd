// The drug in the general circulation, read from a scenario's own cumulative percentages.
//
// The scenarios say how much of the dose has been absorbed (A), degraded (D) and eliminated (E)
// up to a minute, never how much is in the blood now. With T = A + D the share taken up from the
// form and a = A / T the part of it that reaches the circulation:
//
//   in blood(t) = a x (min(T, 100) - E), never below 0; 0 while nothing is taken up.
//
// Per form this reads:
// - injection: A = 100, D = 0, so 100 - E = 100 x exp(-ln2 t / t1/2), half the dose at the
//   elimination half-life; the first minute's elimination is already gone at minute 1;
// - Patarémacol tablet and gastro-resistant capsule, Phormine capsule: the urinary share of the
//   eliminated particles (0.8, 0.8, 0.3) equals a, so this is A - u x E, the absorbed share less
//   what left the blood by the urine: a x (exp(-ke t) - exp(-ka t)) x 100, one peak;
// - Phormine tablet: nothing is absorbed, so 0 at every minute;
// - suppositories: a is 14/15 (Patarémacol) and 23/31 (Phormine) while the particles' urinary
//   shares are 0.9 and 0.7; A - u x E would keep 3.8 % and 9.7 % of the dose in the blood at the
//   runs' ends while the liver gave off more than it degraded, so elimination is shared between
//   blood and liver as they received the drug. The Phormine suppository's A + D tends to
//   103 1/3 % and passes 100 % from minute 1140; what is taken up is capped at the dose there.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// Percent of the dose in the general circulation at `minute` (unrounded, single precision).
float PercentInBlood(const GalenicScenario& scenario, float minute);

// mg/L for `percent` of `doseMg` spread in the drug's volume of distribution for that weight.
float ConcentrationMgPerL(float percent, float doseMg, float vdLitresPerKg, float weightKg);

} // namespace Quillon::Substance
