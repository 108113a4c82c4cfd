// The evaluation screen, shown when the run reaches its end: the learner's administration in a
// title with the form's icon, the message that says whether the clinical objective was met and
// why not, and a success or failure icon. The message is the case's own for the verdict, and
// every verdict, a success too, is followed by the case's explanation of why, when it has one.
#pragma once

#include "substance/ObjectiveCase.hpp"
#include "widgets/utils/TextTable.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
class SceneObject;
class TextLabel;
class Texture2D;
} // namespace platform

class PreConclusionScreen : public platform::Cloneable<PreConclusionScreen> {
public:
    struct Elements {
        // The title's texts.
        TextTable texts;
        platform::Ref<platform::TextLabel> title;
        platform::Ref<platform::Image> galenicFormIcon;         // optional
        platform::Ref<platform::TextLabel> objectiveResultText; // optional: no evaluation without
        platform::Ref<platform::Image> objectiveStateIcon;
        std::shared_ptr<platform::Texture2D> successIcon;
        std::shared_ptr<platform::Texture2D> failureIcon;
        // Optional: shown after the verdict with the explanation of the case; hidden when the
        // case has none.
        platform::Ref<platform::SceneObject> explanation;
        platform::Ref<platform::TextLabel> explanationText;
        // By objective index: each case's verdicts and explanations.
        std::vector<Quillon::Substance::ObjectiveCase> cases;
    };

    PreConclusionScreen() = default;
    // A template copy keeps the elements; the outcome starts as a failure.
    PreConclusionScreen(const PreConclusionScreen& other)
        : Cloneable(other), _elements(other._elements) {}

    void SetElements(const Elements& elements) { _elements = elements; }

    // Judges the session's choice against its objective: the message and the outcome.
    void ObjectiveResume();

    bool ExperienceIsSuccess() const { return _experienceIsSuccess; }

protected:
    void OnShow() override;

private:
    void ShowExplanation(const std::string* text);

    Elements _elements;
    bool _experienceIsSuccess = false;
};
