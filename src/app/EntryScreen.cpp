/*
 * Builds the entry screen under app.entry: the title, two large buttons that choose how the app is
 * used, and a bottom row for contact, text size and quitting. The two ways in are rows of one
 * table, and a single loop turns each row into a button, a hint and a click listener. A click
 * first tells EntrySelection which way was taken, then changes screen, then opens an additional
 * popup if the row has one.
 */
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/KeyboardFocus.hpp"
#include "app/TextSize.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/entry/EntrySelection.hpp"
#include "simulation/SimuManager.hpp"

using namespace platform;

// The title, and the two ways in, both on to the clinical cases: a class led by its teacher,
// whose runs no explanation interrupts, or a learner alone, welcomed and given the timed
// explanations.
void BuildEntryScreen(AppBuild& app) {
    SceneObject& screen = *app.entry;
    auto& selection = screen.AddComponent<EntrySelection>();
    AddHeading(app, "Title", screen, Box(0, 170, 1920, 110), app.texts.Text("app.title"), 84,
               AppStyle::Accent, true);
    AddText(app, "Subtitle", screen, Box(0, 290, 1920, 60), app.texts.Text("app.subtitle"), 38,
            AppStyle::Ink, true);
    AddText(app, "Question", screen, Box(0, 470, 1920, 60), app.texts.Text("entry.question"), 36,
            AppStyle::Muted, true);

    // One row per way in. A null alsoShown means that nothing opens over the next screen, as for
    // the class.
    struct Way {
        const char* name;
        const char* label;
        const char* hint;
        float x;
        void (EntrySelection::*select)();
        SceneObject* next;
        SceneObject* alsoShown;
    };
    const Way ways[] = {
        {"ClassEntry", "entry.class", "entry.classHint", 500, &EntrySelection::OnSelectClassEntry,
         app.objective, nullptr},
        {"FreeEntry", "entry.free", "entry.freeHint", 1020, &EntrySelection::OnSelectFreeEntry,
         app.objective, app.welcomePopup},
    };
    // The 400-wide buttons at 500 and 1020 leave 500 free on both sides of the 1920-wide screen.
    for (const Way& way : ways) {
        Button& button = AddButton(app, way.name, screen, Box(way.x, 580, 400, 130),
                                   app.texts.Text(way.label), 40);
        // The loop variable is a reference into the array, so its address identifies the first
        // row; with a copy this test would not match and no button would take the focus.
        if (&way == &ways[0]) {
            FocusWhenShown(screen, button);
        }
        // The hint is 480 wide and starts 40 to the left, which centres it under the 400-wide
        // button.
        AddText(app, std::string(way.name) + "Hint", screen, Box(way.x - 40, 730, 480, 120),
                app.texts.Text(way.hint), 28, AppStyle::Muted, true);
        button.onClick.AddListener([selection = Ref<EntrySelection>(selection), select = way.select,
                                    screen = Ref<SceneObject>(screen),
                                    next = Ref<SceneObject>(way.next),
                                    alsoShown = Ref<SceneObject>(way.alsoShown)] {
            // The selection is recorded before the screens change, so the choice is already made
            // when the next one appears.
            if (EntrySelection* s = selection.Get()) {
                (s->*select)();
            }
            if (screen && next) {
                Switch(*screen, *next);
            }
            // Opened after the switch, so that the welcome comes over the screen it introduces.
            if (alsoShown) {
                alsoShown->SetActive(true);
            }
        });
    }
    // In the bottom corners, away from the two ways in: the contact popup and leaving the app.
    Button& contact = AddButton(app, "ContactButton", screen, Box(60, 950, 300, 80),
                                app.texts.Text("entry.contact"), 32);
    contact.onClick.AddListener([popup = Ref<SceneObject>(app.contactPopup)] {
        if (popup) {
            popup->SetActive(true);
        }
    });
    // Beside the contact: the presentation mode's text size, which F10 also changes.
    Button& textSize = AddButton(app, "TextSizeButton", screen, Box(400, 950, 460, 80), "", 32);
    // The component sits on the canvas, not on this screen, and is given the button's label, which
    // was created empty above.
    auto& sizes = app.canvas.AddComponent<TextSize>();
    sizes.texts = app.texts.table;
    sizes.label = Ref<TextLabel>(textSize.Object().GetComponentInChildren<TextLabel>(true));
    textSize.onClick.AddListener([sizes = Ref<TextSize>(sizes)] {
        if (TextSize* s = sizes.Get()) {
            s->Next();
        }
    });
    Button& quit = AddButton(app, "QuitButton", screen, Box(1560, 950, 300, 80),
                             app.texts.Text("entry.quit"), 32);
    quit.onClick.AddListener([] {
        // Looked up at the click; without a session the button does nothing.
        if (SimuManager* session = SimuManager::Instance().Get()) {
            session->QuitApp();
        }
    });
}
