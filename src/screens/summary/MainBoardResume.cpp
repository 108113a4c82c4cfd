/*
 * Sums up the learner's choice on screen and, on request, reads it aloud with a caption that
 * follows the voice. OnShow fills _userParams, from which the title, the drug and form panels and
 * the dose text are drawn. PlayResumeAudioClip has SetAudioClips build the queue from the session,
 * then starts QueueClip, which schedules the clips and runs until the last one ends. _clipsToPlay,
 * _isPlaying and _spoken are shared by the routine, ShowCaption and StopResumeAudioClip, which
 * also runs when the screen is hidden.
 */
#include "screens/summary/MainBoardResume.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/entry/ChoiceRecall.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/FormsAndDrugs.hpp"
#include "widgets/utils/PanelList.hpp"

#include <algorithm>
#include <string>

using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;

namespace {

// Seconds of sound; none for a clip without a sample rate.
double ClipSeconds(const platform::AudioClip& clip) {
    // The cast keeps the fraction: 66150 samples at 44100 per second last 1.5 seconds.
    return clip.frequency() > 0 ? static_cast<double>(clip.samples()) / clip.frequency() : 0.0;
}

} // namespace

void MainBoardResume::OnShow() {
    if (platform::TextLabel* caption = _elements.caption.Get()) {
        caption->SetText("");
        TextsChanged();
    }
    // Must come before the title, drug, form and dose steps, which read _userParams.
    SetUserParams();
    ShowObjectiveDescription();
    SetGalenicIcon();
    SetTitle();
    SetDrugTypeResume();
    SetGalenicFormResume();
    SetDoseResume();
}

void MainBoardResume::OnHide() {
    StopResumeAudioClip();
}

void MainBoardResume::StopResumeAudioClip() {
    for (const auto& source : _elements.audioSources) {
        if (platform::AudioPlayer* player = source.Get()) {
            player->Stop();
            player->clip = nullptr;
        }
    }
    // A stopped routine does not reach its own closing lines, so the caption and flags are put
    // right here. The caption comes before ResetAudio, because ShowCaption builds its words from
    // _clipsToPlay, which ResetAudio empties.
    StopRoutine(_narration);
    _narration = {};
    // The words stay, none of them being spoken any more.
    if (_isPlaying) {
        ShowCaption(-1);
    }
    ResetAudio();
}

void MainBoardResume::SetUserParams() {
    CopyLearnerChoice(_userParams, "MainBoardResume", Object());
}

void MainBoardResume::ShowObjectiveDescription() {
    const SimuManager* session = SimuManager::Instance().Get();
    const std::int32_t current = session != nullptr ? session->curObjective().index : -1;
    ShowOnlyPanelAt(_elements.objectivesDescription, current);
}

void MainBoardResume::SetGalenicIcon() {
    ShowLearnerFormIcon(GetScene(), _elements.galenicFormIcon.Get());
}

void MainBoardResume::SetTitle() {
    ShowRunTitle(_elements.title.Get(), _elements.texts, _userParams);
}

void MainBoardResume::HideDrugTypeResume() {
    HidePanels(_elements.drugTypeResume);
}

void MainBoardResume::SetDrugTypeResume() {
    HideDrugTypeResume();
    const auto drug = static_cast<std::int32_t>(_userParams.drugType);
    // The enumeration value serves as the panel's position; for a value other than 0 or 1 no drug
    // panel is shown.
    if (drug == 0 || drug == 1) {
        ShowPanelAt(_elements.drugTypeResume, static_cast<std::size_t>(drug));
    }
}

void MainBoardResume::HideAllResume() {
    HidePanels(_elements.galenicFormResume);
}

void MainBoardResume::SetGalenicFormResume() {
    HideAllResume();
    ShowPanelAt(_elements.galenicFormResume, FormPanelPosition(_userParams.galenicForm));
}

void MainBoardResume::SetDoseResume() {
    if (platform::TextLabel* text = _elements.doseResume.Get()) {
        text->SetText(_elements.texts.Format("summary.dose", {std::to_string(_userParams.dosePA)}));
        TextsChanged();
    }
}

void MainBoardResume::PlayResumeAudioClip() {
    if (_isPlaying) {
        return;
    }
    ResetAudio();
    if (!SetAudioClips()) {
        return;
    }
    // QueueClip picks its player with a toggle that alternates between 0 and 1, so exactly two
    // entries are required.
    if (_elements.audioSources.size() != 2) {
        platform::Log::Error("MainBoardResume '", Object().Name(),
                             "': the narration needs two audio players, not ",
                             _elements.audioSources.size());
        _clipsToPlay.clear();
        return;
    }
    // A narration nobody hears is not played: its words are shown, with the reason.
    if (platform::AudioMixer::Shared().Muted()) {
        ShowCaption(-1, _elements.texts.Text("narration.soundOff"));
        return;
    }
    _narration = StartRoutine(QueueClip());
}

// Joins the texts of the queued clips with spaces and sets the one at position spoken in bold; -1
// marks none. A clip without a text is left out but still counts in the position, so the index
// from QueueClip keeps matching. A notice goes on a line of its own above the words.
void MainBoardResume::ShowCaption(int spoken, const std::string& notice) {
    platform::TextLabel* caption = _elements.caption.Get();
    if (caption == nullptr) {
        return;
    }
    std::string words;
    for (std::size_t i = 0; i < _clipsToPlay.size(); ++i) {
        const auto found = _elements.clipTexts.find(_clipsToPlay[i]->name());
        if (found == _elements.clipTexts.end()) {
            continue;
        }
        if (!words.empty()) {
            words += ' ';
        }
        words += static_cast<int>(i) == spoken ? "<b>" + found->second + "</b>" : found->second;
    }
    caption->SetText(notice.empty() ? words : "<b>" + notice + "</b>\n" + words);
    TextsChanged();
}

void MainBoardResume::TextsChanged() const {
    if (_elements.textsChanged) {
        _elements.textsChanged();
    }
}

void MainBoardResume::ResetAudio() {
    _clipsToPlay.clear();
    _isPlaying = false;
    _spoken = -1;
}

// Builds the queue in a local list and hands it over only after every check has passed, so a
// failure leaves _clipsToPlay empty. The order of the queue is the order of speech.
bool MainBoardResume::SetAudioClips() {
    _clipsToPlay.clear();
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("MainBoardResume '", Object().Name(),
                             "': no session to narrate the choice of");
        return false;
    }
    const Objective& choice = session->userMainBoardParams;
    const bool pata = choice.drugType == DrugType::Patarémacol;
    std::vector<Clip> queue;
    queue.push_back(pata ? _elements.gepamalClip : _elements.cavamieuClip);
    switch (choice.galenicForm) {
    case GalenicForm::Tablet:
        queue.push_back(_elements.tabletClip);
        break;
    case GalenicForm::Gastro_Resistant_Tablet:
        queue.push_back(_elements.tabletGrClip);
        break;
    case GalenicForm::Suppository:
        queue.push_back(_elements.suppositoryClip);
        break;
    case GalenicForm::Intravenous_Injection:
        queue.push_back(_elements.injectionClip);
        break;
    }
    const std::vector<Clip>& doses = pata ? _elements.pataDoseClips : _elements.phorDoseClips;
    const Quillon::Substance::DrugRecord* drug = Quillon::Substance::FindRecord(choice.drugType);
    // A drug outside the enumeration is told as Phormine is.
    const std::int32_t step =
        (drug != nullptr ? *drug : Quillon::Substance::Record(DrugType::Phormine)).doseStep;
    // Dose clips are ordered by dose, the first standing for one step. If the step were 100, 500
    // mg would give 5 - 1 = 4, the fifth clip; 550 mg would truncate to the same one, and 50 mg
    // would give -1 and be refused.
    const std::int32_t position = choice.dosePA / step - 1;
    if (position < 0 || position >= static_cast<std::int32_t>(doses.size())) {
        platform::Log::Error("MainBoardResume '", Object().Name(), "': no dose clip for ",
                             choice.dosePA, " mg of ", Objective::GetDrugTypeName(choice.drugType),
                             " (position ", position, " of ", doses.size(), ")");
        return false;
    }
    queue.push_back(doses[static_cast<std::size_t>(position)]);
    // ShowCaption and QueueClip use the queued clips without testing them, so an unset one must be
    // caught here.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!queue[i]) {
            platform::Log::Error("MainBoardResume '", Object().Name(), "': narration clip ", i,
                                 " (drug, form, dose) is not set");
            return false;
        }
    }
    _clipsToPlay = std::move(queue);
    return true;
}

// Every clip is scheduled on the audio clock at once, each where the one before ends, so that
// no frame, however long, comes between the words; the frames only follow them in the caption.
// One player holds the drug and the dose queued behind it, the other the form.
platform::Routine MainBoardResume::QueueClip() {
    _isPlaying = true;
    std::vector<double> ends;
    // Every clip decoded before the clock is read: a clip decoded as it starts would begin late,
    // behind the times the next ones are given.
    for (const Clip& clip : _clipsToPlay) {
        clip->data();
    }
    double start = platform::AudioPlayer::AudioClock();
    for (const Clip& clip : _clipsToPlay) {
        if (platform::AudioPlayer* player =
                _elements.audioSources[static_cast<std::size_t>(_audioSourceToggle)].Get()) {
            player->clip = clip;
            // The first at once (its time is already past), each next where the one before ends.
            player->PlayScheduledAfter(start);
        }
        // Three clips take players 0, 1, 0 or 1, 0, 1. The toggle is not put back afterwards, so
        // the next narration starts on the other player.
        _audioSourceToggle = 1 - _audioSourceToggle;
        // The time moves on even when a player is missing, so later clips and the caption keep
        // their places.
        start += ClipSeconds(*clip);
        ends.push_back(start);
    }
    for (;;) {
        const double now = platform::AudioPlayer::AudioClock();
        // The first end later than now belongs to the clip being heard. With clips of 1, 0.5 and 2
        // seconds from clock time 10, the ends are 11, 11.5 and 13.5: at 11.2 the index is 1, and
        // from 13.5 on the loop stops.
        const auto spoken = std::upper_bound(ends.begin(), ends.end(), now);
        if (spoken == ends.end()) {
            break;
        }
        // The caption is rewritten only when the clip changes, not on each frame.
        if (const int index = static_cast<int>(spoken - ends.begin()); index != _spoken) {
            _spoken = index;
            ShowCaption(_spoken);
        }
        co_await platform::NextFrame{};
    }
    _spoken = -1;
    ShowCaption(-1);
    _isPlaying = false;
}
