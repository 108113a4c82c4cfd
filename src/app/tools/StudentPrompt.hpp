// Before the first sheet of a session is saved: a popup asks for the learner's first name and
// class, both optional. Return (or "Enregistrer") saves with what is written, even nothing; Tab
// goes from one field to the next and to the buttons; Escape (or "Annuler") cancels the save:
// nothing is written and the next "Enregistrer" asks again.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>

namespace platform {
class SceneObject;
}

struct AppBuild;
class TextField;

class StudentPrompt : public platform::Cloneable<StudentPrompt> {
public:
    struct Elements {
        platform::Ref<TextField> firstName;
        platform::Ref<TextField> className;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }

    using Confirmed =
        std::function<void(const std::string& firstName, const std::string& className)>;
    // Opens the prompt with these words in its fields; `confirmed` is called with the fields'
    // words once the learner confirms, after the prompt has gone.
    void Ask(const std::string& firstName, const std::string& className, Confirmed confirmed);
    void Confirm();
    void Cancel();
    bool IsOpen() const;

private:
    Elements _e;
    Confirmed _confirmed;
};

// The popup "StudentPrompt" over the screens, with its fields "FirstName" and "ClassName" and its
// buttons "ConfirmButton" and "CloseButton" on its card.
StudentPrompt& AddStudentPrompt(AppBuild& app);
