/*
 * Reduces a choice to one string key and looks it up in the case's verdict or explanation map; a
 * new outcome in VerdictKey needs its key in VerdictKeys too.
 */
#include "substance/ObjectiveCase.hpp"

namespace Quillon::Substance {

namespace {

// The pointer aims into the map itself, so it is valid only while the case and that entry live.
const std::string* Find(const std::map<std::string, std::string, std::less<>>& texts,
                        const std::string& key) {
    const auto found = texts.find(key);
    return found != texts.end() ? &found->second : nullptr;
}

} // namespace

std::string VerdictKey(const Objective& objective, const Objective& choice, std::int32_t doseMg) {
    if (objective.drugType != choice.drugType) {
        return "drug";
    }
    if (objective.galenicForm != choice.galenicForm) {
        return EnumName(choice.galenicForm);
    }
    // The dose judged is `doseMg`; `choice.dosePA` is not read. For an answer of 500, 499 gives
    // "under" and 501 "over".
    if (doseMg == objective.dosePA) {
        return std::string(SuccessKey);
    }
    return doseMg < objective.dosePA ? "under" : "over";
}

const std::string* VerdictText(const ObjectiveCase& objectiveCase, const Objective& choice,
                               std::int32_t doseMg) {
    return Find(objectiveCase.verdicts, VerdictKey(objectiveCase.answer, choice, doseMg));
}

const std::string* VerdictExplanation(const ObjectiveCase& objectiveCase, const Objective& choice,
                                      std::int32_t doseMg) {
    return Find(objectiveCase.explanations, VerdictKey(objectiveCase.answer, choice, doseMg));
}

std::vector<std::string> VerdictKeys(GalenicForm answer) {
    std::vector<std::string> keys{std::string(SuccessKey), "drug", "under", "over"};
    for (const GalenicForm form : GalenicForms) {
        // VerdictKey names a form only when it differs from the answer's, so four forms give 4 + 3
        // = 7 keys.
        if (form != answer) {
            keys.push_back(EnumName(form));
        }
    }
    return keys;
}

} // namespace Quillon::Substance
