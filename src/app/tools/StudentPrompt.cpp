/*
 * Runs a popup that asks for two texts and hands them to the caller once. Ask fills the fields,
 * stores the callback and shows the object. Confirm reads the fields back and calls the callback,
 * while Cancel drops it uncalled. Both empty the stored callback, so one Ask leads to one answer
 * at most. AddStudentPrompt builds the card and ties the buttons and the fields' submit to these
 * methods.
 */
#include "app/tools/StudentPrompt.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/ScreenLayout.hpp"
#include "app/ui/TextField.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"

using namespace platform;
using namespace ScreenLayout;

void StudentPrompt::Ask(const std::string& firstName, const std::string& className,
                        Confirmed confirmed) {
    if (TextField* field = _e.firstName.Get()) {
        field->SetText(firstName);
    }
    if (TextField* field = _e.className.Get()) {
        field->SetText(className);
    }
    // A new Ask replaces a callback still waiting for an answer, and the earlier one is then never
    // called.
    _confirmed = std::move(confirmed);
    Object().SetActive(true);
}

bool StudentPrompt::IsOpen() const {
    return Object().ActiveSelf();
}

void StudentPrompt::Confirm() {
    if (!IsOpen()) {
        return;
    }
    const std::string firstName = _e.firstName ? _e.firstName->Text() : "";
    const std::string className = _e.className ? _e.className->Text() : "";
    // The callback is taken out and the member emptied before anything else runs, so a callback
    // that calls Ask again stores a new one that nothing here wipes. The explicit reset is needed
    // because a moved-from std::function is in an unspecified state.
    Confirmed confirmed = std::move(_confirmed);
    _confirmed = {};
    Hide(&Object());
    if (confirmed) {
        confirmed(firstName, className);
    }
}

void StudentPrompt::Cancel() {
    _confirmed = {};
    Hide(&Object());
}

StudentPrompt& AddStudentPrompt(AppBuild& app) {
    SceneObject& popup = AddPopup(app, "StudentPrompt");
    const UiRect cardRect{0, 0, 1000, 620};
    SceneObject& card = AddPopupCard(app, popup, cardRect.width, cardRect.height);
    // Each cut below takes its strip off this rectangle, so the order of the calls is the order on
    // the card.
    UiRect inside = Inset(cardRect, {60, 50, 60, 40});
    Place(AddHeading(app, "Question", card, Unplaced(), app.texts.Text("sheet.promptTitle"), 40,
                     AppStyle::DarkInk)
              .Object(),
          CutTop(inside, 60, 10));
    Place(AddText(app, "Text", card, Unplaced(), app.texts.Text("sheet.promptText"), 26,
                  AppStyle::DarkInk)
              .Object(),
          CutTop(inside, 80, 20));
    StudentPrompt::Elements e;
    // Cuts one row, gives 160 units of it to the label and the rest to the field. The rectangle is
    // captured by reference, so the second call lands under the first.
    const auto addField = [&](const char* name, const char* labelKey) {
        UiRect row = CutTop(inside, 76, 20);
        TextLabel& label = AddHeading(app, std::string(name) + "Label", card, Unplaced(),
                                      app.texts.Text(labelKey), 28, AppStyle::DarkInk);
        label.verticalAlignment = TextVerticalAlign::Middle;
        Place(label.Object(), CutLeft(row, 160, 20));
        TextField& field = AddTextField(app, name, card, 30);
        Place(field.Object(), row);
        return Ref<TextField>(field);
    };
    e.firstName = addField("FirstName", "sheet.firstNameLabel");
    e.className = addField("ClassName", "sheet.classLabel");
    auto& prompt = popup.AddComponent<StudentPrompt>();
    // Passed as a copy, since e is read again below for the submit listeners and the focus.
    prompt.SetElements(e);

    const std::vector<UiRect> buttons = EqualRow(CutBottom(inside, 90), 2, 40);
    Button& confirm =
        AddButton(app, "ConfirmButton", card, Unplaced(), app.texts.Text("sheet.confirm"), 30);
    confirm.Object().GetComponent<Image>()->color = AppStyle::Accent;
    Place(confirm.Object(), buttons[0]);
    CallsOnClick(confirm, prompt, &StudentPrompt::Confirm);
    Button& cancel = AddCloseButton(app, card, Unplaced(), app.texts.Text("sheet.cancel"));
    cancel.Object().GetComponent<Image>()->color = Color::FromBytes(206, 214, 228);
    Place(cancel.Object(), buttons[1]);
    CallsOnClick(cancel, prompt, &StudentPrompt::Cancel);
    for (const Ref<TextField>& field : {e.firstName, e.className}) {
        // The listener keeps a Ref and checks it, so a submit that comes after the prompt is gone
        // does nothing.
        field->onSubmit.AddListener([prompt = Ref<StudentPrompt>(prompt)] {
            if (StudentPrompt* p = prompt.Get()) {
                p->Confirm();
            }
        });
    }
    FocusWhenShown(popup, *e.firstName);
    return prompt;
}
