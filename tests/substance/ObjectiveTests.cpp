/*
 * Checks the names given to drugs, galenic forms and organs, the lists that enumerate drugs and
 * forms, and the field order of an Objective. The name lookups are fed enumerators as well as
 * integers cast to the enum type, so that values outside the enumeration are covered too. The list
 * checks build on the same lookups: they walk each list by index and ask for the name of what they
 * find.
 */
#include "substance/Objective.hpp"

#include <gtest/gtest.h>

namespace Quillon::Substance {
namespace {

TEST(NameHelpers, DrugNames) {
    EXPECT_EQ(Objective::GetDrugTypeName(DrugType::Patarémacol), "Patarémacol");
    EXPECT_EQ(Objective::GetDrugTypeName(DrugType::Phormine), "Phormine");
    EXPECT_EQ(Objective::GetDrugTypeName(static_cast<DrugType>(2)), "");
    EXPECT_EQ(Objective::GetDrugTypeName(static_cast<DrugType>(-1)), "");
}

TEST(NameHelpers, FrenchFormNames) {
    // Plain integers stand in for the enumerators so that 4 and -1, which belong to no form, can
    // go through the same loop after a cast. Both lookup functions must agree on each value.
    const std::pair<int, const char*> cases[] = {{0, "comprimé"},
                                                 {1, "gélule gastrorésistante"},
                                                 {2, "suppositoire"},
                                                 {3, "injection intraveineuse"},
                                                 {4, ""},
                                                 {-1, ""}};
    for (const auto& [value, name] : cases) {
        const auto form = static_cast<GalenicForm>(value);
        EXPECT_EQ(GalenicFormNameFromEnum::GetNameFromEnum(form), name) << value;
        EXPECT_EQ(Objective::GetGalenicFormName(form), name) << value;
    }
}

TEST(NameHelpers, EnumSpellingsAsTheCodeNamesThem) {
    EXPECT_EQ(EnumName(GalenicForm::Suppository), "Suppository");
    EXPECT_EQ(EnumName(GalenicForm::Gastro_Resistant_Tablet), "Gastro_Resistant_Tablet");
    EXPECT_EQ(EnumName(DrugType::Patarémacol), "Patarémacol");
    EXPECT_EQ(EnumName(OrganType::Rectum), "Rectum");
    // A value without an enumerator is spelled as its number, so a message built from it still
    // tells which value it was.
    EXPECT_EQ(EnumName(static_cast<GalenicForm>(7)), "7");
}

// Every walk over the drugs or the forms goes through these lists: each value once, in
// enumeration order, and nothing named beyond the last.
TEST(NameHelpers, TheDrugAndFormListsHoldEveryValueOnceInOrder) {
    // Comparing each entry with its own index requires the enumerators to be numbered from 0
    // without gaps. A new form has to be added to the list and the name lookup together, or one of
    // these checks fails.
    for (std::size_t i = 0; i < GalenicForms.size(); ++i) {
        EXPECT_EQ(GalenicForms[i], static_cast<GalenicForm>(i));
        EXPECT_NE(GalenicFormNameFromEnum::GetNameFromEnum(GalenicForms[i]), "");
    }
    EXPECT_EQ(
        GalenicFormNameFromEnum::GetNameFromEnum(static_cast<GalenicForm>(GalenicForms.size())),
        "");
    for (std::size_t i = 0; i < DrugTypes.size(); ++i) {
        EXPECT_EQ(DrugTypes[i], static_cast<DrugType>(i));
        EXPECT_NE(Objective::GetDrugTypeName(DrugTypes[i]), "");
    }
    EXPECT_EQ(Objective::GetDrugTypeName(static_cast<DrugType>(DrugTypes.size())), "");
}

TEST(ObjectiveRecord, ConstructorKeepsTheOrderOfItsArguments) {
    // Index 2 and dose 50 differ on purpose: both are plain numbers, so swapping them would still
    // compile and would only show in the values.
    const Objective o(DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 2, 50);
    EXPECT_EQ(o.drugType, DrugType::Phormine);
    EXPECT_EQ(o.galenicForm, GalenicForm::Gastro_Resistant_Tablet);
    EXPECT_EQ(o.index, 2);
    EXPECT_EQ(o.dosePA, 50);
    // A default Objective equals one built from the first drug, the tablet and zeros, so it cannot
    // be told apart from that real combination.
    EXPECT_EQ(Objective{}, (Objective(DrugType::Patarémacol, GalenicForm::Tablet, 0, 0)));
}

} // namespace
} // namespace Quillon::Substance
