// The entry screen's builder: its title and two ways in, wired to EntrySelection
// (screens/entry), which opens the cases and records the way chosen.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/files/ContactFile.hpp"
#include "app/files/TeacherGuideFile.hpp"
#include "app/run/SoundControls.hpp"
#include "app/ui/FullScreenButton.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"
#include "app/ui/TextSize.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UrlOpener.hpp"
#include "screens/entry/EntrySelection.hpp"
#include "simulation/SimuManager.hpp"

#include <vector>

using namespace platform;
using namespace ScreenLayout;

// The title, and the two ways in, both on to the clinical cases: a class led by its teacher,
// whose runs no explanation interrupts, or a learner alone, welcomed and given the timed
// explanations.
void BuildEntryScreen(AppBuild& app) {
    SceneObject& screen = *app.entry;
    auto& selection = screen.AddComponent<EntrySelection>();
    const Ref<SceneObject> title(AddHeading(app, "Title", screen, Unplaced(),
                                            app.texts.Text("app.title"), 84, AppStyle::Accent, true)
                                     .Object());
    const Ref<SceneObject> subtitle(AddText(app, "Subtitle", screen, Unplaced(),
                                            app.texts.Text("app.subtitle"), 38, AppStyle::Ink, true)
                                        .Object());
    const Ref<SceneObject> question(AddText(app, "Question", screen, Unplaced(),
                                            app.texts.Text("entry.question"), 36, AppStyle::Muted,
                                            true)
                                        .Object());

    struct Way {
        const char* name;
        const char* label;
        const char* hint;
        void (EntrySelection::*select)();
        SceneObject* next;
        SceneObject* alsoShown;
    };
    const Way ways[] = {
        {"ClassEntry", "entry.class", "entry.classHint", &EntrySelection::OnSelectClassEntry,
         app.objective, nullptr},
        {"FreeEntry", "entry.free", "entry.freeHint", &EntrySelection::OnSelectFreeEntry,
         app.objective, app.welcomePopup},
    };
    struct Placed {
        Ref<SceneObject> button, hint;
    };
    std::vector<Placed> placed;
    for (const Way& way : ways) {
        Button& button =
            AddButton(app, way.name, screen, Unplaced(), app.texts.Text(way.label), 40);
        if (&way == &ways[0]) {
            FocusWhenShown(screen, button);
        }
        TextLabel& hint = AddText(app, std::string(way.name) + "Hint", screen, Unplaced(),
                                  app.texts.Text(way.hint), 28, AppStyle::Muted, true);
        placed.push_back({Ref<SceneObject>(button.Object()), Ref<SceneObject>(hint.Object())});
        button.onClick.AddListener([selection = Ref<EntrySelection>(selection), select = way.select,
                                    screen = Ref<SceneObject>(screen),
                                    next = Ref<SceneObject>(way.next),
                                    alsoShown = Ref<SceneObject>(way.alsoShown)] {
            if (EntrySelection* s = selection.Get()) {
                (s->*select)();
            }
            if (screen && next) {
                Switch(*screen, *next);
            }
            if (alsoShown) {
                alsoShown->SetActive(true);
            }
        });
    }
    Button& contact =
        AddButton(app, "ContactButton", screen, Unplaced(), app.texts.Text("entry.contact"), 32);
    contact.onClick.AddListener([popup = Ref<SceneObject>(app.contactPopup)] {
        if (popup) {
            popup->SetActive(true);
        }
    });
    // The presentation mode's text size, which F10 also changes.
    Button& textSize = AddButton(app, "TextSizeButton", screen, Unplaced(), "", 32);
    auto& sizes = app.canvas.AddComponent<TextSize>();
    sizes.texts = app.texts.table;
    sizes.label = Ref<TextLabel>(textSize.Object().GetComponentInChildren<TextLabel>(true));
    textSize.onClick.AddListener([sizes = Ref<TextSize>(sizes)] {
        if (TextSize* s = sizes.Get()) {
            s->Next();
        }
    });
    Button& fullScreen = AddFullScreenButton(app, screen, Unplaced(), 32);
    Button& quit =
        AddButton(app, "QuitButton", screen, Unplaced(), app.texts.Text("entry.quit"), 32);
    quit.onClick.AddListener([] {
        if (SimuManager* session = SimuManager::Instance().Get()) {
            session->QuitApp();
        }
    });
#ifdef __EMSCRIPTEN__
    // A page cannot close its browser tab; the learner closes the tab instead.
    quit.Object().SetActive(false);
#endif
    SceneObject& sound = AddSoundSwitch(app, screen).Object();
    // The teacher's guide in the desktop's browser; where it was not installed (a build run from
    // elsewhere than its tree), a line says so and the log names where it was looked for.
    Button& guide =
        AddButton(app, "GuideButton", screen, Unplaced(), app.texts.Text("entry.guide"), 32);
    TextLabel& guideMissing = AddText(app, "GuideMissing", screen, Unplaced(),
                                      app.texts.Text("entry.guideMissing"), 24, AppStyle::Danger);
    guideMissing.Object().SetActive(false);
    guide.onClick.AddListener([missing = Ref<SceneObject>(guideMissing.Object())] {
        const std::vector<std::filesystem::path> places = TeacherGuideCandidates(ProgramFolder());
        const std::optional<std::filesystem::path> page = FindTeacherGuide(places);
        const bool opened = page && UrlOpener::OpenDocument(*page);
        if (!page) {
            std::string looked;
            for (const std::filesystem::path& place : places) {
                looked += (looked.empty() ? "" : ", ") + place.string();
            }
            Log::Warning("The teacher's guide was not found (looked for ",
                         looked.empty() ? std::string("nothing: unknown program folder") : looked,
                         ")");
        }
        if (missing) {
            missing->SetActive(!opened);
        }
    });

    // The headings in the upper middle, the two ways in side by side (stacked in a window taller
    // than wide), each over its hint; in the bottom corners, away from them, the contact popup
    // and leaving the app.
    AddReflow(screen, [=, contact = Ref<SceneObject>(contact.Object()),
                       textSize = Ref<SceneObject>(textSize.Object()),
                       fullScreen = Ref<SceneObject>(fullScreen.Object()),
                       quit = Ref<SceneObject>(quit.Object()), sound = Ref<SceneObject>(sound),
                       guide = Ref<SceneObject>(guide.Object()),
                       guideMissing = Ref<SceneObject>(guideMissing.Object())](const UiRect& area) {
        const bool portrait = IsPortrait(area.Size());
        // The sound switch in the top right corner, above the headings; the teacher's guide in
        // the top left one, its line beside it between the two (under it in a window taller
        // than wide, whose headings start lower).
        Place(sound, Anchor(Inset(area, {0, 40, 60, 0}), {1, 0}, {300, 80}));
        Place(guide, Anchor(Inset(area, {60, 40, 0, 0}), {0, 0}, {500, 80}));
        Place(guideMissing, portrait ? UiRect{area.x + 60, area.y + 130, area.width - 120, 90}
                                     : UiRect{area.x + 590, area.y + 30, area.width - 980, 100});
        UiRect rest = Inset(area, {60, 0, 60, 50});
        const std::vector<UiRect> corners =
            Row(CutBottom(rest, 80), {Fixed(300), Share(), Fixed(300)});
        Place(contact, corners[0]);
        Place(quit, corners[2]);
        // Beside the contact, in the room between the corners; in a window taller than wide,
        // which leaves too little room there, centred above them.
        constexpr Vector2 SizeButton{460, 80};
        Place(textSize, portrait ? Anchor(CutBottom(rest, SizeButton.y + 30), {0.5f, 0}, SizeButton)
                                 : Anchor(Inset(corners[1], {30, 0, 0, 0}), {0, 0.5f}, SizeButton));
        // The full screen for a projector at the other end of that room (above the text size in
        // a window taller than wide).
        constexpr Vector2 FullScreenSize{320, 80};
        Place(fullScreen,
              portrait ? Anchor(CutBottom(rest, FullScreenSize.y + 30), {0.5f, 0}, FullScreenSize)
                       : Anchor(Inset(corners[1], {0, 0, 30, 0}), {1, 0.5f}, FullScreenSize));
        CutTop(rest, portrait ? 250 : 160);
        Place(title, CutTop(rest, 120, 10));
        Place(subtitle, CutTop(rest, 60, portrait ? 160 : 120));
        Place(question, CutTop(rest, 60, portrait ? 60 : 50));
        constexpr Vector2 ButtonSize{400, 130};
        constexpr float HintHeight = 120;
        if (portrait) {
            for (const Placed& way : placed) {
                Place(way.button, Anchor(CutTop(rest, ButtonSize.y, 20), {0.5f, 0}, ButtonSize));
                Place(way.hint, Anchor(CutTop(rest, HintHeight, 60), {0.5f, 0}, {720, HintHeight}));
            }
            return;
        }
        const UiRect block = Anchor(rest, {0.5f, 0}, {1000, ButtonSize.y + 20 + HintHeight});
        const std::vector<UiRect> columns = EqualRow(block, 2, 40);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            UiRect column = columns[i];
            Place(placed[i].button,
                  Anchor(CutTop(column, ButtonSize.y, 20), {0.5f, 0}, ButtonSize));
            Place(placed[i].hint, column);
        }
    });
}
