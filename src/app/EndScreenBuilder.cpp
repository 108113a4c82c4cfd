/*
 * Builds the end screen under app.end: a run panel with the drug and form summaries and their
 * narration, a curves panel, and a row of buttons that leave or repeat the run. The widgets are
 * gathered into one EndScreen::Elements, which is handed to the EndScreen component before the
 * buttons are bound to that component's methods. Listeners hold Ref handles and test them before
 * use, so a click after an object has gone does nothing to it. The curves of the finished run come
 * in through the RunCurves argument.
 */
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/CurveCursor.hpp"
#include "app/GraphFrame.hpp"
#include "app/GraphPlacement.hpp"
#include "app/KeyboardFocus.hpp"
#include "app/ReportSaver.hpp"
#include "app/RunComparison.hpp"
#include "app/RunFiguresPanel.hpp"
#include "app/SoundControls.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/endscreen/EndScreen.hpp"
#include "screens/reset/ResetController.hpp"
#include "screens/summary/NarrationClips.hpp"
#include "simulation/SimuManager.hpp"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Summary panels of one drug, in the end screen's form order: tablet, gastro-resistant tablet,
// intravenous injection, suppository.
std::vector<Ref<SceneObject>> Resumes(AppBuild& app, SceneObject& parent, const char* drug,
                                      const char* drugText) {
    // The order is shared with Clips: entry 2 is the injection in both. Changing one list without
    // the other would pair a summary with the wrong narration.
    static constexpr const char* forms[] = {"summary.formTablet", "summary.formTabletGr",
                                            "summary.formInjection", "summary.formSuppository"};
    std::vector<Ref<SceneObject>> panels;
    for (const char* form : forms) {
        // The four panels take the same box, so they lie on top of one another and are readable
        // only when a single one is shown.
        SceneObject& panel = UiFactory::CreateElement(app.scene, std::string(drug) + "." + form,
                                                      parent, Box(60, 200, 780, 400));
        AddText(app, "Text", panel, Box(0, 0, 780, 400),
                app.texts.Text(drugText) + "\n\n" + app.texts.Text(form), 32, AppStyle::DarkInk);
        panels.push_back(Ref<SceneObject>(panel));
    }
    return panels;
}

// The braces fill DrugClips by position, so the calls must keep the tablet, gastro-resistant,
// injection, suppository order. The drug name is part of the clip key: "phormine" gives
// "end.phormine.tablet".
EndScreen::DrugClips Clips(const std::string& drug) {
    return {NarrationClips::Get("end." + drug + ".tablet"),
            NarrationClips::Get("end." + drug + ".tablet_gr"),
            NarrationClips::Get("end." + drug + ".injection"),
            NarrationClips::Get("end." + drug + ".suppository")};
}

// Places a 420 by 100 button at the top of parent and binds it to a method of end, which must
// therefore exist already. The button is returned so that a caller can move it, focus it or add a
// second listener.
Button& Action(AppBuild& app, SceneObject& parent, const char* name, float x, const char* label,
               EndScreen& end, void (EndScreen::*action)()) {
    Button& button = AddButton(app, name, parent, Box(x, 0, 420, 100), app.texts.Text(label), 32);
    CallsOnClick(button, end, action);
    return button;
}

// Asks whether the replay shows the timed explanations; closing it stays on the end screen.
void BuildRedoPopup(AppBuild& app, EndScreen& end) {
    SceneObject& popup = *app.redoPopup;
    SceneObject& card = AddPopupCard(app, popup, 1000, 500);
    AddHeading(app, "Question", card, Box(0, 60, 1000, 80), app.texts.Text("end.redoQuestion"), 40,
               AppStyle::DarkInk, true);
    struct Choice {
        const char* name;
        const char* label;
        float x;
        void (EndScreen::*action)();
    };
    // The two buttons share the 1000-wide card evenly: 60 to 480 and 520 to 940, with 60 left on
    // either side.
    for (const Choice& choice : {Choice{"WithPopups", "end.withPopups", 60,
                                        &EndScreen::ResetAndGoToAnimationScreenWithPopup},
                                 Choice{"WithoutPopups", "end.withoutPopups", 520,
                                        &EndScreen::ResetAndGoToAnimationScreenWithoutPopup}}) {
        Button& button = AddButton(app, choice.name, card, Box(choice.x, 230, 420, 100),
                                   app.texts.Text(choice.label), 30);
        // The replay starts at the end of the frame: the question goes at once, not popping out
        // over the run's first explanation.
        button.onClick.AddListener([popup = Ref<SceneObject>(popup)] {
            if (popup) {
                popup->SetActive(false);
            }
        });
        CallsOnClick(button, end, choice.action);
        // Comparing the method pointer singles out the choice with explanations, which receives
        // the keyboard focus when the question opens.
        if (choice.action == &EndScreen::ResetAndGoToAnimationScreenWithPopup) {
            FocusWhenShown(popup, button);
        }
    }
    HidesOnClick(AddCloseButton(app, card, Box(320, 370, 360, 90), app.texts.Text("popup.close")),
                 popup);
}

} // namespace

// The run recalled: its title and form, the summary of its drug and form with a narration, its
// final curves, and the ways on.
void BuildEndScreen(AppBuild& app, const RunCurves& curves) {
    // The scene roots in app, this one and the redo popup included, must be set before the call:
    // they are dereferenced here without a test.
    SceneObject& screen = *app.end;
    AddHeading(app, "Heading", screen, Box(0, 40, 1920, 80), app.texts.Text("end.title"), 56,
               AppStyle::Accent, true);
    EndScreen::Elements e;
    e.texts = app.texts.table;
    SceneObject& left = AddPanel(app, "Run", screen, Box(60, 150, 900, 760), AppStyle::PanelLight);
    e.galenicFormIcon = Ref<Image>(
        UiFactory::CreateImage(app.scene, "FormIcon", left, Box(60, 50, 110, 110), Color::White()));
    e.title = Ref<TextLabel>(
        AddHeading(app, "Title", left, Box(200, 75, 680, 80), "", 36, AppStyle::DarkInk));
    e.galenicFormResumePata = Resumes(app, left, "Pataremacol", "summary.drugPataremacol");
    e.galenicFormResumePhor = Resumes(app, left, "Phormine", "summary.drugPhormine");

    SceneObject& right = AddPanel(app, "Curves", screen, Box(1000, 150, 860, 760), AppStyle::Panel);
    // The frame, the comparison and the cursor are all given this one size, so that they agree on
    // where a point of the graph lies. With the frame at 120, the graph ends at 800 of the panel's
    // 860.
    constexpr float width = 680;
    constexpr float height = 560;
    SceneObject& area = AddGraphFrame(app, right, 120, 80, width, height);
    area.AddComponent<GraphPlacement>().curveUnits = curves.units;
    // These polylines belong to this screen's graph and start without points; they are separate
    // from the run's own curves in curves.curves.
    const PerAmount<PolylineShape*> ends = AddAmountCurves(app, area);
    RunComparison& comparison =
        AddRunComparison(app, screen, area, {width, height}, curves.units, 1000, 912);
    AddCurveCursor(app, area, {width, height});
    // Which curve is which: the amounts' names in their curves' colours, as on the run's rows,
    // each opening its definition.
    float x = 400;
    // Names advance by their own width, 108, so they touch without overlapping: 400, 508, 616,
    // 724, the fourth ending at 832 inside the 860-wide panel.
    for (const Amount& amount : Amounts) {
        TextLabel& label =
            AddHeading(app, std::string(amount.name) + "Legend", right, Box(x, 22, 108, 36),
                       app.texts.Text(amount.textKey), 24, amount.color);
        label.alignment = TextAlign::Center;
        LinkToGlossary(app, label);
        x += 108;
    }
    // Each amount is handed over as a pair, the run's curve and this screen's curve. The pairs
    // must not be crossed, since the end curves already carry their amount's colour.
    e.animLibLine = Ref<PolylineShape>(curves.curves.liberated);
    e.endLibLine = Ref<PolylineShape>(ends.liberated);
    e.animAbsLine = Ref<PolylineShape>(curves.curves.absorbed);
    e.endAbsLine = Ref<PolylineShape>(ends.absorbed);
    e.animDegLine = Ref<PolylineShape>(curves.curves.degraded);
    e.endDegLine = Ref<PolylineShape>(ends.degraded);
    e.animLEliLine = Ref<PolylineShape>(curves.curves.eliminated);
    e.endEliLine = Ref<PolylineShape>(ends.eliminated);

    // A Ref takes the pointer as it stands now, so the boards, the simulation screen and the reset
    // controller must be in app before this function runs.
    e.classEntryMainBoard = Ref<SceneObject>(app.classBoard);
    e.freeEntryMainBoard = Ref<SceneObject>(app.freeBoard);
    e.pataClips = Clips("pataremacol");
    e.phorClips = Clips("phormine");
    e.audioSource = Ref<AudioPlayer>(
        app.scene.CreateObject("Voice", &screen.GetTransform()).AddComponent<AudioPlayer>());
    e.animationScreen = Ref<SceneObject>(app.simulation);
    e.resetController = Ref<ResetController>(app.reset);
    e.askToRedoWithPopup = Ref<SceneObject>(app.redoPopup);
    auto& end = screen.AddComponent<EndScreen>();
    // The elements go in before any button is bound to the component. The local e stays in use
    // afterwards for its audioSource.
    end.SetElements(e);

    Button& listen =
        Action(app, left, "ListenButton", 60, "end.listen", end, &EndScreen::PlayResumeAudioClip);
    // Action puts its buttons at the top of their parent; this one belongs at the foot of the run
    // panel, level with the figures switch.
    listen.Object().GetComponent<LayoutRect>()->SetAnchoredPosition({60, 620});
    // The first callback reports whether the voice is playing, the second stops it. Each captures
    // its own Ref to the player, as e ends with this function.
    AddNarrationStop(
        app, listen, [voice = e.audioSource] { return voice && voice->isPlaying(); },
        [voice = e.audioSource] {
            if (voice) {
                voice->Stop();
            }
        });
    // The switch starts at 500, clear of the listen button, which ends at 480.
    AddRunFiguresSwitch(app, left, AddRunFiguresPanel(app, left, 40, 190, 820, 410),
                        Box(500, 620, 340, 100));
    // The row is centred: 260 + 1400 leaves 260 of the 1920. Its buttons stand 490 apart, 420 wide
    // with gaps of 70, so the third ends exactly at 1400.
    SceneObject& actions =
        UiFactory::CreateElement(app.scene, "Actions", screen, Box(260, 950, 1400, 100));
    FocusWhenShown(screen, Action(app, actions, "MainBoardButton", 0, "end.mainBoard", end,
                                  &EndScreen::ResetAndGoToMainBoard));
    Action(app, actions, "RedoButton", 490, "end.redo", end, &EndScreen::Redo);
    // The session outlives the reload (at the end of the frame): the next run starts at minute 0.
    Action(app, actions, "RestartButton", 980, "end.restart", end, &EndScreen::ResetScene)
        .onClick.AddListener([] {
            // The session is looked up at the click, not when the screen is built; without one
            // there is nothing to reset.
            if (SimuManager* session = SimuManager::Instance().Get()) {
                session->ResetValues();
            }
        });
    // The popup's choices are bound to end, so this has to follow the component's creation.
    BuildRedoPopup(app, end);
    AddReportSaver(app, screen).addCompared =
        [comparison = Ref<RunComparison>(comparison)](ReportContent content) {
            // If the comparison no longer exists, the report content passes through unchanged.
            return comparison ? comparison->AddTo(std::move(content)) : content;
        };
}
