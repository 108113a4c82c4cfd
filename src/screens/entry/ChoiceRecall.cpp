/*
 * Reads the learner's choice from the session for a copy or an icon, and writes a choice given by
 * the caller as a title. The widget pointers may be null, so a screen can pass an optional widget
 * unchecked.
 */
#include "screens/entry/ChoiceRecall.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/entry/GalenicFormIconUtils.hpp"
#include "simulation/SimuManager.hpp"

using Quillon::Substance::Objective;

void CopyLearnerChoice(Objective& choice, std::string_view screenType,
                       const platform::SceneObject& screen) {
    if (const SimuManager* session = SimuManager::Instance().Get()) {
        choice = session->userMainBoardParams;
    } else {
        platform::Log::Error(screenType, " '", screen.Name(), "': no session (SimuManager)");
    }
}

void ShowLearnerFormIcon(const platform::Scene& scene, platform::Image* icon) {
    const SimuManager* session = SimuManager::Instance().Get();
    if (icon == nullptr || session == nullptr) {
        return;
    }
    // Both pointers are known to be set here, which matters because the image is passed on by
    // reference.
    GalenicFormIconUtils::ShowIcon(scene, *icon, session->userMainBoardParams.galenicForm);
}

void ShowRunTitle(platform::TextLabel* title, const TextTable& texts, const Objective& choice) {
    if (title != nullptr) {
        title->SetText(RunTitle(texts, choice));
    }
}
