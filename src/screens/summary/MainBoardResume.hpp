// The summary of the learner's administration: the case description, the form's icon, a
// title, a panel for the drug and one for the form, the dose sentence, and on request a spoken
// narration of three clips (drug, form, dose) played back to back on two players in turn, its
// words shown in a caption as they are spoken, and instead of a silent narration when the sound
// is off.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "substance/Objective.hpp"
#include "widgets/utils/TextTable.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class AudioPlayer;
class Image;
class SceneObject;
class TextLabel;
} // namespace platform

class MainBoardResume : public platform::Cloneable<MainBoardResume> {
public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    struct Elements {
        // The title and the dose sentence ("summary.dose").
        TextTable texts;
        // One case-description panel per objective, in objective order.
        std::vector<platform::Ref<platform::SceneObject>> objectivesDescription;
        platform::Ref<platform::Image> galenicFormIcon; // optional
        platform::Ref<platform::TextLabel> title;       // optional
        // Drug panels: Patarémacol, Phormine.
        std::vector<platform::Ref<platform::SceneObject>> drugTypeResume;
        // Form panels: tablet, gastro-resistant tablet, intravenous injection, suppository.
        std::vector<platform::Ref<platform::SceneObject>> galenicFormResume;
        platform::Ref<platform::TextLabel> doseResume; // optional
        Clip gepamalClip;                              // Patarémacol spoken
        Clip cavamieuClip;                             // Phormine spoken
        Clip tabletClip;
        Clip tabletGrClip;
        Clip injectionClip;
        Clip suppositoryClip;
        // Position k speaks (k + 1) x 100 mg.
        std::vector<Clip> pataDoseClips;
        // Position k speaks (k + 1) x 10 mg.
        std::vector<Clip> phorDoseClips;
        // Two players, used in turn.
        std::vector<platform::Ref<platform::AudioPlayer>> audioSources;
        // The narration's words (optional): the clips' texts, the one being spoken in bold;
        // with the sound off, "narration.soundOff" before them.
        platform::Ref<platform::TextLabel> caption;
        // What each clip says, by clip name; a clip without a text is left out of the caption.
        std::map<std::string, std::string, std::less<>> clipTexts;
        // Called once the dose sentence or the caption has changed, for a layout that gives
        // them their room (optional).
        std::function<void()> textsChanged;
    };

    MainBoardResume() = default;
    // A template copy keeps the elements; the narration state starts afresh.
    MainBoardResume(const MainBoardResume& other) : Cloneable(other), _elements(other._elements) {}

    void SetElements(const Elements& elements) { _elements = elements; }

    void SetUserParams();
    void ShowObjectiveDescription();
    void SetGalenicIcon();
    void SetTitle();
    void SetDrugTypeResume();
    void HideDrugTypeResume();
    void SetGalenicFormResume();
    void HideAllResume();
    void SetDoseResume();

    // Scene control: starts the narration unless one is running.
    void PlayResumeAudioClip();
    // Stops the narration under way and the clips still to come.
    void StopResumeAudioClip();
    void ResetAudio();
    // A new narration queue from the session's choice as it is now; false (and logged) when a
    // clip cannot be chosen, the queue then left empty.
    bool SetAudioClips();

    bool IsPlaying() const { return _isPlaying; }
    // The clip being spoken (an index into ClipsToPlay()), -1 when none is.
    int SpokenClip() const { return _spoken; }
    std::int32_t AudioSourceToggle() const { return _audioSourceToggle; }
    const std::vector<Clip>& ClipsToPlay() const { return _clipsToPlay; }
    const Quillon::Substance::Objective& UserParams() const { return _userParams; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    platform::Routine QueueClip();
    // The caption with the clip at `spoken` in bold (none: -1), after `notice` if there is one.
    void ShowCaption(int spoken, const std::string& notice = {});
    void TextsChanged() const;

    Elements _elements;
    std::int32_t _audioSourceToggle = 0;
    Quillon::Substance::Objective _userParams;
    std::vector<Clip> _clipsToPlay;
    bool _isPlaying = false;
    int _spoken = -1;
    platform::RoutineHandle _narration;
};
