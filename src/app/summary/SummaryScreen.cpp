// The summary's builder: the choice's panels and narration, wired to MainBoardResume
// (screens/summary).
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/run/SoundControls.hpp"
#include "app/ui/BackButton.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/OneSize.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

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
#include "substance/FormsAndDrugs.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace platform;
using namespace ScreenLayout;
using namespace Quillon::Substance;

namespace {

// The dose clips of a drug, from its smallest dose up, as long as the content has them.
std::vector<MainBoardResume::Clip> DoseClips(const DrugRecord& drug) {
    const std::vector<std::string> ids = NarrationClips::Ids();
    std::vector<MainBoardResume::Clip> clips;
    for (std::int32_t dose = drug.doseStep;; dose += drug.doseStep) {
        const std::string id = std::string("dose.") + drug.word + "." + std::to_string(dose);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            return clips;
        }
        clips.push_back(NarrationClips::Get(id));
    }
}

// A paragraph over its whole panel, which the screen's layout places.
Ref<SceneObject> Panel(AppBuild& app, SceneObject& parent, std::string name,
                       const std::string& text) {
    SceneObject& panel = UiFactory::CreateElement(app.scene, std::move(name), parent, Unplaced());
    AddText(app, "Text", panel, UiFactory::Fill(), text, 32, AppStyle::DarkInk);
    return Ref<SceneObject>(panel);
}

// A case panel's text under its title, inside the panel's margins.
constexpr float CaseInset = 40;
constexpr float CaseTextTop = CaseInset + 80;
constexpr float CaseBottom = 50;

// The tallest text of these panels at this width and text size; only of those shown, or of all.
float TallestText(const std::vector<Ref<SceneObject>>& panels, float width, float textScale,
                  bool shownOnly = false) {
    float tallest = 0;
    for (const Ref<SceneObject>& panel : panels) {
        const SceneObject* object = panel.Get();
        if (object == nullptr || (shownOnly && !object->ActiveSelf())) {
            continue;
        }
        for (const TextLabel* text : object->GetComponentsInChildren<TextLabel>(true)) {
            if (text->Object().Name() != "CaseTitle") {
                tallest = std::max(tallest, text->MeasureAt(width, textScale).height);
            }
        }
    }
    return tallest;
}

// A case's title over its text, filling its panel.
Ref<SceneObject> CasePanel(AppBuild& app, SceneObject& parent, std::size_t i) {
    SceneObject& panel =
        UiFactory::CreateElement(app.scene, "Case" + std::to_string(i + 1), parent,
                                 UiFactory::Fill(CaseInset, CaseInset, CaseInset, CaseBottom));
    AddHeading(app, "CaseTitle", panel, AlongTop(60), app.texts.cases[i].title, 34);
    AddText(app, "CaseText", panel, UiFactory::Fill(0, CaseTextTop - CaseInset, 0, 0),
            app.texts.cases[i].description, 30);
    return Ref<SceneObject>(panel);
}

} // namespace

// The learner's choice recalled: the case, the drug and the form explained, the dose, and the
// narration on request; then the run.
void BuildSummaryScreen(AppBuild& app) {
    SceneObject& screen = *app.summary;
    const AppContent& texts = app.texts;
    const Ref<SceneObject> heading(AddHeading(app, "Heading", screen, Unplaced(),
                                              texts.Text("summary.title"), 56, AppStyle::Accent,
                                              true)
                                       .Object());
    MainBoardResume::Elements e;
    e.texts = texts.table;

    SceneObject& left = AddPanel(app, "CasePanel", screen, Unplaced(), AppStyle::Panel);
    for (std::size_t i = 0; i < app.texts.cases.size(); ++i) {
        e.objectivesDescription.push_back(CasePanel(app, left, i));
    }

    SceneObject& right = AddPanel(app, "Choice", screen, Unplaced(), AppStyle::PanelLight);
    e.galenicFormIcon = Ref<Image>(
        UiFactory::CreateImage(app.scene, "FormIcon", right, Unplaced(), Color::White()));
    TextLabel& title = AddHeading(app, "Title", right, Unplaced(), "", 44, AppStyle::DarkInk);
    title.verticalAlignment = TextVerticalAlign::Middle;
    e.title = Ref<TextLabel>(title);
    for (const DrugRecord& drug : DrugRecords) {
        e.drugTypeResume.push_back(Panel(app, right, drug.name, texts.Text(drug.SummaryKey())));
    }
    for (const GalenicForm form : FormsInPanelOrder()) {
        const FormRecord& record = Record(form);
        e.galenicFormResume.push_back(
            Panel(app, right, record.name, texts.Text(record.SummaryKey())));
    }
    e.doseResume =
        Ref<TextLabel>(AddText(app, "Dose", right, Unplaced(), "", 32, AppStyle::DarkInk));

    const auto formClip = [](GalenicForm form) {
        return NarrationClips::Get(std::string("form.") + Record(form).clip);
    };
    e.gepamalClip = NarrationClips::Get(Record(DrugType::Patarémacol).label);
    e.cavamieuClip = NarrationClips::Get(Record(DrugType::Phormine).label);
    e.tabletClip = formClip(GalenicForm::Tablet);
    e.tabletGrClip = formClip(GalenicForm::Gastro_Resistant_Tablet);
    e.injectionClip = formClip(GalenicForm::Intravenous_Injection);
    e.suppositoryClip = formClip(GalenicForm::Suppository);
    e.pataDoseClips = DoseClips(Record(DrugType::Patarémacol));
    e.phorDoseClips = DoseClips(Record(DrugType::Phormine));
    for (const char* name : {"Voice1", "Voice2"}) {
        SceneObject& voice = app.scene.CreateObject(name, &screen.GetTransform());
        e.audioSources.push_back(Ref<AudioPlayer>(voice.AddComponent<AudioPlayer>()));
    }
    // The narration's words under the choice, for whoever cannot hear them.
    TextLabel& caption =
        AddText(app, "Caption", right, Unplaced(), "", 28, AppStyle::DarkInk, true);
    e.caption = Ref<TextLabel>(caption);
    e.clipTexts = NarrationClips::Texts();
    auto& resume = screen.AddComponent<MainBoardResume>();
    resume.SetElements(e);

    Button& listen =
        AddButton(app, "ListenButton", right, Unplaced(), texts.Text("summary.listen"), 34);
    CallsOnClick(listen, resume, &MainBoardResume::PlayResumeAudioClip);
    const Ref<MainBoardResume> narration(resume);
    const Ref<SceneObject> stop(AddNarrationStop(
                                    app, listen,
                                    [narration] { return narration && narration->IsPlaying(); },
                                    [narration] {
                                        if (narration) {
                                            narration->StopResumeAudioClip();
                                        }
                                    })
                                    .Object());
    Button& start =
        AddButton(app, "StartButton", right, Unplaced(), texts.Text("summary.start"), 34);
    start.Object().GetComponent<Image>()->color = AppStyle::Accent;
    DrawButtonsAtOneSize({&listen, &start});
    FocusWhenShown(screen, start);
    start.onClick.AddListener(
        [screen = Ref<SceneObject>(screen), next = Ref<SceneObject>(app.simulation)] {
            if (screen && next) {
                Switch(*screen, *next);
            }
        });
    const Ref<SceneObject> back(
        AddBackButton(app, screen,
                      [classBoard = Ref<SceneObject>(app.classBoard),
                       freeBoard = Ref<SceneObject>(app.freeBoard)]() -> SceneObject* {
                          const SimuManager* session = SimuManager::Instance().Get();
                          const bool free =
                              session != nullptr &&
                              session->entryType == Quillon::Substance::EntryType::Free;
                          return free ? freeBoard.Get() : classBoard.Get();
                      })
            .Object());

    // The case on the left (above in a window taller than wide), the choice on the right: its
    // form and title, the drug, the form and the dose explained, the narration's words and the
    // buttons at its foot. Each paragraph has the room its longest text takes; a window taller
    // than wide gives the case what its longest text takes at 100 % and the choice the rest.
    Reflow& layout = AddReflow(screen, [=, left = Ref<SceneObject>(left),
                                        right = Ref<SceneObject>(right),
                                        icon = Ref<SceneObject>(e.galenicFormIcon->Object()),
                                        title = Ref<SceneObject>(e.title->Object()),
                                        dose = Ref<TextLabel>(e.doseResume),
                                        caption = Ref<TextLabel>(caption),
                                        listen = Ref<SceneObject>(listen.Object()),
                                        start =
                                            Ref<SceneObject>(start.Object())](const UiRect& area) {
        const bool portrait = IsPortrait(area.Size());
        UiRect rest = area;
        const UiRect top = CutTop(rest, portrait ? 220 : 150);
        Place(back, BackButtonPlace(area));
        Place(heading, portrait ? Inset(top, {60, 130, 60, 10}) : Inset(top, {320, 40, 320, 30}));
        rest = Inset(rest, {60, 0, 60, 60});
        std::vector<UiRect> panels;
        if (portrait) {
            // The case at the text size asked for when it leaves the choice more than half of the
            // height, else at 100 % at most, shrunk to its box.
            const auto cases = [&](float scale) {
                return CaseTextTop +
                       TallestText(e.objectivesDescription, rest.width - 2 * CaseInset, scale) +
                       CaseBottom;
            };
            const float asked = cases(dose ? dose->TextScale() : 1.0f);
            const float height =
                asked <= rest.height * 0.45f ? asked : std::min(cases(1.0f), rest.height * 0.45f);
            panels = Column(rest, {Fixed(height), Share()}, 30);
        } else {
            panels = Row(rest, {Share(620), Share(1140)}, 40);
        }
        Place(left, panels[0]);
        Place(right, panels[1]);
        UiRect inside = Inset(Inner(panels[1]), {60, 40, 60, 50});
        const UiRect foot = CutBottom(inside, 100, 20);
        const std::vector<UiRect> buttons = foot.width >= 900
                                                ? Row(foot, {Fixed(380), Share(), Fixed(460)}, 30)
                                                : Row(foot, {Share(380), Fixed(0), Share(460)}, 15);
        Place(listen, buttons[0]);
        Place(stop, buttons[0]);
        Place(start, buttons[2]);
        UiRect header = CutTop(inside, 120, 30);
        Place(icon, CutLeft(header, 120, 30));
        // One line in the middle of the header, or two filling it in a narrower panel.
        Place(title, header);
        // The paragraphs of the choice and the narration's words at the largest text size up to
        // the one asked for that the panel has room for, shrunk to their boxes beyond it.
        const auto heights = [&](float scale) {
            return std::array<float, 4>{TallestText(e.drugTypeResume, inside.width, scale, true),
                                        TallestText(e.galenicFormResume, inside.width, scale, true),
                                        dose ? dose->MeasureAt(inside.width, scale).height : 0,
                                        caption ? caption->MeasureAt(inside.width, scale).height
                                                : 0};
        };
        const float asked = dose ? dose->TextScale() : 1.0f;
        std::array<float, 4> room = heights(1.0f);
        for (float scale = asked; scale > 1.0f; scale -= 0.125f) {
            const std::array<float, 4> tried = heights(scale);
            if (tried[0] + tried[1] + tried[2] + tried[3] + 3 * 20 <= inside.height) {
                room = tried;
                break;
            }
        }
        const UiRect drug = CutTop(inside, room[0], 20);
        const UiRect form = CutTop(inside, room[1], 20);
        for (const Ref<SceneObject>& panel : e.drugTypeResume) {
            Place(panel, drug);
        }
        for (const Ref<SceneObject>& panel : e.galenicFormResume) {
            Place(panel, form);
        }
        if (dose) {
            Place(dose->Object(), CutTop(inside, room[2], 20));
        }
        // The words over the buttons.
        if (caption) {
            Place(caption->Object(), CutBottom(inside, room[3]));
        }
    });
    e.textsChanged = [layout = Ref<Reflow>(layout)] {
        if (layout) {
            layout->LayOutNow();
        }
    };
    resume.SetElements(e);
}
