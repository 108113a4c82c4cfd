// Particle conversions and particle moves shared by every scenario.
#include "substance/GalenicScenario.hpp"
#include "substance/Rounding.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace Quillon::Substance {
namespace {

// A scenario whose percentages come from a table (minute -> percent), to reach cases that the
// eight real curves never produce.
class TableScenario final : public GalenicScenario {
public:
    // Keys are whole minutes, and a minute that a table leaves out reads as 0 percent. A test
    // therefore lists just the minutes it needs.
    std::map<int, float> released, absorbed, degraded;

    TableScenario()
        : GalenicScenario(GalenicForm::Tablet, DrugType::Phormine, OrganType::Stomach, 0, 0, 0) {}

    // Neither count is guarded against minute 0 or earlier: minute -1 gives -1 and -2. Any zero a
    // test sees there has to come from the base class.
    int TotalParticleEliminatedUrinary(int time) const override { return time; }
    int TotalParticleEliminatedFecal(int time) const override { return 2 * time; }
    float TotalPercentageReleased(float t, bool) const override { return At(released, t); }
    float TotalPercentageDegraded(float t, bool) const override { return At(degraded, t); }
    float TotalPercentageAbsorbed(float t, bool) const override { return At(absorbed, t); }
    float TotalPercentageEliminated(float, bool) const override { return 0; }
    void PrecomputeParticleLifeIteration(int, ParticleList&, ParticleList&, ParticleList&,
                                         ParticleList&, ParticleList&, ParticleList&, ParticleList&,
                                         ParticleList&, ParticleList&, int, int, int, int, int,
                                         const InfoLog&) const override {}

private:
    // The time is cut to its whole minute before the lookup, so 2.9 would read the entry for
    // minute 2.
    static float At(const std::map<int, float>& table, float t) {
        const auto it = table.find(static_cast<int>(t));
        return it == table.end() ? 0.0f : it->second;
    }
};

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<float, int> cases[] = {{12.5f, 12}, {13.5f, 14}, {-2.5f, -2},  {0.5f, 0},
                                           {1.5f, 2},   {4.5f, 4},   {12.49f, 12}, {12.51f, 13}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundHalfEven(value), static_cast<float>(rounded)) << value;
        EXPECT_EQ(RoundHalfEvenToInt(value), rounded) << value;
    }
}

// A hundred percent stands for fifty particles, and an odd percent loses its half: 3 percent is 1
// particle and 99 percent is 49. The loop runs past 100 because a rounded curve can exceed it, and
// 102 percent gives 51, so the conversion does not cap the count at fifty.
TEST(ParticleConversions, WholePercentTurnsIntoHalfAsManyParticles) {
    for (int percent = 0; percent <= 102; ++percent) {
        EXPECT_EQ(GalenicScenario::ParticleCountOf(static_cast<float>(percent)), percent / 2)
            << percent << " %";
    }
}

TEST(ParticleConversions, NothingIsCountedAtMinuteZeroEvenForAnInjection) {
    for (const auto form : {GalenicForm::Intravenous_Injection, GalenicForm::Tablet}) {
        const auto scenario = MakeScenario(form, DrugType::Patarémacol);
        for (const int t : {0, -1, -60}) {
            EXPECT_EQ(scenario->TotalParticleReleased(t), 0);
            EXPECT_EQ(scenario->TotalParticleAbsorbed(t), 0);
            EXPECT_EQ(scenario->TotalParticleDegraded(t), 0);
            EXPECT_EQ(scenario->TotalParticleEliminated(t), 0);
            EXPECT_EQ(scenario->InstantParticleReleased(t), 0);
            EXPECT_EQ(scenario->InstantParticleEliminatedUrinary(t), 0);
        }
    }
    // The injection's percentage jumps from 0 to 100 between minutes 0 and 1, so all fifty
    // particles are due in that single minute. The total then stays at fifty and the difference
    // for minute 2 is 0.
    const auto injection = MakeScenario(GalenicForm::Intravenous_Injection, DrugType::Phormine);
    EXPECT_EQ(injection->InstantParticleReleased(1), 50);
    EXPECT_EQ(injection->InstantParticleAbsorbed(1), 50);
    EXPECT_EQ(injection->InstantParticleReleased(2), 0);
}

TEST(ParticleConversions, InstantCountsAreDifferencesOfTotals) {
    TableScenario scenario;
    // These percentages become 1, 4 and 2 particles, so the differences are 1, 3 and -2.
    scenario.released = {{1, 3}, {2, 9}, {3, 4}};
    // These become 5, 3 and 4 particles. Minute 2 would give -2 and counts as 0, and minute 3
    // gives 4 - 3 = 1, because it is measured from the minute before and not from the earlier peak
    // of 5.
    scenario.absorbed = {{1, 10}, {2, 6}, {3, 8}};
    scenario.degraded = {{1, 2}, {2, 0}};
    EXPECT_EQ(scenario.InstantParticleReleased(1), 1);
    EXPECT_EQ(scenario.InstantParticleReleased(2), 3);
    // A released curve that falls is taken as it is...
    EXPECT_EQ(scenario.InstantParticleReleased(3), -2);
    // ...but absorbed and degraded drops count as nothing.
    EXPECT_EQ(scenario.InstantParticleAbsorbed(2), 0);
    EXPECT_EQ(scenario.InstantParticleAbsorbed(3), 1);
    EXPECT_EQ(scenario.InstantParticleDegraded(2), 0);
    EXPECT_EQ(scenario.InstantParticleEliminatedUrinary(5), 1);
    EXPECT_EQ(scenario.InstantParticleEliminatedFecal(5), 2);
    // A plain difference would be 0 - (-2) = 2 with this table scenario, so the 0 shows that the
    // base class answers for minute 0 without subtracting.
    EXPECT_EQ(scenario.InstantParticleEliminatedFecal(0), 0);
}

// Owns the itineraries and keeps a list of pointers to them. The vector gets its full size before
// any address is taken and must not grow afterwards, or the pointers would dangle. A copy's list
// would still point into the original.
struct Particles {
    std::vector<Itinerary> storage;
    ParticleList list;

    explicit Particles(int n) : storage(static_cast<std::size_t>(n)) {
        for (auto& p : storage) {
            list.push_back(&p);
        }
    }
};

TEST(AddLifeStep, MovesFromTheFrontToTheBackInOrder) {
    Particles p(3);
    // Working on a copy leaves p.list in its starting order, which the checks below compare
    // against.
    ParticleList from = p.list;
    ParticleList to;
    GalenicScenario::AddLifeStep(from, to, 2, OrganType::Liver, 7);
    ASSERT_EQ(to.size(), 2u);
    EXPECT_EQ(to[0], p.list[0]);
    EXPECT_EQ(to[1], p.list[1]);
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(from[0], p.list[2]);
    EXPECT_EQ(p.storage[0].lifeSteps, (std::vector<LifeStep>{{7, OrganType::Liver}}));
    EXPECT_TRUE(p.storage[2].lifeSteps.empty());
}

TEST(AddLifeStep, AStepNeverComesBeforeOrAtThePreviousOne) {
    struct Case {
        float lastStep;
        int asked;
        float recorded;
    };
    // The recorded minute is the later of the one asked for and the last step plus one: 25 and 30
    // both become 31 after a step at 30, while 31 and 45 are kept.
    for (const Case c : {Case{30.0f, 25, 31.0f}, Case{30.0f, 30, 31.0f}, Case{30.0f, 31, 31.0f},
                         Case{30.0f, 45, 45.0f}}) {
        Particles p(1);
        p.storage[0].lifeSteps.push_back({c.lastStep, OrganType::Stomach});
        ParticleList from = p.list;
        ParticleList to;
        GalenicScenario::AddLifeStep(from, to, 1, OrganType::Circulation, c.asked);
        ASSERT_EQ(p.storage[0].lifeSteps.size(), 2u);
        EXPECT_EQ(p.storage[0].lifeSteps[1], (LifeStep{c.recorded, OrganType::Circulation}))
            << "asked at " << c.asked;
    }
}

// The first particle's step at 40 raises the asked minute 10 to 41. The second has no earlier
// step, yet it also gets 41, because the raised time stays in force for the rest of the call.
TEST(AddLifeStep, ARaisedTimeCarriesToTheParticlesThatFollowInOneCall) {
    Particles p(2);
    p.storage[0].lifeSteps.push_back({40.0f, OrganType::Stomach});
    ParticleList from = p.list;
    ParticleList to;
    GalenicScenario::AddLifeStep(from, to, 2, OrganType::Colon, 10);
    EXPECT_EQ(p.storage[0].lifeSteps.back().timeCode, 41.0f);
    EXPECT_EQ(p.storage[1].lifeSteps.back().timeCode, 41.0f);
}

TEST(AddLifeStep, ZeroNegativeOrTooLargeCountsAreSafe) {
    Particles p(2);
    ParticleList from = p.list;
    ParticleList to;
    GalenicScenario::AddLifeStep(from, to, 0, OrganType::Colon, 1);
    GalenicScenario::AddLifeStep(from, to, -3, OrganType::Colon, 1);
    EXPECT_EQ(from.size(), 2u);
    EXPECT_TRUE(to.empty());
    // Five are asked for and two are there, so both move and the call stops at the end of the
    // source.
    GalenicScenario::AddLifeStep(from, to, 5, OrganType::Colon, 1);
    EXPECT_TRUE(from.empty());
    EXPECT_EQ(to.size(), 2u);
}

} // namespace
} // namespace Quillon::Substance
