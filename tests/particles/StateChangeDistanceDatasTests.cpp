/*
 * Checks that StateChangeDistanceDatas reads and writes the right five of forty floats, and how
 * its shared instance comes and goes. A small scene fills the floats with 1 to 40, so a value
 * tells which field it came from. The fixture loads that scene and runs one frame before it takes
 * the instance, which is unset until then. The getters take the view as an argument but the form
 * from SimuManager, so a test sets the form there before it reads; SetDistances is given both.
 */
#include "particles/StateChangeDistanceDatas.hpp"

#include "platform/core/TestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using Quillon::Substance::GalenicForm;

// The forty distances in declaration order, each set to its position + 1.
std::array<float*, 40> Fields(StateChangeDistanceDatas& d) {
    // Five fields make a row and four rows make a view, so field i belongs to row i / 5 and event
    // i % 5; rows 0 to 3 are the 2D view and rows 4 to 7 the 3D one. The tests' arithmetic rests
    // on this order.
    return {&d.TabletCompartimentalLiberatedDistance,
            &d.TabletCompartimentalAbsorbedDistance,
            &d.TabletCompartimentalDegradedDistance,
            &d.TabletCompartimentalEliminatedByBladderDistance,
            &d.TabletCompartimentalEliminatedByRectumDistance,
            &d.CapsuleCompartimentalLiberatedDistance,
            &d.CapsuleCompartimentalAbsorbedDistance,
            &d.CapsuleCompartimentalDegradedDistance,
            &d.CapsuleCompartimentalEliminatedByBladderDistance,
            &d.CapsuleCompartimentalEliminatedByRectumDistance,
            &d.InjectionCompartimentalLiberatedDistance,
            &d.InjectionCompartimentalAbsorbedDistance,
            &d.InjectionCompartimentalDegradedDistance,
            &d.InjectionCompartimentalEliminatedByBladderDistance,
            &d.InjectionCompartimentalEliminatedByRectumDistance,
            &d.SuppositoryCompartimentalLiberatedDistance,
            &d.SuppositoryCompartimentalAbsorbedDistance,
            &d.SuppositoryCompartimentalDegradedDistance,
            &d.SuppositoryCompartimentalEliminatedByBladderDistance,
            &d.SuppositoryCompartimentalEliminatedByRectumDistance,
            &d.TabletOrganLiberatedDistance,
            &d.TabletOrganAbsorbedDistance,
            &d.TabletOrganDegradedDistance,
            &d.TabletOrganEliminatedByBladderDistance,
            &d.TabletOrganEliminatedByRectumDistance,
            &d.CapsuleOrganLiberatedDistance,
            &d.CapsuleOrganAbsorbedDistance,
            &d.CapsuleOrganDegradedDistance,
            &d.CapsuleOrganEliminatedByBladderDistance,
            &d.CapsuleOrganEliminatedByRectumDistance,
            &d.InjectionOrganLiberatedDistance,
            &d.InjectionOrganAbsorbedDistance,
            &d.InjectionOrganDegradedDistance,
            &d.InjectionOrganEliminatedByBladderDistance,
            &d.InjectionOrganEliminatedByRectumDistance,
            &d.SuppositoryOrganLiberatedDistance,
            &d.SuppositoryOrganAbsorbedDistance,
            &d.SuppositoryOrganDegradedDistance,
            &d.SuppositoryOrganEliminatedByBladderDistance,
            &d.SuppositoryOrganEliminatedByRectumDistance};
}

void DistanceScene(platform::Scene& scene) {
    scene.CreateObject("Session").AddComponent<SimuManager>();
    auto& distances = scene.CreateObject("Distances").AddComponent<StateChangeDistanceDatas>();
    const auto fields = Fields(distances);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        *fields[i] = static_cast<float>(i + 1);
    }
}

class DistancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load(DistanceScene);
        host.Step();
        distances = StateChangeDistanceDatas::Instance().Get();
        ASSERT_NE(distances, nullptr);
    }

    void UseForm(int form) {
        // The cast lets a test pass a number outside the enumeration, such as 4 or -1.
        SimuManager::Instance()->userMainBoardParams.galenicForm = static_cast<GalenicForm>(form);
    }

    platform::TestHost host;
    StateChangeDistanceDatas* distances = nullptr;
};

TEST_F(DistancesTest, EachFormAndViewReadsItsOwnFields) {
    // Field rows in declaration order: tablet, capsule (gastro-resistant), injection,
    // suppository; forms in enumeration order: tablet, gastro-resistant, suppository, injection.
    const int rowOfForm[] = {0, 1, 3, 2};
    for (int form = 0; form < 4; ++form) {
        UseForm(form);
        for (const bool is2D : {true, false}) {
            // For form 3, injection, the row is 2, so the 2D values run from 0 + 2 * 5 + 1 = 11 to
            // 15 and the 3D ones from 31 to 35.
            const float first = static_cast<float>((is2D ? 0 : 20) + rowOfForm[form] * 5 + 1);
            SCOPED_TRACE("form " + std::to_string(form) + (is2D ? " 2D" : " 3D"));
            EXPECT_EQ(distances->GetLiberatedDistance(is2D), first);
            EXPECT_EQ(distances->GetAbsorbedDistance(is2D), first + 1);
            EXPECT_EQ(distances->GetDegradedDistance(is2D), first + 2);
            EXPECT_EQ(distances->GetEliminatedByBladderDistance(is2D), first + 3);
            EXPECT_EQ(distances->GetEliminatedByColonDistance(is2D), first + 4);
        }
    }
    UseForm(2);
    // Names the field outright, without the row arithmetic: the colon getter reads the field named
    // for the rectum, here the last one with 40.
    EXPECT_EQ(distances->GetEliminatedByColonDistance(false),
              distances->SuppositoryOrganEliminatedByRectumDistance);
}

TEST_F(DistancesTest, SettingARowWritesOnlyThatFormAndViewsFields) {
    const auto fields = Fields(*distances);
    const int rowOfForm[] = {0, 1, 3, 2};
    for (int form = 0; form < 4; ++form) {
        for (const bool is2D : {true, false}) {
            SCOPED_TRACE("form " + std::to_string(form) + (is2D ? " 2D" : " 3D"));
            // Form 3 in 3D gives row 4 + 2 = 6, which is fields 30 to 34: field 32 must hold -1 -
            // 2 = -3, while field 35 must still hold 36.
            const int row = (is2D ? 0 : 4) + rowOfForm[form];
            // The written values are negative so that they can't be mistaken for the fill. From
            // the second form on, the 2D write runs while SimuManager still holds the previous
            // form, so it also shows that the argument decides and not the manager.
            distances->SetDistances(is2D, static_cast<GalenicForm>(form), {-1, -2, -3, -4, -5});
            for (int i = 0; i < 40; ++i) {
                const float expected =
                    i / 5 == row ? static_cast<float>(-1 - i % 5) : static_cast<float>(i + 1);
                EXPECT_EQ(*fields[static_cast<std::size_t>(i)], expected) << "field " << i;
            }
            UseForm(form);
            EXPECT_EQ(distances->GetEliminatedByColonDistance(is2D), -5.0f);
            // Puts the row back to its fill values, since the next round expects them outside its
            // own row.
            for (int event = 0; event < 5; ++event) {
                *fields[static_cast<std::size_t>(row * 5 + event)] =
                    static_cast<float>(row * 5 + event + 1);
            }
        }
    }
    distances->SetDistances(true, static_cast<GalenicForm>(4), {-1, -2, -3, -4, -5});
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(*fields[i], static_cast<float>(i + 1));
    }
}

TEST_F(DistancesTest, AFormOutsideTheEnumerationGivesZero) {
    for (const int form : {4, -1}) {
        UseForm(form);
        for (const bool is2D : {true, false}) {
            // No field holds 0, so a zero can't have been read from one of them.
            EXPECT_EQ(distances->GetLiberatedDistance(is2D), 0.0f);
            EXPECT_EQ(distances->GetAbsorbedDistance(is2D), 0.0f);
            EXPECT_EQ(distances->GetDegradedDistance(is2D), 0.0f);
            EXPECT_EQ(distances->GetEliminatedByBladderDistance(is2D), 0.0f);
            EXPECT_EQ(distances->GetEliminatedByColonDistance(is2D), 0.0f);
        }
    }
}

TEST_F(DistancesTest, ASecondInstanceDestroysItselfOnItsFirstFrame) {
    host.LoadScene(0);
    host.Step();
    host.Step();
    // The pointer was taken before the load, so the first object must outlive the scene change and
    // stay the instance; the count of one shows that the newcomer is gone.
    EXPECT_EQ(StateChangeDistanceDatas::Instance().Get(), distances);
    EXPECT_EQ(host.GetScene().FindAll<StateChangeDistanceDatas>().size(), 1u);
}

TEST(DistancesInstance, IsUnsetBeforeTheFirstFrame) {
    platform::TestHost host;
    host.Load(DistanceScene);
    EXPECT_FALSE(StateChangeDistanceDatas::Instance());
    host.Step();
    EXPECT_TRUE(StateChangeDistanceDatas::Instance());
}

} // namespace
