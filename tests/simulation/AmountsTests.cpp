#include "simulation/Amounts.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

namespace {

using Quillon::Substance::ParticleState;

// Each state reaches its own member of a per-amount record and its own row of the table; both
// ways of being eliminated count as eliminated.
TEST(Amounts, EveryStateReachesItsOwnAmount) {
    const struct {
        ParticleState state;
        int PerAmount<int>::*member;
        ParticleState row;
    } cases[] = {
        {ParticleState::Liberated, &PerAmount<int>::liberated, ParticleState::Liberated},
        {ParticleState::Absorbed, &PerAmount<int>::absorbed, ParticleState::Absorbed},
        {ParticleState::Degraded, &PerAmount<int>::degraded, ParticleState::Degraded},
        {ParticleState::Eliminated, &PerAmount<int>::eliminated, ParticleState::Eliminated},
        {ParticleState::EliminatedUrinary, &PerAmount<int>::eliminated, ParticleState::Eliminated},
        {ParticleState::EliminatedFecal, &PerAmount<int>::eliminated, ParticleState::Eliminated},
    };
    for (const auto& c : cases) {
        PerAmount<int> values;
        values[c.state] = 7;
        EXPECT_EQ(values.*c.member, 7) << Quillon::Substance::EnumName(c.state);
        EXPECT_EQ(values.liberated + values.absorbed + values.degraded + values.eliminated, 7);
        EXPECT_EQ(&std::as_const(values)[c.state], &(values.*c.member));
        EXPECT_EQ(AmountOf(c.state).state, c.row) << Quillon::Substance::EnumName(c.state);
    }
}

// Four rows, one per amount, in the order the screens list them, none sharing a name, a text or
// a colour with another.
TEST(Amounts, TheTableHoldsEachAmountOnceInScreenOrder) {
    const ParticleState order[] = {ParticleState::Liberated, ParticleState::Absorbed,
                                   ParticleState::Degraded, ParticleState::Eliminated};
    std::set<std::string_view> names;
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        EXPECT_EQ(Amounts[i].state, order[i]);
        names.insert(Amounts[i].name);
        keys.insert(Amounts[i].textKey);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(Amounts[i].color, Amounts[j].color) << Amounts[i].name << Amounts[j].name;
        }
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(keys.size(), 4u);
}

} // namespace
