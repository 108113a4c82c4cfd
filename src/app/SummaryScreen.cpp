/*
 * Builds the summary screen in one pass: the case panels on the left, the recalled choice and its
 * buttons on the right. The widgets that depend on the choice, along with the narration clips and
 * two audio players, are gathered in one Elements value and handed to a MainBoardResume on the
 * screen. The listen button calls that component, the start button switches to the simulation, and
 * the back button picks its board from the session. The summary, simulation and board objects must
 * be set in AppBuild beforehand, because their refs are taken while building.
 */
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/BackButton.hpp"
#include "app/KeyboardFocus.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/summary/MainBoardResume.hpp"
#include "screens/summary/NarrationClips.hpp"
#include "simulation/SimuManager.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The dose clips of a drug, from its smallest dose up, as long as the content has them.
std::vector<MainBoardResume::Clip> DoseClips(const std::string& drug, int step) {
    const std::vector<std::string> ids = NarrationClips::Ids();
    std::vector<MainBoardResume::Clip> clips;
    // Walks the doses step, 2 * step and so on, and returns at the first id not found, so a gap in
    // the content hides every larger dose. Entry i is the clip for (i + 1) * step: with a step of
    // 100, entry 2 is dose 300. The step must be positive, as zero would look up the same id again
    // and again.
    for (int dose = step;; dose += step) {
        const std::string id = "dose." + drug + "." + std::to_string(dose);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            return clips;
        }
        clips.push_back(NarrationClips::Get(id));
    }
}

Ref<SceneObject> Panel(AppBuild& app, SceneObject& parent, std::string name, float y,
                       const std::string& text) {
    SceneObject& panel =
        UiFactory::CreateElement(app.scene, std::move(name), parent, Box(60, y, 1040, 110));
    AddText(app, "Text", panel, Box(0, 0, 1040, 110), text, 32, AppStyle::DarkInk);
    return Ref<SceneObject>(panel);
}

} // namespace

// The learner's choice recalled: the case, the drug and the form explained, the dose, and the
// narration on request; then the run.
void BuildSummaryScreen(AppBuild& app) {
    SceneObject& screen = *app.summary;
    const AppContent& texts = app.texts;
    AddHeading(app, "Heading", screen, Box(0, 40, 1920, 80), texts.Text("summary.title"), 56,
               AppStyle::Accent, true);
    MainBoardResume::Elements e;
    e.texts = texts.table;

    SceneObject& left = AddPanel(app, "CasePanel", screen, Box(60, 150, 620, 870), AppStyle::Panel);
    // All the case panels are given the same box, so they overlap unless just one is active; their
    // order in objectivesDescription is that of texts.cases.
    for (std::size_t i = 0; i < AppContent::CaseCount; ++i) {
        SceneObject& panel = UiFactory::CreateElement(app.scene, "Case" + std::to_string(i + 1),
                                                      left, Box(40, 40, 540, 780));
        AddHeading(app, "CaseTitle", panel, Box(0, 0, 540, 60), texts.cases[i].title, 34);
        AddText(app, "CaseText", panel, Box(0, 80, 540, 680), texts.cases[i].description, 30);
        e.objectivesDescription.push_back(Ref<SceneObject>(panel));
    }

    SceneObject& right =
        AddPanel(app, "Choice", screen, Box(720, 150, 1140, 870), AppStyle::PanelLight);
    e.galenicFormIcon = Ref<Image>(UiFactory::CreateImage(app.scene, "FormIcon", right,
                                                          Box(60, 40, 120, 120), Color::White()));
    // The title and the dose label below start empty, since their words depend on the choice made
    // on the board.
    e.title = Ref<TextLabel>(
        AddHeading(app, "Title", right, Box(210, 60, 880, 80), "", 44, AppStyle::DarkInk));
    // Both drug panels sit at 200 and all four form panels at 330, so within each set only one can
    // be readable at a time.
    e.drugTypeResume = {
        Panel(app, right, "Pataremacol", 200, texts.Text("summary.drugPataremacol")),
        Panel(app, right, "Phormine", 200, texts.Text("summary.drugPhormine"))};
    e.galenicFormResume = {
        Panel(app, right, "Tablet", 330, texts.Text("summary.formTablet")),
        Panel(app, right, "TabletGr", 330, texts.Text("summary.formTabletGr")),
        Panel(app, right, "Injection", 330, texts.Text("summary.formInjection")),
        Panel(app, right, "Suppository", 330, texts.Text("summary.formSuppository"))};
    e.doseResume = Ref<TextLabel>(
        AddText(app, "Dose", right, Box(60, 460, 1040, 110), "", 32, AppStyle::DarkInk));

    // The field names differ from the keys: gepamalClip takes the pataremacol clip and
    // cavamieuClip the phormine one.
    e.gepamalClip = NarrationClips::Get("drug.pataremacol");
    e.cavamieuClip = NarrationClips::Get("drug.phormine");
    e.tabletClip = NarrationClips::Get("form.tablet");
    e.tabletGrClip = NarrationClips::Get("form.tablet_gr");
    e.injectionClip = NarrationClips::Get("form.injection");
    e.suppositoryClip = NarrationClips::Get("form.suppository");
    // The steps set which dose each position stands for: the first entry is dose 100 for
    // pataremacol and dose 10 for phormine.
    e.pataDoseClips = DoseClips("pataremacol", 100);
    e.phorDoseClips = DoseClips("phormine", 10);
    for (const char* name : {"Voice1", "Voice2"}) {
        SceneObject& voice = app.scene.CreateObject(name, &screen.GetTransform());
        e.audioSources.push_back(Ref<AudioPlayer>(voice.AddComponent<AudioPlayer>()));
    }
    auto& resume = screen.AddComponent<MainBoardResume>();
    // The elements must be complete by this point, as nothing is added to them afterwards.
    resume.SetElements(e);

    Button& listen = AddButton(app, "ListenButton", right, Box(60, 700, 380, 100),
                               texts.Text("summary.listen"), 34);
    CallsOnClick(listen, resume, &MainBoardResume::PlayResumeAudioClip);
    Button& start = AddButton(app, "StartButton", right, Box(620, 700, 460, 100),
                              texts.Text("summary.start"), 34);
    start.Object().GetComponent<Image>()->color = AppStyle::Accent;
    FocusWhenShown(screen, start);
    // The listener runs long after this function has returned, so it holds its own refs instead of
    // using app, and does nothing if either screen is gone.
    start.onClick.AddListener(
        [screen = Ref<SceneObject>(screen), next = Ref<SceneObject>(app.simulation)] {
            if (screen && next) {
                Switch(*screen, *next);
            }
        });
    AddBackButton(app, screen,
                  [classBoard = Ref<SceneObject>(app.classBoard),
                   freeBoard = Ref<SceneObject>(app.freeBoard)]() -> SceneObject* {
                      // The session is read when the lambda runs, not when the screen is built, so
                      // the target follows the current entry type. Without a session it falls back
                      // to the class board.
                      const SimuManager* session = SimuManager::Instance().Get();
                      const bool free = session != nullptr &&
                                        session->entryType == Quillon::Substance::EntryType::Free;
                      return free ? freeBoard.Get() : classBoard.Get();
                  });
}
