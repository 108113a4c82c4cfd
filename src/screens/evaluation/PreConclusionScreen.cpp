/*
 * Judges the session's choice each time the screen is shown, then presents the outcome. OnShow
 * calls ObjectiveResume, which looks up the verdict key in the case's texts and sets
 * _experienceIsSuccess. OnShow picks the state icon from that flag afterwards, so the order of the
 * two matters. ShowExplanation fills or hides the part that follows the verdict.
 */
#include "screens/evaluation/PreConclusionScreen.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/entry/ChoiceRecall.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "simulation/SimuManager.hpp"

#include <string>

using Quillon::Substance::EnumName;
using Quillon::Substance::Objective;
using Quillon::Substance::ObjectiveCase;

void PreConclusionScreen::OnShow() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("PreConclusionScreen '", Object().Name(),
                             "': no session (SimuManager) to evaluate");
        return;
    }
    // Without a result text nothing is judged, and the icon below follows the flag's present
    // value, which starts as false.
    if (_elements.objectiveResultText) {
        ObjectiveResume();
    }
    ShowLearnerFormIcon(GetScene(), _elements.galenicFormIcon.Get());
    ShowRunTitle(_elements.title.Get(), _elements.texts, session->userMainBoardParams);
    if (!_elements.title) {
        platform::Log::Error("PreConclusionScreen '", Object().Name(), "': the title is not set");
    }
    if (platform::Image* state = _elements.objectiveStateIcon.Get()) {
        state->sprite = _experienceIsSuccess ? _elements.successIcon : _elements.failureIcon;
    } else {
        platform::Log::Error("PreConclusionScreen '", Object().Name(),
                             "': the objective state icon is not set");
    }
}

void PreConclusionScreen::ObjectiveResume() {
    const SimuManager* session = SimuManager::Instance().Get();
    platform::TextLabel* text = _elements.objectiveResultText.Get();
    if (session == nullptr || text == nullptr) {
        return;
    }
    const Objective& objective = session->curObjective();
    const Objective& choice = session->userMainBoardParams;
    // Cleared before any early return, so that a run without a verdict does not keep the
    // explanation of an earlier one.
    ShowExplanation(nullptr);
    if (!ObjectiveSelection::IsCase(objective)) {
        platform::Log::Error("PreConclusionScreen: no clinical case was chosen; no verdict");
        text->SetText("");
        _experienceIsSuccess = false;
        return;
    }
    // IsCase has ruled out negative indexes, which would turn into huge positions in this unsigned
    // type.
    const auto position = static_cast<std::size_t>(objective.index);
    const std::string key = Quillon::Substance::VerdictKey(objective, choice, session->doseMg);
    // Gives a pointer into the map instead of a copy, so that null can mean no entry while an
    // empty text still counts as found.
    const auto find = [&key](const std::map<std::string, std::string, std::less<>>& texts) {
        const auto found = texts.find(key);
        return found != texts.end() ? &found->second : nullptr;
    };
    // An index past the list, say 4 with four cases, gives null and ends in the same error as a
    // case without this verdict.
    const ObjectiveCase* judged =
        position < _elements.cases.size() ? &_elements.cases[position] : nullptr;
    const std::string* verdict = judged != nullptr ? find(judged->verdicts) : nullptr;
    if (verdict == nullptr) {
        platform::Log::Error("PreConclusionScreen: no message for objective ", objective.index,
                             " (", EnumName(objective.galenicForm), ") answered with form ",
                             EnumName(choice.galenicForm));
        text->SetText("");
        _experienceIsSuccess = false;
        return;
    }
    text->SetText(*verdict);
    _experienceIsSuccess = key == Quillon::Substance::SuccessKey;
    // A verdict was found, so judged cannot be null here. A case without an explanation for the
    // key passes null, which keeps the panel hidden.
    ShowExplanation(find(judged->explanations));
}

// Null empties the label and hides the panel, while an empty text leaves the panel shown. Either
// element may be missing without affecting the other.
void PreConclusionScreen::ShowExplanation(const std::string* text) {
    if (platform::TextLabel* label = _elements.explanationText.Get()) {
        label->SetText(text != nullptr ? *text : std::string());
    }
    if (platform::SceneObject* panel = _elements.explanation.Get()) {
        panel->SetActive(text != nullptr);
    }
}
