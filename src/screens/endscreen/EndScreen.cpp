/*
 * Fills a run's closing screen each time it is shown and carries the learner on to the next one.
 * OnShow copies the learner's choice into _userParams, from which the title, the summary panel and
 * the clip in _clipToPlay are chosen, while the curves and dose labels come from the simulation
 * screen and the SimuManager session. The clip waits there until the narration is asked for. The
 * ways on that reset the run pass through Leave, then a routine resets, waits for the end of the
 * frame and swaps the screens.
 */
#include "screens/endscreen/EndScreen.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/entry/ChoiceRecall.hpp"
#include "screens/reset/ResetController.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/utils/PanelList.hpp"

#include <string>

using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;

void EndScreen::OnShow() {
    // Leave sets this flag and only a new showing clears it, so without this line a screen shown a
    // second time would ignore its buttons.
    _leaving = false;
    // Has to come before the title, panel and clip steps, which read _userParams.
    SetUserParams();
    SetGalenicFormIcon();
    SetTitle();
    DrawGraph();
    if (platform::TextLabel* words = _elements.narrationText.Get()) {
        words->Object().SetActive(false);
    }
    SetGalenicFormResume();
    SetAudioClip();
}

void EndScreen::OnHide() {
    if (platform::AudioPlayer* player = _elements.audioSource.Get()) {
        player->Stop();
        player->clip = nullptr;
    }
}

void EndScreen::SetUserParams() {
    CopyLearnerChoice(_userParams, "EndScreen", Object());
}

void EndScreen::SetGalenicFormIcon() {
    ShowLearnerFormIcon(GetScene(), _elements.galenicFormIcon.Get());
}

void EndScreen::SetTitle() {
    ShowRunTitle(_elements.title.Get(), _elements.texts, _userParams);
}

// Each curve is handled on its own: a pair with one end unset is logged and skipped, and the
// others are still drawn. Without a session the dose labels keep the text they had.
void EndScreen::DrawGraph() {
    const struct {
        const platform::Ref<platform::PolylineShape>& from;
        const platform::Ref<platform::PolylineShape>& to;
        const char* name;
    } curves[] = {
        {_elements.animLibLine, _elements.endLibLine, "released"},
        {_elements.animDegLine, _elements.endDegLine, "degraded"},
        {_elements.animAbsLine, _elements.endAbsLine, "absorbed"},
        {_elements.animLEliLine, _elements.endEliLine, "eliminated"},
    };
    for (const auto& curve : curves) {
        platform::PolylineShape* from = curve.from.Get();
        platform::PolylineShape* to = curve.to.Get();
        if (from == nullptr || to == nullptr) {
            platform::Log::Error("EndScreen '", Object().Name(), "': the ", curve.name,
                                 " curve is not set on ",
                                 from == nullptr ? "the simulation" : "the end", " screen");
            continue;
        }
        to->SetSharedPoints(from->SharedPoints());
        to->MarkGeometryDirty();
    }
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return;
    }
    const std::int32_t dose = session->userMainBoardParams.dosePA;
    if (platform::TextLabel* text = _elements.mgMiddleDoseText.Get()) {
        // Integer division drops the half: a dose of 325 gives 162 here and 325 on the top label.
        text->SetText(std::to_string(dose / 2));
    }
    if (platform::TextLabel* text = _elements.mgMaxDoseText.Get()) {
        text->SetText(std::to_string(dose));
    }
}

void EndScreen::HideAllResume() {
    for (const auto* panels :
         {&_elements.galenicFormResumePata, &_elements.galenicFormResumePhor}) {
        HidePanels(*panels);
    }
}

// Both drugs' panels are hidden first, so one left from an earlier showing cannot stay beside the
// new one.
void EndScreen::SetGalenicFormResume() {
    HideAllResume();
    const auto& panels = _userParams.drugType == DrugType::Phormine
                             ? _elements.galenicFormResumePhor
                             : _elements.galenicFormResumePata;
    ShowPanelAt(panels, FormPanelPosition(_userParams.galenicForm));
}

void EndScreen::SetAudioClip() {
    const DrugClips& clips =
        _userParams.drugType == DrugType::Patarémacol ? _elements.pataClips : _elements.phorClips;
    switch (_userParams.galenicForm) {
    case GalenicForm::Tablet:
        _clipToPlay = clips.comprime;
        break;
    case GalenicForm::Gastro_Resistant_Tablet:
        _clipToPlay = clips.comprimeGr;
        break;
    case GalenicForm::Suppository:
        _clipToPlay = clips.suppository;
        break;
    case GalenicForm::Intravenous_Injection:
        _clipToPlay = clips.injection;
        break;
    }
}

void EndScreen::PlayResumeAudioClip() {
    platform::AudioPlayer* player = _elements.audioSource.Get();
    // ShowNarrationText reads the clip's name without a check, so a missing clip must be turned
    // away here.
    if (!_clipToPlay || player == nullptr) {
        return;
    }
    // A narration nobody hears is not played: its words are shown, with the reason.
    if (platform::AudioMixer::Shared().Muted()) {
        ShowNarrationText(_elements.texts.Text("narration.soundOff"));
        return;
    }
    // An empty notice shows the words alone, without the bold line that explains the missing
    // sound.
    ShowNarrationText({});
    player->Stop();
    player->clip = _clipToPlay;
    player->Play();
}

// Needs _clipToPlay to be set. The words are looked up by the clip's name; with no label or no
// entry the summary panel stays as it is, even though the clip may still play.
void EndScreen::ShowNarrationText(const std::string& notice) {
    platform::TextLabel* words = _elements.narrationText.Get();
    const auto found = _elements.clipTexts.find(_clipToPlay->name());
    if (words == nullptr || found == _elements.clipTexts.end()) {
        return;
    }
    HideAllResume();
    words->SetText(notice.empty() ? found->second : "<b>" + notice + "</b>\n\n" + found->second);
    words->Object().SetActive(true);
}

// With no controller set, the error is logged and the calling routine still goes on to change
// screens.
void EndScreen::Reset(bool toMainBoard) {
    ResetController* controller = _elements.resetController.Get();
    if (controller == nullptr) {
        platform::Log::Error("EndScreen '", Object().Name(), "': no reset controller is set");
        return;
    }
    if (toMainBoard) {
        controller->ResetToMainBoard();
    } else {
        controller->ResetAnimationOnly();
    }
}

// Tests and claims in one step: the first caller in a showing gets true, later ones false.
bool EndScreen::Leave() {
    if (_leaving) {
        return false;
    }
    _leaving = true;
    return true;
}

void EndScreen::ResetAndGoToMainBoard() {
    if (Leave()) {
        StartRoutine(ResetAndGoToMainBoardRoutine());
    }
}

platform::Routine EndScreen::ResetAndGoToMainBoardRoutine() {
    Reset(true);
    co_await platform::EndOfFrame{};
    const SimuManager* session = SimuManager::Instance().Get();
    // Without a session this is false, so the class entry board is shown.
    const bool free = session != nullptr && session->entryType == EntryType::Free;
    if (platform::SceneObject* board =
            (free ? _elements.freeEntryMainBoard : _elements.classEntryMainBoard).Get()) {
        board->SetActive(true);
    }
    Object().SetActive(false);
}

void EndScreen::ResetAndGoToAnimationScreenWithoutPopup() {
    if (!Leave()) {
        return;
    }
    StartRoutine(ResetAndGoToAnimationScreenRoutine());
    // Written before the routine gets past its end-of-frame wait, so the choice is in place when
    // the animation screen is activated.
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->showPopupDuringAnimation = false;
    }
}

void EndScreen::ResetAndGoToAnimationScreenWithPopup() {
    if (!Leave()) {
        return;
    }
    StartRoutine(ResetAndGoToAnimationScreenRoutine());
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->showPopupDuringAnimation = true;
    }
}

platform::Routine EndScreen::ResetAndGoToAnimationScreenRoutine() {
    Reset(false);
    co_await platform::EndOfFrame{};
    if (platform::SceneObject* screen = _elements.animationScreen.Get()) {
        screen->SetActive(true);
    }
    Object().SetActive(false);
}

// Only reads the flag and does not claim it, so the popup leaves the other ways on available.
void EndScreen::Redo() {
    if (_leaving) {
        return;
    }
    if (platform::SceneObject* popup = _elements.askToRedoWithPopup.Get()) {
        popup->SetActive(true);
    }
}

void EndScreen::ResetScene() {
    // Loading the active scene's own index starts it afresh, without the reset controller.
    GetScene().LoadScene(GetScene().ActiveBuildIndex());
}
