// The main board's builder: drug, form and dose controls wired to MainBoard (screens/mainboard),
// put back on a replay by ResetMainBoardData and ResetSlider (screens/resethandlers); the drug's
// rows (ChoiceRow) and the expected peak (ExpectedPeak) are this room's own.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/board/ChoiceRow.hpp"
#include "app/board/ExpectedPeak.hpp"
#include "app/board/PatientWeight.hpp"
#include "app/board/StepSlider.hpp"
#include "app/ui/BackButton.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/OneSize.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "pktable/DrugBloodContent.hpp"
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
#include "substance/FormsAndDrugs.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace ScreenLayout;

namespace {

// Slider positions: Patarémacol 100 to 2000 mg, Phormine 10 to 200 mg; above 10 is an overdose.
constexpr float DoseSteps = 20;

struct Choice {
    std::string name;
    std::string label;
    void (MainBoard::*select)();
    // How the form is taken, under its button; none for a drug.
    std::string caption = {};
};

// The board's own action for each drug and each form, in the order of their records.
constexpr void (MainBoard::*SelectDrug[])() = {&MainBoard::SelectDrug_Domipral,
                                               &MainBoard::SelectDrug_Kepofrotene};
constexpr void (MainBoard::*SelectForm[])() = {
    &MainBoard::SelectGalenicForm_Tablet, &MainBoard::SelectGalenicForm_Gastro_Resistant_Tablet,
    &MainBoard::SelectGalenicForm_Suppository, &MainBoard::SelectGalenicForm_Intravenous_Injection};

std::vector<Choice> DrugChoices() {
    std::vector<Choice> choices;
    for (const auto& drug : Quillon::Substance::DrugRecords) {
        choices.push_back({drug.name, drug.label, SelectDrug[static_cast<std::size_t>(drug.drug)]});
    }
    return choices;
}

std::vector<Choice> FormChoices() {
    std::vector<Choice> choices;
    for (const auto& form : Quillon::Substance::FormRecords) {
        choices.push_back({form.name, form.label, SelectForm[static_cast<std::size_t>(form.form)],
                           form.HowKey()});
    }
    return choices;
}

struct ChoiceRowParts {
    ChoiceRow& row;
    Button& first;
    // Each choice's button, and its caption under it (a form's).
    std::vector<Ref<SceneObject>> buttons;
    std::vector<Ref<SceneObject>> captions;
};

// A row of buttons of which the last one pressed stays lit, put out by the reset.
ChoiceRowParts AddChoiceRow(AppBuild& app, SceneObject& parent, MainBoard& board,
                            const std::vector<Choice>& choices, float fontSize) {
    auto& row =
        UiFactory::CreateElement(app.scene, "Row", parent, Unplaced()).AddComponent<ChoiceRow>();
    app.reset->_refs.push_back(Ref<Resetable>(row));
    Button* first = nullptr;
    std::vector<Ref<SceneObject>> buttons;
    std::vector<Ref<SceneObject>> captions;
    for (const Choice& choice : choices) {
        Button& button =
            AddButton(app, choice.name, parent, Unplaced(), app.texts.Text(choice.label), fontSize);
        buttons.emplace_back(button.Object());
        row.buttons.push_back(Ref<Image>(*button.Object().GetComponent<Image>()));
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
        if (!choice.caption.empty()) {
            TextLabel& caption =
                AddText(app, choice.name + "Caption", parent, Unplaced(),
                        app.texts.Text(choice.caption), 22, AppStyle::DarkInk, true);
            LinkToGlossary(app, caption);
            captions.emplace_back(caption.Object());
        }
        if (first == nullptr) {
            first = &button;
        }
    }
    // The buttons read as one set, and the captions as another.
    std::vector<TextLabel*> buttonTexts;
    for (const Ref<SceneObject>& button : buttons) {
        buttonTexts.push_back(button->GetComponentInChildren<TextLabel>(true));
    }
    DrawAtOneSize(buttonTexts);
    std::vector<TextLabel*> captionTexts;
    for (const Ref<SceneObject>& caption : captions) {
        captionTexts.push_back(caption->GetComponent<TextLabel>());
    }
    DrawAtOneSize(captionTexts);
    return {row, *first, std::move(buttons), std::move(captions)};
}

// Cuts the row off the top of the area: its buttons side by side (of the given width, or
// sharing the line), each over its caption; two a line where four would be too narrow.
constexpr float ChoiceGap = 24;
// A button and a form's caption of two lines; where the forms take two lines, and the panel's
// height is short, as tight as a finger and the captions allow.
struct ChoiceSizes {
    float button = 80;
    float caption = 80;
};
constexpr ChoiceSizes RoomyChoices{80, 80};
constexpr ChoiceSizes TightChoices{70, 64};
// The dose's heading and value.
constexpr float DoseLine = 56;

int ChoicesPerLine(float width, const ChoiceRowParts& row, float buttonWidth) {
    const int count = static_cast<int>(row.buttons.size());
    return buttonWidth > 0 || width >= 4 * 230 + 3 * ChoiceGap || count <= 2 ? count : 2;
}

float ChoiceLineHeight(float buttonHeight, float captionHeight) {
    return buttonHeight + (captionHeight > 0 ? 8 + captionHeight : 0);
}

// What PlaceChoiceRow cuts off an area this wide, its gaps included.
float ChoiceRowHeight(float width, const ChoiceRowParts& row, float buttonWidth, float buttonHeight,
                      float captionHeight) {
    const int count = static_cast<int>(row.buttons.size());
    const int perLine = ChoicesPerLine(width, row, buttonWidth);
    const int lines = perLine > 0 ? (count + perLine - 1) / perLine : 0;
    return static_cast<float>(lines) * (ChoiceLineHeight(buttonHeight, captionHeight) + 10);
}

void PlaceChoiceRow(UiRect& area, const ChoiceRowParts& row, float buttonWidth, float buttonHeight,
                    float captionHeight) {
    constexpr float Gap = ChoiceGap;
    const int count = static_cast<int>(row.buttons.size());
    const int perLine = ChoicesPerLine(area.width, row, buttonWidth);
    for (int first = 0; first < count; first += perLine) {
        UiRect line = CutTop(area, ChoiceLineHeight(buttonHeight, captionHeight), 10);
        const std::vector<UiRect> cells =
            buttonWidth > 0 ? Row(line, {Fixed(buttonWidth), Fixed(buttonWidth)}, Gap)
                            : EqualRow(line, perLine, Gap);
        for (int i = first; i < count && i < first + perLine; ++i) {
            UiRect cell = cells[static_cast<std::size_t>(i - first)];
            Place(row.buttons[static_cast<std::size_t>(i)], CutTop(cell, buttonHeight, 8));
            if (static_cast<std::size_t>(i) < row.captions.size()) {
                Place(row.captions[static_cast<std::size_t>(i)], cell);
            }
        }
    }
}

// A case's title over its text, filling its panel.
struct CaseTexts {
    Ref<TextLabel> title;
    Ref<TextLabel> text;

    // The title as tall as its lines, a title of two lines too.
    float TitleHeight(float width) const {
        return std::max(60.0f, title ? title->MeasureAt(width).height + 4 : 0.0f);
    }
    float Height(float width) const {
        return TitleHeight(width) + 20 + (text ? text->MeasureAt(width).height : 0.0f);
    }
    void Place(const UiRect& panel) const {
        UiRect inside = Inner(panel);
        ScreenLayout::Place(Ref<SceneObject>(title ? &title->Object() : nullptr),
                            CutTop(inside, TitleHeight(inside.width), 20));
        ScreenLayout::Place(Ref<SceneObject>(text ? &text->Object() : nullptr), inside);
    }
};

CaseTexts AddCasePanel(AppBuild& app, SceneObject& parent, std::size_t i, MainBoard::Elements& e) {
    SceneObject& panel = UiFactory::CreateElement(app.scene, "Case" + std::to_string(i + 1), parent,
                                                  UiFactory::Fill(40, 100, 40, 30));
    TextLabel& title =
        AddHeading(app, "CaseTitle", panel, AlongTop(60), app.texts.cases[i].title, 34);
    TextLabel& text = AddText(app, "CaseText", panel, UiFactory::Fill(0, 80, 0, 0),
                              app.texts.cases[i].description, 30);
    e.objectivesDescription.push_back(Ref<SceneObject>(panel));
    return {Ref<TextLabel>(title), Ref<TextLabel>(text)};
}

// The patient's weight: its name and value over the slider, or beside it on one line.
constexpr float WeightLine = 50;

void PlaceWeight(UiRect area, bool oneLine, const Ref<SceneObject>& heading,
                 const Ref<SceneObject>& value, const std::optional<StepSliderPlaces>& slider) {
    oneLine = oneLine || !slider;
    UiRect line = oneLine ? area : CutTop(area, WeightLine, 10);
    const TextLabel* label = heading ? heading->GetComponent<TextLabel>() : nullptr;
    // The name as narrow as it holds on one line, at most six tenths of the line.
    float headingWidth = line.width * 0.6f;
    for (float width = 200; label != nullptr && width < headingWidth; width += 20) {
        if (label->MeasureAt(width).lines <= 1) {
            headingWidth = width;
            break;
        }
    }
    Place(heading, Anchor(CutLeft(line, headingWidth), {0, 0.5f}, {headingWidth, WeightLine}));
    const float valueWidth = oneLine && slider ? 130 : line.width;
    Place(value, Anchor(CutLeft(line, valueWidth, 20), {0, 0.5f}, {valueWidth, WeightLine}));
    if (slider) {
        PlaceStepSlider(*slider, oneLine ? line : area);
    }
}

// Both boards alike but for the patient's weight, which the free access's learner sets: the entry
// mode, kept in the session, decides what the run shows.
void BuildBoard(AppBuild& app, SceneObject& screen, bool weightChosen) {
    auto& board = screen.AddComponent<MainBoard>();
    MainBoard::Elements e;
    e.texts = app.texts.table;
    const Ref<SceneObject> title(AddHeading(app, "Title", screen, Unplaced(),
                                            app.texts.Text("board.title"), 56, AppStyle::Accent,
                                            true)
                                     .Object());

    // The case on the left: one panel per objective, the board shows the session's.
    SceneObject& left = AddPanel(app, "CasePanel", screen, Unplaced(), AppStyle::Panel);
    const Ref<SceneObject> caseHeading(AddHeading(app, "CaseHeading", left, Unplaced(),
                                                  app.texts.Text("board.caseTitle"), 34,
                                                  AppStyle::Accent)
                                           .Object());
    std::vector<CaseTexts> caseTexts;
    for (std::size_t i = 0; i < app.texts.cases.size(); ++i) {
        caseTexts.push_back(AddCasePanel(app, left, i, e));
    }
    // The patient's weight, set here in free access, shown in class.
    const Ref<SceneObject> weightHeading(AddText(app, "WeightHeading", left, Unplaced(),
                                                 app.texts.Text("board.weight"), 30, AppStyle::Ink)
                                             .Object());
    TextLabel& weightValue =
        AddHeading(app, "WeightValue", left, Unplaced(), "", 30, AppStyle::Ink);
    std::optional<StepSliderPlaces> weightSlider;
    PatientWeight::Elements weight{
        {}, Ref<TextLabel>(weightValue), app.texts.Text("board.weightValue")};
    if (weightChosen) {
        const auto& blood = Quillon::Substance::BuiltInBloodContent();
        const StepSlider parts = AddStepSlider(app, "Weight", left, blood.minWeightKg,
                                               blood.maxWeightKg, blood.freeWeightKg);
        AddFocusFrame(app.scene, parts.slider);
        weight.slider = Ref<Slider>(parts.slider);
        weightSlider = PlacesOf(parts);
    }
    weightValue.Object().AddComponent<PatientWeight>().SetElements(weight);

    // The choices on the right: each drug with what it treats and its usual doses, each form with
    // how it is taken, then the dose.
    SceneObject& right = AddPanel(app, "Choices", screen, Unplaced(), AppStyle::PanelLight);
    TextLabel& drugHeading = AddHeading(app, "DrugHeading", right, Unplaced(),
                                        app.texts.Text("board.drug"), 32, AppStyle::DarkInk);
    LinkToGlossary(app, drugHeading);
    ChoiceRowParts drugs = AddChoiceRow(app, right, board, DrugChoices(), 28);
    std::vector<std::string> infos{"board.drugHint"};
    for (const auto& drug : Quillon::Substance::DrugRecords) {
        infos.push_back(drug.InfoKey());
    }
    for (const std::string& info : infos) {
        TextLabel& text = AddText(app, std::string("DrugInfo.") + info, right, Unplaced(),
                                  app.texts.Text(info), 24, AppStyle::DarkInk);
        LinkToGlossary(app, text);
        drugs.row.details.push_back(Ref<SceneObject>(text.Object()));
    }
    drugs.row.Light(drugs.row.buttons.size());
    TextLabel& formHeading = AddHeading(app, "FormHeading", right, Unplaced(),
                                        app.texts.Text("board.form"), 32, AppStyle::DarkInk);
    LinkToGlossary(app, formHeading);
    ChoiceRowParts forms = AddChoiceRow(app, right, board, FormChoices(), 24);
    TextLabel& doseHeading = AddHeading(app, "DoseHeading", right, Unplaced(),
                                        app.texts.Text("board.dose"), 32, AppStyle::DarkInk);
    const StepSlider doseParts = AddStepSlider(app, "Dose", right, 0, DoseSteps, 0);
    Slider& dose = doseParts.slider;
    const StepSliderPlaces doseSlider = PlacesOf(doseParts);
    e.doseSlider = Ref<Slider>(dose);
    e.pataremacolDoseFactor =
        Quillon::Substance::Record(Quillon::Substance::DrugType::Patarémacol).doseStep;
    e.phormineDoseFactor =
        Quillon::Substance::Record(Quillon::Substance::DrugType::Phormine).doseStep;
    AddFocusFrame(app.scene, dose);
    FocusWhenShown(screen, drugs.first);
    e.doseText = Ref<TextLabel>(
        AddHeading(app, "DoseText", right, Unplaced(), "0mg", 40, AppStyle::DarkInk));
    TextLabel& concentrationHeading =
        AddText(app, "ConcentrationHeading", right, Unplaced(),
                app.texts.Text("board.concentration"), 24, AppStyle::DarkInk);
    e.massicConcentration = Ref<TextLabel>(
        AddHeading(app, "Concentration", right, Unplaced(), "0 mg/L", 28, AppStyle::DarkInk));
    e.doseTextBaseColor = AppStyle::DarkInk;
    TextLabel& peakHeading = AddText(app, "ExpectedPeakHeading", right, Unplaced(),
                                     app.texts.Text("board.expectedPeak"), 24, AppStyle::DarkInk);
    TextLabel& peak = AddHeading(app, "ExpectedPeak", right, Unplaced(), "", 28, AppStyle::DarkInk);
    peak.Object().AddComponent<ExpectedPeak>().SetElements(
        {Ref<MainBoard>(board), Ref<TextLabel>(peak), app.texts.Text("board.expectedPeakValue"),
         app.texts.Text("board.expectedPeakToxic")});

    Button& alert =
        AddButton(app, "AlertButton", right, Unplaced(), app.texts.Text("board.alert"), 34);
    alert.Object().GetComponent<Image>()->color = AppStyle::Danger;
    alert.Object().SetActive(false);
    e.alertButton = Ref<SceneObject>(alert.Object());
    Button& start =
        AddButton(app, "StartButton", right, Unplaced(), app.texts.Text("board.start"), 36);
    e.startButton = Ref<Button>(start);
    e.screenToOpen = Ref<SceneObject>(app.summary);
    e.alertPopup = Ref<SceneObject>(app.overdosePopup);
    board.SetElements(e);
    auto& flags = screen.AddComponent<ResetMainBoardData>();
    auto& doseReset = dose.Object().AddComponent<ResetSlider>();
    app.reset->_refs.push_back(Ref<Resetable>(flags));
    app.reset->_refs.push_back(Ref<Resetable>(doseReset));

    CallsOnClick(start, board, &MainBoard::AdministerToPatient);
    CallsOnClick(alert, board, &MainBoard::OpenAlertPopup);
    const Ref<SceneObject> back(
        AddBackButton(app, screen, [objective = Ref<SceneObject>(app.objective)] {
            return objective.Get();
        }).Object());

    // The case on the left (above in a window taller than wide), the choices on the right, from
    // the drug down to the dose, the start at the foot.
    AddReflow(screen, [=, left = Ref<SceneObject>(left), right = Ref<SceneObject>(right),
                       cases = e.objectivesDescription,
                       weightValue = Ref<SceneObject>(weightValue.Object()),
                       drugHeading = Ref<SceneObject>(drugHeading.Object()),
                       formHeading = Ref<SceneObject>(formHeading.Object()),
                       doseHeading = Ref<SceneObject>(doseHeading.Object()),
                       doseText = Ref<SceneObject>(e.doseText->Object()),
                       concentrationHeading = Ref<SceneObject>(concentrationHeading.Object()),
                       concentration = Ref<SceneObject>(e.massicConcentration->Object()),
                       peakHeading = Ref<SceneObject>(peakHeading.Object()),
                       peak = Ref<SceneObject>(peak.Object()),
                       alert = Ref<SceneObject>(alert.Object()),
                       start = Ref<SceneObject>(start.Object())](const UiRect& area) {
        const bool portrait = IsPortrait(area.Size());
        UiRect rest = area;
        const UiRect top = CutTop(rest, portrait ? 220 : 150);
        Place(back, BackButtonPlace(area));
        Place(title, portrait ? Inset(top, {60, 130, 60, 10}) : Inset(top, {320, 40, 320, 30}));
        rest = Inset(rest, {60, 0, 60, 40});
        // Everything the choices' panel stacks, inside its margins, with buttons of those sizes
        // and the drug's details at their least.
        const auto needs = [&](const ChoiceSizes& choice, float width) {
            return choice.button + 10 + 55 + ChoiceRowHeight(width, drugs, 300, choice.button, 0) +
                   40 + 5 + 55 + ChoiceRowHeight(width, forms, 0, choice.button, choice.caption) +
                   DoseLine + 5 + StepSlider::FingerSize + 10 + 42 + 40;
        };
        // Upright, the case takes the height its longest text needs, up to two fifths of the
        // screen, and never so much that the choices under it would not hold.
        float caseHeight = 0;
        for (const CaseTexts& texts : caseTexts) {
            caseHeight = std::max(caseHeight, texts.Height(rest.width - 80));
        }
        const float leftHeight =
            std::min({100 + caseHeight + 30, rest.height * 0.4f,
                      rest.height - 30 - 40 - needs(TightChoices, rest.width - 120)});
        const std::vector<UiRect> panels = portrait ? Column(rest, {Fixed(leftHeight), Share()}, 30)
                                                    : Row(rest, {Share(620), Share(1140)}, 40);
        Place(left, panels[0]);
        Place(right, panels[1]);
        // The patient's weight under the case's text, or upright on the line of the panel's
        // heading.
        UiRect caseArea = Inset(Inner(panels[0]), {40, 100, 40, 30});
        UiRect headingLine = Inset(Inner(panels[0]), {40, 30, 40, 0});
        headingLine.height = 50;
        if (portrait) {
            const float height = weightSlider ? StepSlider::FingerSize : WeightLine;
            UiRect line = Inset(Inner(panels[0]), {40, 55 - height / 2, 40, 0});
            line.height = height;
            Place(caseHeading, CutLeft(headingLine, 150));
            CutLeft(line, 160);
            PlaceWeight(line, true, weightHeading, weightValue, weightSlider);
        } else {
            Place(caseHeading, headingLine);
            const float height = WeightLine + (weightSlider ? 10 + StepSlider::FingerSize : 0);
            PlaceWeight(CutBottom(caseArea, height, 20), false, weightHeading, weightValue,
                        weightSlider);
        }
        for (std::size_t i = 0; i < cases.size() && i < caseTexts.size(); ++i) {
            Place(cases[i], caseArea);
            caseTexts[i].Place(caseArea);
        }
        UiRect inside = Inset(Inner(panels[1]), {60, 20, 60, 20});
        // The tighter sizes where the forms take two lines or the roomy ones would not hold (a
        // presentation size in a window taller than wide).
        const ChoiceSizes sizes =
            ChoicesPerLine(inside.width, forms, 0) < static_cast<int>(forms.buttons.size()) ||
                    needs(RoomyChoices, inside.width) > inside.height
                ? TightChoices
                : RoomyChoices;
        const std::vector<UiRect> buttons =
            Row(CutBottom(inside, sizes.button + 10), {Fixed(380), Share(), Fixed(380)}, 20);
        Place(alert, buttons[0]);
        Place(start, buttons[2]);
        Place(drugHeading, CutTop(inside, 50, 5));
        PlaceChoiceRow(inside, drugs, 300, sizes.button, 0);
        // The drug's details as tall as the longest needs, where the rows under them leave
        // the room: forms, dose, its concentration and expected peak.
        constexpr float InfoHeight = 110;
        const float under = 55 +
                            ChoiceRowHeight(inside.width, forms, 0, sizes.button, sizes.caption) +
                            DoseLine + 5 + StepSlider::FingerSize + 10 + 42 + 40;
        const float spare = std::max(0.0f, inside.height - InfoHeight - 5 - under);
        float infoHeight = InfoHeight;
        for (const Ref<SceneObject>& detail : drugs.row.details) {
            if (const TextLabel* text = detail ? detail->GetComponent<TextLabel>() : nullptr) {
                infoHeight = std::max(infoHeight, text->MeasureAt(inside.width).height + 6);
            }
        }
        // Where the rows under them take more than the panel leaves (a presentation size in a
        // window taller than wide), the details give up their room first, so that nothing
        // under them runs into the next row.
        const float room = std::max(40.0f, inside.height - 5 - under);
        const UiRect info = CutTop(inside, std::min({infoHeight, InfoHeight + spare, room}), 5);
        for (const Ref<SceneObject>& detail : drugs.row.details) {
            Place(detail, info);
        }
        Place(formHeading, CutTop(inside, 50, 5));
        PlaceChoiceRow(inside, forms, 0, sizes.button, sizes.caption);
        // The dose beside its heading, over a slider as wide as the panel, for steps a finger
        // can tell apart.
        UiRect doseLine = CutTop(inside, DoseLine, 5);
        Place(doseHeading, Anchor(CutLeft(doseLine, 140), {0, 1}, {140, 50}));
        Place(doseText, doseLine);
        const UiRect doseRow = CutTop(inside, StepSlider::FingerSize + 4, 6);
        PlaceStepSlider(doseSlider, doseRow);
        // The dose over the blood volume, then the peak it is expected to reach in this patient.
        const float headingWidth = std::min(560.0f, inside.width * 0.55f);
        UiRect concentrationRow = CutTop(inside, 42);
        Place(concentrationHeading, CutLeft(concentrationRow, headingWidth, 16));
        Place(concentration, concentrationRow);
        UiRect peakRow = CutTop(inside, 40);
        Place(peakHeading, CutLeft(peakRow, headingWidth, 16));
        Place(peak, peakRow);
    });
}

} // namespace

void BuildMainBoardScreens(AppBuild& app) {
    BuildBoard(app, *app.classBoard, false);
    BuildBoard(app, *app.freeBoard, true);
}
