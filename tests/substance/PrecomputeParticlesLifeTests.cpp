// The precomputation of the fifty itineraries: whole runs, the patches and the spacing pass.
#include "substance/GalenicScenario.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quillon::Substance {
namespace {

constexpr auto P = DrugType::Patarémacol;
constexpr auto M = DrugType::Phormine;
using O = OrganType;

// Holds one run: the itineraries, the pointers handed to the scenario, the lines it logged and the
// final list sizes. The pointers refer to this object's own vector, so it must not be copied or
// have its vector resized. Log lines pile up across runs, which is why the tests take a fresh
// object for each one.
struct Simulated {
    std::vector<Itinerary> particles;
    ParticleList list;
    std::vector<std::string> log;
    LifeListCounts counts;

    explicit Simulated(int n = 50) : particles(static_cast<std::size_t>(n)) {
        for (auto& p : particles) {
            list.push_back(&p);
        }
    }

    // Runs `scenario` as the session's own scenario, as a simulation run does.
    void Precompute(const GalenicScenario& scenario, int duration) {
        Precompute(scenario, duration, &scenario);
    }

    // The session scenario is separate from the one that runs because it selects the patches
    // applied after the minutes are done. With a null session no such patch applies, though the
    // spacing pass still does.
    void Precompute(const GalenicScenario& scenario, int duration, const GalenicScenario* session) {
        counts = scenario.PrecomputeParticlesLife(
            list, duration, session, [this](const std::string& line) { log.push_back(line); });
    }

    // Lines are compared whole, so a message that merely contains the text is not counted.
    int LogCount(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // How many itineraries follow each organ sequence.
    std::map<std::vector<O>, int> Sequences() const {
        // The key is the order of organs without their times. A particle that never moved is
        // counted under the empty sequence, so the counts always add up to the number of
        // particles.
        std::map<std::vector<O>, int> result;
        for (const auto& p : particles) {
            std::vector<O> organs;
            for (const auto& step : p.lifeSteps) {
                organs.push_back(step.organ);
            }
            ++result[organs];
        }
        return result;
    }

    // The minute of the step that released the particle, or -1 when it never was.
    int ReleaseMinute(std::size_t index) const {
        // The first step is taken as the release. That fails for a particle that has nothing but a
        // patched step: in a paracetamol tablet run of 0 minutes, particle 49 would give 995.
        const auto& steps = particles[index].lifeSteps;
        return steps.empty() ? -1 : static_cast<int>(steps.front().timeCode);
    }
};

// One expected run. The sequences are read from the itineraries after patching, while the counts
// are the list sizes the run returns, so the two may disagree for patched particles.
struct WholeRun {
    GalenicForm form;
    DrugType drug;
    int duration;
    std::map<std::vector<O>, int> sequences;
    LifeListCounts counts;
};

std::string Describe(const WholeRun& r) {
    return EnumName(r.form) + "/" + EnumName(r.drug) + " over " + std::to_string(r.duration);
}

// The map is taken by value because operator[] inserts a 0 for each list that is not named. A
// misspelt key is therefore ignored without an error, and a "kidneys" entry would have no effect,
// since it is not read here.
LifeListCounts Lists(std::map<std::string, int> sizes) {
    LifeListCounts c;
    c.hidden = sizes["hidden"];
    c.stomach = sizes["stomach"];
    c.liver = sizes["liver"];
    c.circulation = sizes["circulation"];
    c.bladder = sizes["bladder"];
    c.colon = sizes["colon"];
    c.rectumElim = sizes["rectumElim"];
    c.rectumRelease = sizes["rectumRelease"];
    return c;
}

// Each row's sequences and list sizes both add up to 50, but patches change only the itineraries.
// In the first row 40 sequences end in the bladder while its list holds 39, the other particle
// still being in circulation. In the morphine suppository row 9 end in the colon, but 4 are in
// rectumElim and 5 still in the liver. The lists colon, rectumElim and rectumRelease all show up
// as O::Colon in an itinerary, so a lone O::Colon step is a particle waiting in rectumRelease.
const WholeRun WholeRuns[] = {
    {GalenicForm::Tablet,
     P,
     998,
     {{{O::Stomach, O::Circulation, O::Bladder}, 40}, {{O::Stomach, O::Liver, O::Colon}, 10}},
     Lists({{"bladder", 39}, {"colon", 10}, {"circulation", 1}})},
    {GalenicForm::Tablet, M, 840, {{{O::Stomach, O::Colon}, 50}}, Lists({{"colon", 50}})},
    {GalenicForm::Gastro_Resistant_Tablet,
     P,
     952,
     {{{O::Stomach, O::Circulation, O::Bladder}, 38},
      {{O::Stomach, O::Liver, O::Colon}, 10},
      {{O::Stomach, O::Circulation}, 2}},
     Lists({{"bladder", 38}, {"rectumElim", 10}, {"circulation", 2}})},
    {GalenicForm::Gastro_Resistant_Tablet,
     M,
     950,
     {{{O::Stomach, O::Liver, O::Colon}, 32},
      {{O::Stomach, O::Circulation, O::Bladder}, 13},
      {{O::Stomach, O::Liver}, 3},
      {{O::Stomach, O::Circulation}, 2}},
     Lists({{"bladder", 13}, {"rectumElim", 32}, {"liver", 3}, {"circulation", 2}})},
    {GalenicForm::Suppository,
     P,
     995,
     {{{O::Colon, O::Circulation, O::Bladder}, 45},
      {{O::Colon, O::Liver, O::Colon}, 3},
      {{O::Colon, O::Circulation}, 1},
      {{O::Colon}, 1}},
     Lists({{"bladder", 45}, {"rectumElim", 3}, {"circulation", 1}, {"rectumRelease", 1}})},
    {GalenicForm::Suppository,
     M,
     1439,
     {{{O::Colon, O::Circulation, O::Bladder}, 41}, {{O::Colon, O::Liver, O::Colon}, 9}},
     Lists({{"bladder", 41}, {"rectumElim", 4}, {"liver", 5}})},
    {GalenicForm::Intravenous_Injection,
     P,
     840,
     {{{O::Circulation, O::Bladder}, 44}, {{O::Circulation, O::Colon}, 5}, {{O::Circulation}, 1}},
     Lists({{"bladder", 44}, {"colon", 5}, {"circulation", 1}})},
    {GalenicForm::Intravenous_Injection,
     M,
     1439,
     {{{O::Circulation, O::Bladder}, 43}, {{O::Circulation, O::Colon}, 5}, {{O::Circulation}, 2}},
     Lists({{"bladder", 43}, {"colon", 5}, {"circulation", 2}})},
};

TEST(PrecomputeParticlesLife, WholeRunsEndWhereTheModelSays) {
    for (const WholeRun& expected : WholeRuns) {
        SCOPED_TRACE(Describe(expected));
        const auto scenario = MakeScenario(expected.form, expected.drug);
        // The durations are written out in the table, so they are first held against the
        // catalogue. If a maximum duration changes there, the row stops here instead of failing
        // with confusing counts.
        ASSERT_EQ(RunParametersFor(expected.form, expected.drug)->maxDuration,
                  static_cast<float>(expected.duration));
        Simulated run;
        run.Precompute(*scenario, expected.duration);
        EXPECT_EQ(run.Sequences(), expected.sequences);
        EXPECT_EQ(run.counts, expected.counts);
    }
}

// What every itinerary of every run must satisfy, whatever the scenario.
TEST(PrecomputeParticlesLife, ItinerariesAreWholeIncreasingAndSpaced) {
    for (const WholeRun& r : WholeRuns) {
        SCOPED_TRACE(Describe(r));
        Simulated run;
        // The scenario is a temporary that lives to the end of this statement, which is long
        // enough for the session pointer that Precompute takes from it.
        run.Precompute(*MakeScenario(r.form, r.drug), r.duration);
        const LifeListCounts& c = run.counts;
        EXPECT_EQ(c.hidden + c.stomach + c.liver + c.circulation + c.kidneys + c.bladder + c.colon +
                      c.rectumElim + c.rectumRelease,
                  50)
            << "every particle is in exactly one list";
        // The kidneys have a list and a log line, but no run here leaves a particle in them:
        // urinary elimination goes from circulation to the bladder.
        EXPECT_EQ(c.kidneys, 0);
        for (const auto& p : run.particles) {
            for (std::size_t j = 0; j < p.lifeSteps.size(); ++j) {
                const float t = p.lifeSteps[j].timeCode;
                EXPECT_EQ(t, std::floor(t)) << "time codes are whole minutes";
                if (j > 0) {
                    // The spacing pass guarantees at least 20 minutes between consecutive steps,
                    // and it also covers steps added by the patches.
                    EXPECT_GE(t - p.lifeSteps[j - 1].timeCode, 20.0f);
                }
            }
        }
    }
}

TEST(PrecomputeParticlesLife, WritesTheNineListSizesInOrder) {
    Simulated run;
    run.Precompute(*MakeScenario(GalenicForm::Intravenous_Injection, P), 840);
    // The log order is not the parameter order of the minute-by-minute method: the colon and both
    // rectum lists come before the kidneys, and circulation comes last. Comparing the whole vector
    // also proves that this run logged no shortage message.
    const std::vector<std::string> expected = {
        "Hidden count : 0",  "Stomach count : 0",     "Liver count : 0",
        "Colon count : 5",   "Rectum elim count : 0", "Rectum release count : 0",
        "Kidneys count : 0", "Bladder count : 44",    "Circulation count : 1"};
    EXPECT_EQ(run.log, expected);
}

TEST(PrecomputeParticlesLife, NoMinuteHandledWithoutADuration) {
    // With 0 or fewer minutes the loop body never runs, so all fifty particles stay hidden. The
    // nine sizes are still written and returned.
    for (const int duration : {0, -5}) {
        Simulated run;
        run.Precompute(*MakeScenario(GalenicForm::Suppository, M), duration);
        for (const auto& p : run.particles) {
            EXPECT_TRUE(p.lifeSteps.empty());
        }
        ASSERT_EQ(run.log.size(), 9u);
        EXPECT_EQ(run.log[0], "Hidden count : 50");
        EXPECT_EQ(run.log[3], "Colon count : 0");
        EXPECT_EQ(run.counts, Lists({{"hidden", 50}}));
    }
    // The paracetamol tablet's patch still gives the fiftieth particle its bladder step.
    Simulated tablet;
    // The patch does not ask whether the particle was ever released: particle 49 gets a bladder
    // step at minute 995 and nothing before it, while its neighbour 48 stays empty.
    tablet.Precompute(*MakeScenario(GalenicForm::Tablet, P), 0);
    EXPECT_EQ(tablet.particles[49].lifeSteps, (std::vector<LifeStep>{{995, O::Bladder}}));
    EXPECT_TRUE(tablet.particles[48].lifeSteps.empty());
}

TEST(PrecomputeParticlesLife, FirstAndLastReleases) {
    struct Case {
        GalenicForm form;
        DrugType drug;
        int duration;
        std::size_t particle;
        int minute;
    };
    // Particles leave from the front of the hidden list, so index 0 shows the first release and
    // index 49 the last. The gastro-resistant paracetamol tablet starts at 111, where 2 percent
    // make one particle. Morphine has only 1 percent there, which is no whole particle, so it
    // starts at 112. The injection releases all fifty at minute 1, the last one included.
    const Case cases[] = {
        {GalenicForm::Gastro_Resistant_Tablet, P, 952, 0, 111},
        {GalenicForm::Gastro_Resistant_Tablet, M, 950, 0, 112},
        {GalenicForm::Suppository, P, 995, 49, 205},
        {GalenicForm::Suppository, M, 1439, 49, 1058},
        {GalenicForm::Intravenous_Injection, M, 1439, 49, 1},
    };
    for (const Case& c : cases) {
        Simulated run;
        run.Precompute(*MakeScenario(c.form, c.drug), c.duration);
        EXPECT_EQ(run.ReleaseMinute(c.particle), c.minute)
            << EnumName(c.form) << "/" << EnumName(c.drug) << " particle " << c.particle;
    }
}

// About 97 percent is released by minute 840, which makes 48 particles. The remaining two are the
// last in the hidden list, indices 48 and 49, because releases take from the front.
TEST(PrecomputeParticlesLife, ShortMorphineSuppositoryRunLeavesTwoParticlesUnreleased) {
    Simulated run;
    run.Precompute(*MakeScenario(GalenicForm::Suppository, M), 840);
    const auto unreleased = std::count_if(run.particles.begin(), run.particles.end(),
                                          [](const Itinerary& p) { return p.lifeSteps.empty(); });
    EXPECT_EQ(unreleased, 2);
    EXPECT_TRUE(run.particles[49].lifeSteps.empty());
    EXPECT_TRUE(run.particles[48].lifeSteps.empty());
}

TEST(PrecomputeParticlesLife, ParacetamolSuppositoryLogsEmptyLiverAtMinutes19And423) {
    const auto scenario = MakeScenario(GalenicForm::Suppository, P);
    const char* line = "No liver particle available";
    // A run of n minutes handles minutes 0 to n - 1.
    const std::pair<int, int> expectations[] = {{19, 0}, {20, 1}, {423, 1}, {424, 2}, {995, 2}};
    for (const auto& [duration, lines] : expectations) {
        Simulated run;
        run.Precompute(*scenario, duration);
        EXPECT_EQ(run.LogCount(line), lines) << "over " << duration << " minutes";
    }
    Simulated run;
    run.Precompute(*scenario, 995);
    // Only the liver runs short in this scenario. Releases and urinary elimination find a particle
    // each time they need one.
    EXPECT_EQ(run.LogCount("No hidden particle available"), 0);
    EXPECT_EQ(run.LogCount("No circulation particle available"), 0);
}

// One minute of the suppository's moves with every list empty but one particle in the source
// of the unit under test: each unit of a count that finds its source empty writes its own line.
TEST(PrecomputeParticlesLife, SuppositoryUnitsFindingTheirSourceEmpty) {
    struct Case {
        // This number picks both the count to set and the list to fill. Absorption and degradation
        // draw on the same list, rectumRelease, so both map to index 8.
        int unit; // release, absorb, degrade, urinary, faecal
        const char* line;
    };
    const Case cases[] = {
        {0, "No hidden particle available"},
        {1, "No rectumRelease particle available"},
        {2, "Cannot find particle to degrade (rectum or liver)"},
        {3, "No circulation particle available"},
        {4, "No liver particle available"},
    };
    const auto paracetamol = MakeScenario(GalenicForm::Suppository, P);
    const auto morphine = MakeScenario(GalenicForm::Suppository, M);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const GalenicScenario* scenario : {paracetamol.get(), morphine.get()}) {
            Simulated one(1);
            ParticleList lists[9]; // hidden, stomach, liver, circulation, kidneys, bladder, colon,
                                   // rectumElim, rectumRelease
            const int source[] = {0, 8, 8, 3, 2}; // the list each unit takes from
            // The other eight lists stay empty, so a unit that took from the wrong list would
            // leave the particle without a step.
            lists[source[c.unit]] = one.list;
            int counts[5] = {0, 0, 0, 0, 0};
            // Three units are asked for and one particle is there. The first unit moves it and the
            // other two find the source empty, hence two lines and not three.
            counts[c.unit] = 3;
            std::vector<std::string> log;
            scenario->PrecomputeParticleLifeIteration(
                100, lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                lists[8], counts[0], counts[1], counts[2], counts[3], counts[4],
                [&log](const std::string& line) { log.push_back(line); });
            EXPECT_EQ(one.particles[0].lifeSteps.size(), 1u) << "the one particle still moves";
            if (scenario == paracetamol.get()) {
                EXPECT_EQ(log, std::vector<std::string>(2, c.line));
            } else {
                // The morphine suppository handles the same shortage without logging, so an empty
                // log from it does not prove that its lists had enough particles.
                EXPECT_TRUE(log.empty()) << "the morphine suppository is silent";
            }
        }
    }
}

TEST(PrecomputeParticlesLife, ParacetamolTabletPatchedStepLandsAfterTheRun) {
    Simulated run;
    run.Precompute(*MakeScenario(GalenicForm::Tablet, P), 998);
    const auto& last = run.particles[49].lifeSteps;
    ASSERT_EQ(last.size(), 3u);
    // The patch writes minute 995, and the spacing pass then pushes it back by 19 to 1014 to keep
    // the steps apart. A last step can therefore lie beyond the 998 minutes of the run, and
    // readers of itineraries must not take the duration as an upper bound.
    EXPECT_EQ(last.back(), (LifeStep{1014, O::Bladder}));
}

// However long the run (the table tool asks for any length), no step sends a particle to the
// organ it is already in: the paracetamol tablet's last particle, once it reached the bladder
// on its own, gets no second bladder step from the patch.
TEST(PrecomputeParticlesLife, NoStepRepeatsTheOrganBeforeIt) {
    for (const auto& [form, drug] : ScenarioKeys) {
        // Several of these lengths exceed the catalogue's maximum for a scenario. They matter
        // because a longer run lets particles finish by themselves, and a patch that did not look
        // at the last organ would then repeat it.
        for (const int duration : {998, 1200, 1439, 2000}) {
            SCOPED_TRACE(EnumName(form) + "/" + EnumName(drug) + " over " +
                         std::to_string(duration));
            Simulated run;
            run.Precompute(*MakeScenario(form, drug), duration);
            for (const auto& p : run.particles) {
                for (std::size_t j = 1; j < p.lifeSteps.size(); ++j) {
                    // Names are compared instead of enum values so that a failure prints the organ
                    // and not a number.
                    EXPECT_NE(EnumName(p.lifeSteps[j].organ), EnumName(p.lifeSteps[j - 1].organ))
                        << "step " << j << " at minute " << p.lifeSteps[j].timeCode;
                }
            }
        }
    }
    Simulated tablet;
    tablet.Precompute(*MakeScenario(GalenicForm::Tablet, P), 1439);
    const auto& last = tablet.particles[49].lifeSteps;
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().organ, O::Bladder);
}

TEST(PrecomputeParticlesLife, PatchesFollowTheSessionScenarioNotTheRunningOne) {
    const auto tablet = MakeScenario(GalenicForm::Tablet, P);
    const auto morphine = MakeScenario(GalenicForm::Tablet, M);

    // Without a session the fiftieth particle stays in circulation, where the run left it. The
    // morphine tablet as session gives the same result, since the bladder patch belongs to the
    // paracetamol tablet.
    Simulated withoutSession;
    withoutSession.Precompute(*tablet, 998, nullptr);
    EXPECT_EQ(withoutSession.particles[49].lifeSteps.back().organ, O::Circulation);

    Simulated otherSession;
    otherSession.Precompute(*tablet, 998, morphine.get());
    EXPECT_EQ(otherSession.particles[49].lifeSteps.back().organ, O::Circulation);

    // Here the running scenario is morphine, whose particles otherwise go from stomach to colon.
    // The paracetamol session still adds its bladder step, so passing the wrong session changes
    // the itineraries without any error.
    Simulated patchedMorphine;
    patchedMorphine.Precompute(*morphine, 840, tablet.get());
    EXPECT_EQ(patchedMorphine.particles[49].lifeSteps.back().organ, O::Bladder);
}

TEST(PatchParticlesLifestep, ParacetamolTabletPatchNeedsFiftyParticles) {
    const auto tablet = MakeScenario(GalenicForm::Tablet, P);
    // The patch addresses the fiftieth particle by position, so with 49 there is nothing for it to
    // change and the list must come back untouched.
    Simulated few(49);
    GalenicScenario::PatchParticlesLifestep(few.list, tablet.get());
    for (const auto& p : few.particles) {
        EXPECT_TRUE(p.lifeSteps.empty());
    }
}

TEST(PatchParticlesLifestep, MorphineSuppositoryParticlesEndingInTheLiverReachTheColon) {
    const auto suppository = MakeScenario(GalenicForm::Suppository, M);
    Simulated run(3);
    // Three kinds of particle are set up: one that ends in the liver, one that ends elsewhere and
    // one with no steps. Only the first gets a colon step, 20 minutes after its last: 500 + 20 =
    // 520. The empty one must be passed over without reading a last step.
    run.particles[0].lifeSteps = {{480, O::Colon}, {500, O::Liver}};
    run.particles[1].lifeSteps = {{480, O::Colon}, {500, O::Circulation}};
    GalenicScenario::PatchParticlesLifestep(run.list, suppository.get());
    EXPECT_EQ(run.particles[0].lifeSteps,
              (std::vector<LifeStep>{{480, O::Colon}, {500, O::Liver}, {520, O::Colon}}));
    EXPECT_EQ(run.particles[1].lifeSteps.size(), 2u);
    EXPECT_TRUE(run.particles[2].lifeSteps.empty());
}

TEST(PatchParticlesLifestep, SpacingCarriesEachDelayToTheLaterSteps) {
    struct Case {
        std::vector<LifeStep> before, after;
    };
    // In the first case circulation moves from 2 to 21, a delay of 19, and the bladder takes the
    // same delay, 41 + 19 = 60, although 41 was already far enough away. In the second the liver
    // moves to 25 and the colon to 7 + 19 = 26, which is still too close, so it goes on to 45. A
    // gap of exactly 20 is left alone, and so is a single step.
    const Case cases[] = {
        {{{1, O::Stomach}, {2, O::Circulation}, {41, O::Bladder}},
         {{1, O::Stomach}, {21, O::Circulation}, {60, O::Bladder}}},
        {{{5, O::Stomach}, {6, O::Liver}, {7, O::Colon}},
         {{5, O::Stomach}, {25, O::Liver}, {45, O::Colon}}},
        {{{5, O::Stomach}, {25, O::Liver}, {100, O::Colon}},
         {{5, O::Stomach}, {25, O::Liver}, {100, O::Colon}}},
        {{{9, O::Circulation}}, {{9, O::Circulation}}},
    };
    for (const Case& c : cases) {
        Simulated run(1);
        run.particles[0].lifeSteps = c.before;
        // The null session rules out the scenario patches, so any change seen here comes from the
        // spacing pass alone.
        GalenicScenario::PatchParticlesLifestep(run.list, nullptr);
        EXPECT_EQ(run.particles[0].lifeSteps, c.after);
    }
}

TEST(PrecomputeParticlesLife, FaecalEliminationWithAnEmptyLiverMovesNothing) {
    // Over the first minutes of the gastro-resistant morphine run the liver fills only after
    // the first degradation; no particle may reach the rectum before it went through the liver.
    Simulated run;
    run.Precompute(*MakeScenario(GalenicForm::Gastro_Resistant_Tablet, M), 950);
    for (const auto& p : run.particles) {
        for (std::size_t j = 0; j < p.lifeSteps.size(); ++j) {
            if (p.lifeSteps[j].organ == O::Colon) {
                // The check on j comes first because a colon step at index 0 has no predecessor,
                // and j - 1 would wrap around as an unsigned index.
                ASSERT_GT(j, 0u);
                EXPECT_EQ(p.lifeSteps[j - 1].organ, O::Liver);
            }
        }
    }
}

} // namespace
} // namespace Quillon::Substance
