// The end screen of a run: the learner's administration (title, form icon, the summary panel of
// the drug and form, a narration on request, its words shown in the panel's place as it is
// spoken, or instead of it when the sound is off) and the run's final curves, with the ways on:
// back to the main board after a full reset, back to the animation after a partial reset (with or
// without the timed popups), or a reload of the whole scene. The handlers under "Scene controls"
// are bound to the screen's buttons.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "substance/Objective.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class AudioPlayer;
class Image;
class PolylineShape;
class SceneObject;
class TextLabel;
} // namespace platform

class ResetController;

class EndScreen : public platform::Cloneable<EndScreen> {
public:
    // Narration clips of one drug, by form.
    struct DrugClips {
        std::shared_ptr<platform::AudioClip> comprime;
        std::shared_ptr<platform::AudioClip> comprimeGr;
        std::shared_ptr<platform::AudioClip> injection;
        std::shared_ptr<platform::AudioClip> suppository;
    };

    struct Elements {
        TextTable texts;
        platform::Ref<platform::TextLabel> title;       // optional
        platform::Ref<platform::Image> galenicFormIcon; // optional
        // The simulation screen's curves: released, degraded, absorbed, eliminated.
        platform::Ref<platform::PolylineShape> animLibLine;
        platform::Ref<platform::PolylineShape> animDegLine;
        platform::Ref<platform::PolylineShape> animAbsLine;
        platform::Ref<platform::PolylineShape> animLEliLine;
        // This screen's curves, drawn from the same point lists.
        platform::Ref<platform::PolylineShape> endLibLine;
        platform::Ref<platform::PolylineShape> endDegLine;
        platform::Ref<platform::PolylineShape> endAbsLine;
        platform::Ref<platform::PolylineShape> endEliLine;
        // Summary panels: tablet, gastro-resistant tablet, intravenous injection, suppository.
        std::vector<platform::Ref<platform::SceneObject>> galenicFormResumePata;
        std::vector<platform::Ref<platform::SceneObject>> galenicFormResumePhor;
        platform::Ref<platform::SceneObject> classEntryMainBoard; // optional
        platform::Ref<platform::SceneObject> freeEntryMainBoard;  // optional
        DrugClips pataClips;                                      // each may be empty
        DrugClips phorClips;
        platform::Ref<platform::TextLabel> mgMiddleDoseText; // optional
        platform::Ref<platform::TextLabel> mgMaxDoseText;    // optional
        platform::Ref<platform::AudioPlayer> audioSource;
        platform::Ref<platform::SceneObject> animationScreen; // optional
        platform::Ref<ResetController> resetController;
        platform::Ref<platform::SceneObject> askToRedoWithPopup; // optional
        // The narration's words (optional), shown in the summary panel's place once it is asked
        // for; with the sound off, "narration.soundOff" before them.
        platform::Ref<platform::TextLabel> narrationText;
        // What each clip says, by clip name.
        std::map<std::string, std::string, std::less<>> clipTexts;
    };

    EndScreen() = default;
    // A template copy keeps the elements; the choice and its clip are taken again when shown.
    EndScreen(const EndScreen& other) : Cloneable(other), _elements(other._elements) {}

    void SetElements(const Elements& elements) { _elements = elements; }

    void SetUserParams();
    void SetGalenicFormIcon();
    void SetTitle();
    // The end curves take over the simulation curves' point lists (shared, not copied).
    void DrawGraph();
    void SetGalenicFormResume();
    void HideAllResume();
    void SetAudioClip();
    // The narration's words in the summary panel's place, after `notice` if there is one.
    void ShowNarrationText(const std::string& notice);

    // Scene controls. Once the screen is on its way to the board or the run (at the end of the
    // frame), the ways on do nothing more until it is shown again: a second one in the same frame
    // would show two screens, or leave the redo question open over the run.
    void PlayResumeAudioClip();
    void ResetAndGoToMainBoard();
    void Redo();
    void ResetAndGoToAnimationScreenWithoutPopup();
    void ResetAndGoToAnimationScreenWithPopup();
    void ResetScene();

    const Quillon::Substance::Objective& UserParams() const { return _userParams; }
    const std::shared_ptr<platform::AudioClip>& ClipToPlay() const { return _clipToPlay; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    platform::Routine ResetAndGoToMainBoardRoutine();
    platform::Routine ResetAndGoToAnimationScreenRoutine();
    void Reset(bool toMainBoard);
    // Marks the screen as leaving; false when it already is.
    bool Leave();

    Elements _elements;
    bool _leaving = false;
    Quillon::Substance::Objective _userParams;
    std::shared_ptr<platform::AudioClip> _clipToPlay;
};
