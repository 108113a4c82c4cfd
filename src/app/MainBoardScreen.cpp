/*
 * Builds one board layout twice, under app.classBoard and app.freeBoard: the case on the left, the
 * drug, form and dose choices on the right. BuildBoard creates the widgets and collects references
 * to them in a MainBoard::Elements, which it hands to the MainBoard in one call. After that,
 * clicks drive the screen: a choice button calls a MainBoard method and lights itself in its
 * ChoiceRow, while the start and alert buttons call the board directly. Parts that a reset must
 * restore are listed in app.reset, so app.reset and both screen objects have to exist before the
 * build.
 */
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/BackButton.hpp"
#include "app/ChoiceRow.hpp"
#include "app/KeyboardFocus.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "screens/reset/ResetController.hpp"
#include "screens/resethandlers/ResetHandlers.hpp"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Slider positions: Patarémacol 100 to 2000 mg, Phormine 10 to 200 mg; above 10 is an overdose.
constexpr float DoseSteps = 20;

// One button of a row. label and caption are keys looked up in app.texts, whereas name becomes the
// scene object's name; select is a member pointer, so one listener body serves drugs and forms
// alike.
struct Choice {
    const char* name;
    const char* label;
    void (MainBoard::*select)();
    // How the form is taken, under its button; none for a drug.
    const char* caption = nullptr;
};

struct Row {
    ChoiceRow& row;
    Button& first;
};

// A row of buttons of which the last one pressed stays lit, put out by the reset.
Row AddChoiceRow(AppBuild& app, SceneObject& parent, MainBoard& board, float y,
                 const std::vector<Choice>& choices, float width, float fontSize) {
    auto& row = UiFactory::CreateElement(app.scene, "Row", parent, Box(0, y, 1140, 80))
                    .AddComponent<ChoiceRow>();
    app.reset->_refs.push_back(Ref<Resetable>(row));
    float x = 60;
    Button* first = nullptr;
    for (const Choice& choice : choices) {
        Button& button = AddButton(app, choice.name, parent, Box(x, y, width, 80),
                                   app.texts.Text(choice.label), fontSize);
        // Buttons enter the row in the order of choices, which makes a button's position in this
        // list the index it later passes to Light.
        row.buttons.push_back(Ref<Image>(*button.Object().GetComponent<Image>()));
        // The listener outlives this function, so it keeps Refs and tests each one when clicked.
        // index is read after the push, so the first button captures 0 and the second 1.
        button.onClick.AddListener([board = Ref<MainBoard>(board), select = choice.select,
                                    row = Ref<ChoiceRow>(row), index = row.buttons.size() - 1] {
            if (MainBoard* b = board.Get()) {
                (b->*select)();
                // A form chosen last must also enable the start button, as a drug or dose does.
                b->UpdateDoseText();
            }
            if (ChoiceRow* r = row.Get()) {
                r->Light(index);
            }
        });
        // The caption starts 88 below the button's top, 8 under its bottom edge: the forms'
        // buttons at y 375 end at 455, and their captions run from 463 to 543, just above the dose
        // heading at 555.
        if (choice.caption != nullptr) {
            LinkToGlossary(app, AddText(app, std::string(choice.name) + "Caption", parent,
                                        Box(x, y + 88, width, 80), app.texts.Text(choice.caption),
                                        21, AppStyle::DarkInk, true));
        }
        if (first == nullptr) {
            first = &button;
        }
        // The pitch is width plus 24: four forms of 237 start at 60, 321, 582 and 843, and the
        // last ends at 1080, leaving the same 60 margin on the right of the 1140 panel.
        x += width + 24;
    }
    // first is null for an empty list, so choices must hold at least one entry.
    return {row, *first};
}

// Both boards alike: the entry mode, kept in the session, decides what the run shows.
void BuildBoard(AppBuild& app, SceneObject& screen) {
    auto& board = screen.AddComponent<MainBoard>();
    MainBoard::Elements e;
    e.texts = app.texts.table;
    AddHeading(app, "Title", screen, Box(0, 40, 1920, 80), app.texts.Text("board.title"), 56,
               AppStyle::Accent, true);

    // The case on the left: one panel per objective, the board shows the session's.
    SceneObject& left = AddPanel(app, "CasePanel", screen, Box(60, 150, 620, 870), AppStyle::Panel);
    AddHeading(app, "CaseHeading", left, Box(40, 30, 540, 50), app.texts.Text("board.caseTitle"),
               34, AppStyle::Accent);
    for (std::size_t i = 0; i < AppContent::CaseCount; ++i) {
        // The case panels share one rectangle, so they are readable only when a single one is
        // shown; they are stored in case order.
        SceneObject& panel = UiFactory::CreateElement(app.scene, "Case" + std::to_string(i + 1),
                                                      left, Box(40, 100, 540, 740));
        AddHeading(app, "CaseTitle", panel, Box(0, 0, 540, 60), app.texts.cases[i].title, 34);
        AddText(app, "CaseText", panel, Box(0, 80, 540, 640), app.texts.cases[i].description, 30);
        e.objectivesDescription.push_back(Ref<SceneObject>(panel));
    }

    // The choices on the right: each drug with what it treats and its usual doses, each form with
    // how it is taken, then the dose.
    SceneObject& right =
        AddPanel(app, "Choices", screen, Box(720, 150, 1140, 870), AppStyle::PanelLight);
    LinkToGlossary(app, AddHeading(app, "DrugHeading", right, Box(60, 20, 900, 50),
                                   app.texts.Text("board.drug"), 32, AppStyle::DarkInk));
    Row drugs = AddChoiceRow(app, right, board, 75,
                             {{"Pataremacol", "drug.pataremacol", &MainBoard::SelectDrug_Domipral},
                              {"Phormine", "drug.phormine", &MainBoard::SelectDrug_Kepofrotene}},
                             300, 28);
    // The hint and the two drug texts lie in the same box and join the row's details in this
    // order, hint first.
    for (const char* info : {"board.drugHint", "board.infoPataremacol", "board.infoPhormine"}) {
        TextLabel& text =
            AddText(app, std::string("DrugInfo.") + info, right, Box(60, 165, 1020, 150),
                    app.texts.Text(info), 24, AppStyle::DarkInk);
        LinkToGlossary(app, text);
        drugs.row.details.push_back(Ref<SceneObject>(text.Object()));
    }
    // With two buttons the index is 2, one past the last, so it names no button of the row.
    drugs.row.Light(drugs.row.buttons.size());
    LinkToGlossary(app, AddHeading(app, "FormHeading", right, Box(60, 320, 900, 50),
                                   app.texts.Text("board.form"), 32, AppStyle::DarkInk));
    AddChoiceRow(
        app, right, board, 375,
        {{"Tablet", "form.tablet", &MainBoard::SelectGalenicForm_Tablet, "board.howTablet"},
         {"TabletGr", "form.tabletGr", &MainBoard::SelectGalenicForm_Gastro_Resistant_Tablet,
          "board.howTabletGr"},
         {"Suppository", "form.suppository", &MainBoard::SelectGalenicForm_Suppository,
          "board.howSuppository"},
         {"Injection", "form.injection", &MainBoard::SelectGalenicForm_Intravenous_Injection,
          "board.howInjection"}},
        237, 24);
    AddHeading(app, "DoseHeading", right, Box(60, 555, 900, 50), app.texts.Text("board.dose"), 32,
               AppStyle::DarkInk);
    Slider& dose = UiFactory::CreateSlider(app.scene, "DoseSlider", right, Box(60, 615, 700, 60), 0,
                                           DoseSteps, 0, true);
    e.doseSlider = Ref<Slider>(dose);
    AddFocusFrame(app.scene, dose);
    FocusWhenShown(screen, drugs.first);
    e.doseText = Ref<TextLabel>(
        AddHeading(app, "DoseText", right, Box(800, 610, 280, 70), "0mg", 44, AppStyle::DarkInk));
    AddText(app, "ConcentrationHeading", right, Box(60, 690, 500, 50),
            app.texts.Text("board.concentration"), 28, AppStyle::DarkInk);
    e.massicConcentration = Ref<TextLabel>(AddHeading(
        app, "Concentration", right, Box(560, 685, 300, 50), "0 mg/L", 32, AppStyle::DarkInk));
    // The same colour DoseText is created with; change the two together.
    e.doseTextBaseColor = AppStyle::DarkInk;

    Button& alert = AddButton(app, "AlertButton", right, Box(60, 760, 380, 90),
                              app.texts.Text("board.alert"), 34);
    alert.Object().GetComponent<Image>()->color = AppStyle::Danger;
    alert.Object().SetActive(false);
    e.alertButton = Ref<SceneObject>(alert.Object());
    Button& start = AddButton(app, "StartButton", right, Box(700, 760, 380, 90),
                              app.texts.Text("board.start"), 36);
    e.startButton = Ref<Button>(start);
    e.screenToOpen = Ref<SceneObject>(app.summary);
    e.alertPopup = Ref<SceneObject>(app.overdosePopup);
    // e is a local that nothing touches afterwards, so its fields have to be filled above this
    // call.
    board.SetElements(e);
    auto& flags = screen.AddComponent<ResetMainBoardData>();
    auto& doseReset = dose.Object().AddComponent<ResetSlider>();
    // With the two choice rows this makes four reset entries per board, and both boards register
    // in the same list.
    app.reset->_refs.push_back(Ref<Resetable>(flags));
    app.reset->_refs.push_back(Ref<Resetable>(doseReset));

    CallsOnClick(start, board, &MainBoard::AdministerToPatient);
    CallsOnClick(alert, board, &MainBoard::OpenAlertPopup);
    // The target is looked up through the Ref when the function is called, not while the screen is
    // built.
    AddBackButton(app, screen,
                  [objective = Ref<SceneObject>(app.objective)] { return objective.Get(); });
}

} // namespace

void BuildMainBoardScreens(AppBuild& app) {
    BuildBoard(app, *app.classBoard);
    BuildBoard(app, *app.freeBoard);
}
