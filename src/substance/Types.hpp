// The enumerations shared by the whole system, with their spellings as the code names them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Quillon::Substance {

enum class DrugType : std::int32_t { Patarémacol = 0, Phormine = 1 };

// Both drugs, in enumeration order: every list of drugs walks this one.
inline constexpr std::array<DrugType, 2> DrugTypes{DrugType::Patarémacol, DrugType::Phormine};

enum class GalenicForm : std::int32_t {
    Tablet = 0,
    Gastro_Resistant_Tablet = 1,
    Suppository = 2,
    Intravenous_Injection = 3,
};

// The four forms, in enumeration order: every list of forms walks this one.
inline constexpr std::array<GalenicForm, 4> GalenicForms{
    GalenicForm::Tablet, GalenicForm::Gastro_Resistant_Tablet, GalenicForm::Suppository,
    GalenicForm::Intravenous_Injection};

enum class OrganType : std::int32_t {
    None = 0,
    Lib = 1,
    Circulation = 2,
    Liver = 3,
    Stomach = 4,
    Kidneys = 5,
    Bladder = 6,
    Colon = 7,
    Rectum = 8,
};

enum class ParticleState : std::int32_t {
    Liberated = 0,
    Absorbed = 1,
    Degraded = 2,
    Eliminated = 3,
    EliminatedUrinary = 4,
    EliminatedFecal = 5,
};

enum class EntryType : std::int32_t { Class = 0, Free = 1 };

// Enumeration names as the code spells them ("Suppository", "Patarémacol"); a value outside
// the enumeration gives its number in decimal, as an enum's text form does.
std::string EnumName(DrugType value);
std::string EnumName(GalenicForm value);
std::string EnumName(OrganType value);
std::string EnumName(ParticleState value);
std::string EnumName(EntryType value);

} // namespace Quillon::Substance
