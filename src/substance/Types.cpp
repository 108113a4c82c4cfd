/*
 * Turns enumeration values into text. Each EnumName overload holds a table of names indexed by the
 * enumerator's number and hands it to NameOrNumber, which does the range check in one place. The
 * tables must therefore keep the order and the zero-based numbering without gaps that the
 * enumerations have in Types.hpp.
 */
#include "substance/Types.hpp"

#include <array>
#include <string>

namespace Quillon::Substance {

namespace {

template <std::size_t N>
std::string NameOrNumber(const std::array<const char*, N>& names, std::int32_t value) {
    // Both ends are checked: for OrganType, 8 gives "Rectum", while 9 and -1 come back as "9" and
    // "-1".
    if (value >= 0 && static_cast<std::size_t>(value) < N) {
        return names[static_cast<std::size_t>(value)];
    }
    return std::to_string(value);
}

} // namespace

std::string EnumName(DrugType value) {
    static constexpr std::array<const char*, 2> names{"Patarémacol", "Phormine"};
    return NameOrNumber(names, static_cast<std::int32_t>(value));
}

std::string EnumName(GalenicForm value) {
    static constexpr std::array<const char*, 4> names{"Tablet", "Gastro_Resistant_Tablet",
                                                      "Suppository", "Intravenous_Injection"};
    return NameOrNumber(names, static_cast<std::int32_t>(value));
}

std::string EnumName(OrganType value) {
    // The size is written out, so raising it without adding a name would leave a null pointer at
    // the end, from which no std::string may be built.
    static constexpr std::array<const char*, 9> names{
        "None", "Lib", "Circulation", "Liver", "Stomach", "Kidneys", "Bladder", "Colon", "Rectum"};
    return NameOrNumber(names, static_cast<std::int32_t>(value));
}

std::string EnumName(ParticleState value) {
    static constexpr std::array<const char*, 6> names{
        "Liberated", "Absorbed", "Degraded", "Eliminated", "EliminatedUrinary", "EliminatedFecal"};
    return NameOrNumber(names, static_cast<std::int32_t>(value));
}

std::string EnumName(EntryType value) {
    static constexpr std::array<const char*, 2> names{"Class", "Free"};
    return NameOrNumber(names, static_cast<std::int32_t>(value));
}

} // namespace Quillon::Substance
