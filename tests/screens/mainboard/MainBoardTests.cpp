/*
 * Drives a dosing board through a UI test host and checks the dose it writes to the shared
 * session, the colours it applies and the screen it opens. The fixture builds a scene with the
 * board hidden; a test then shows it, picks a drug and a form, moves the slider and reads back the
 * session and the widgets. The drug sets the milligrams per slider unit, 100 for Patarémacol and
 * 10 for Phormine. The start button needs a drug, a form and a dose above zero at the latest dose
 * check.
 */
#include "screens/mainboard/MainBoard.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Ui.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"

#include "FrenchTexts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quillon::Substance;
using platform::Color;

constexpr Color BaseColor{0.2f, 0.3f, 0.4f, 1.0f};

class MainBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
            platform::SceneObject& canvas = platform::UiFactory::CreateCanvas(scene, "Canvas");
            using F = platform::UiFactory;
            nextScreen = &F::CreateElement(scene, "Simulation", canvas, F::Fill());
            nextScreen->SetActive(false);
            alertPopup = &F::CreateElement(scene, "Warning", canvas, F::Fill());
            alertPopup->SetActive(false);
            board = &F::CreateElement(scene, "Board", canvas, F::Fill());
            // Hidden before MainBoard is added, so that the board is first shown by Show(), after
            // SetElements has handed over its widgets.
            board->SetActive(false);
            slider =
                &F::CreateSlider(scene, "Dose", *board, F::At({0.5f, 0.5f}, {600, 40}), 0, 20, 0);
            doseText =
                &F::CreateLabel(scene, "DoseText", *board, F::At({0.5f, 0.3f}, {300, 60}), "");
            concentration =
                &F::CreateLabel(scene, "Concentration", *board, F::At({0.5f, 0.4f}, {300, 60}), "");
            start = &F::CreateButton(scene, "Start", *board, F::At({0.5f, 0.8f}, {300, 80}),
                                     "Administrer");
            // The board switches this animator off while the start button is red and on again
            // afterwards, which the tests observe through GetAnimator().
            start->Object().AddComponent<platform::Animator>();
            alertButton = &F::CreateElement(scene, "Alert", *board, F::At({0.8f, 0.5f}, {60, 60}));
            MainBoard::Elements e;
            e.texts = FrenchTexts();
            // The position in this list matters: the index in the session's objective selects the
            // panel to show.
            for (int i = 0; i < 4; ++i) {
                panels[i] = &F::CreateElement(scene, "Case" + std::to_string(i), *board,
                                              F::At({0.1f, 0.1f}, {100, 100}));
                e.objectivesDescription.emplace_back(panels[i]);
            }
            e.doseSlider = slider;
            e.doseText = doseText;
            e.massicConcentration = concentration;
            e.doseTextBaseColor = BaseColor;
            e.startButton = start;
            e.alertButton = alertButton;
            e.screenToOpen = nextScreen;
            e.alertPopup = alertPopup;
            mainBoard = &board->AddComponent<MainBoard>();
            mainBoard->SetElements(e);
        });
        host.Step();
        // The board is handed no session, so expectations on this pointer mean something only if
        // the singleton is the same object. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(SimuManager::Instance().Get(), session);
    }

    // Showing recomputes the dose from the slider's present value. To get a new showing from a
    // board that is already visible, hide it and step a frame first.
    void Show() {
        board->SetActive(true);
        host.Step();
    }

    platform::Image& FillImage() const {
        return *slider->fillRect->Object().GetComponent<platform::Image>();
    }
    platform::Image& HandleImage() const {
        return *slider->handleRect->Object().GetComponent<platform::Image>();
    }
    platform::Image& StartImage() const { return *start->Object().GetComponent<platform::Image>(); }
    platform::TextLabel& StartLabel() const {
        return *start->Object().GetComponentInChildren<platform::TextLabel>(true);
    }

    platform::UiTestHost host;
    SimuManager* session = nullptr;
    MainBoard* mainBoard = nullptr;
    platform::SceneObject* board = nullptr;
    platform::SceneObject* nextScreen = nullptr;
    platform::SceneObject* alertPopup = nullptr;
    platform::SceneObject* alertButton = nullptr;
    platform::SceneObject* panels[4] = {};
    platform::Slider* slider = nullptr;
    platform::TextLabel* doseText = nullptr;
    platform::TextLabel* concentration = nullptr;
    platform::Button* start = nullptr;
};

// Ten units at 100 mg give 1000 mg. The concentration is a sixth of the dose cut to a whole
// number: 1000 / 6 = 166.67, shown as 166. A dose equal to the threshold does not count as too
// high, so that comparison has to stay strict.
TEST_F(MainBoardTest, PataremacolAtTheThresholdIsNoOverdoseAndStartsAtOnce) {
    Show();
    // This handler selects Patarémacol, as the session's drugType shows below;
    // SelectDrug_Kepofrotene is the one for Phormine.
    mainBoard->SelectDrug_Domipral();
    mainBoard->SelectGalenicForm_Tablet();
    slider->SetValue(10.0f);
    EXPECT_EQ(session->doseMg, 1000);
    EXPECT_EQ(session->userMainBoardParams.dosePA, 1000);
    EXPECT_EQ(session->userMainBoardParams.drugType, DrugType::Patarémacol);
    EXPECT_EQ(session->userMainBoardParams.galenicForm, GalenicForm::Tablet);
    EXPECT_EQ(doseText->Text(), "1000mg");
    EXPECT_EQ(concentration->Text(), "166 mg/L");
    EXPECT_TRUE(start->interactable());
    EXPECT_FALSE(mainBoard->IsDoseThresholdOverwhelmed());
    EXPECT_FALSE(alertButton->ActiveSelf());
    EXPECT_EQ(doseText->GetColor(), BaseColor);
    EXPECT_EQ(FillImage().GetColor(), Color::White());
    EXPECT_TRUE(start->GetAnimator()->Enabled());

    mainBoard->AdministerToPatient();
    EXPECT_FALSE(board->ActiveSelf());
    EXPECT_TRUE(nextScreen->ActiveSelf());
    EXPECT_FALSE(alertPopup->ActiveSelf());
    EXPECT_FALSE(session->showPopupDuringAnimation);
}

TEST_F(MainBoardTest, PhormineAboveTheThresholdTurnsRedAndOpensTheWarning) {
    Show();
    mainBoard->SelectDrug_Kepofrotene();
    mainBoard->SelectGalenicForm_Suppository();
    // 10.5 x 10 = 105 mg, and 105 / 6 = 17.5 is cut to 17, not rounded to 18.
    slider->SetValue(10.5f);
    EXPECT_EQ(session->doseMg, 105);
    EXPECT_EQ(doseText->Text(), "105mg");
    EXPECT_EQ(concentration->Text(), "17 mg/L");
    EXPECT_TRUE(mainBoard->IsDoseThresholdOverwhelmed());
    EXPECT_TRUE(alertButton->ActiveSelf());
    EXPECT_EQ(FillImage().GetColor(), Color::Red());
    EXPECT_EQ(HandleImage().GetColor(), Color::Red());
    EXPECT_EQ(doseText->GetColor(), Color::Red());
    EXPECT_EQ(StartImage().GetColor(), Color::Red());
    EXPECT_EQ(StartLabel().GetColor(), Color::White());
    EXPECT_FALSE(start->GetAnimator()->Enabled());

    // With the dose too high, this call opens the warning instead of the next screen and leaves
    // the board up, so the slider can still be lowered.
    mainBoard->AdministerToPatient();
    EXPECT_TRUE(alertPopup->ActiveSelf());
    EXPECT_TRUE(board->ActiveSelf());
    EXPECT_FALSE(nextScreen->ActiveSelf());

    // Back under the threshold, every alert colour goes back.
    slider->SetValue(5.0f);
    EXPECT_FALSE(alertButton->ActiveSelf());
    EXPECT_EQ(FillImage().GetColor(), Color::White());
    EXPECT_EQ(HandleImage().GetColor(), Color::White());
    EXPECT_EQ(doseText->GetColor(), BaseColor);
    EXPECT_EQ(StartImage().GetColor(), Color::White());
    // The label returns to the base colour it shares with the dose text, while the images return
    // to white.
    EXPECT_EQ(StartLabel().GetColor(), BaseColor);
    EXPECT_TRUE(start->GetAnimator()->Enabled());
}

TEST_F(MainBoardTest, DosesAreFormedInSinglePrecisionAndTruncated) {
    // The first row shows why the type matters: 0.53f lies slightly below 0.53, so times 100 in
    // float it gives about 52.999996, which is cut to 52, while the same product in double would
    // give 53. Phormine at 0.05 gives 0.5 mg, cut to 0.
    const struct {
        DrugType drug;
        float value;
        int doseMg;
        const char* concentration;
    } cases[] = {
        {DrugType::Patarémacol, 0.53f, 52, "8 mg/L"},
        {DrugType::Patarémacol, 7.0f, 700, "116 mg/L"},
        {DrugType::Phormine, 5.0f, 50, "8 mg/L"},
        {DrugType::Phormine, 0.05f, 0, "0 mg/L"},
        {DrugType::Patarémacol, 0.0f, 0, "0 mg/L"},
    };
    Show();
    mainBoard->SelectGalenicForm_Intravenous_Injection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        mainBoard->OnSelectDrug(c.drug);
        slider->SetValue(c.value);
        mainBoard->UpdateDoseText();
        EXPECT_EQ(session->doseMg, c.doseMg);
        EXPECT_EQ(doseText->Text(), std::to_string(c.doseMg) + "mg");
        EXPECT_EQ(concentration->Text(), c.concentration);
        // A zero dose never enables the start button, even with every choice made.
        EXPECT_EQ(start->interactable(), c.doseMg > 0);
    }
}

TEST_F(MainBoardTest, SwitchingTheDrugRecomputesTheDoseWithoutMovingTheSlider) {
    Show();
    slider->SetValue(8.0f);
    // Eight units are 80 mg of Phormine but 800 mg of Patarémacol. Choosing a drug must redo the
    // product at once, or the session would keep the previous drug's dose.
    mainBoard->SelectDrug_Kepofrotene();
    EXPECT_EQ(session->doseMg, 80);
    mainBoard->SelectDrug_Domipral();
    EXPECT_EQ(session->doseMg, 800);
    EXPECT_EQ(slider->value(), 8.0f);
}

TEST_F(MainBoardTest, BeforeAnyDrugIsChosenTheSessionsDrugGivesTheFactor) {
    session->userMainBoardParams.drugType = DrugType::Phormine;
    // The board is hidden and not listening yet, so the 30 mg must come from the recomputation on
    // showing: 3 x 10 for the session's Phormine.
    slider->SetValue(3.0f);
    Show();
    EXPECT_EQ(session->doseMg, 30);
    // The session's drug supplies the factor but does not count as a choice made on the board.
    EXPECT_FALSE(start->interactable());
}

TEST_F(MainBoardTest, ChoosingTheFormLastWaitsForTheNextDoseCheck) {
    Show();
    mainBoard->SelectDrug_Domipral();
    slider->SetValue(4.0f);
    EXPECT_FALSE(start->interactable());
    // Choosing a form records it without re-evaluating the button. That waits for a dose check,
    // which a slider move, a drug choice or UpdateDoseText brings.
    mainBoard->SelectGalenicForm_Gastro_Resistant_Tablet();
    EXPECT_FALSE(start->interactable());
    mainBoard->UpdateDoseText();
    EXPECT_TRUE(start->interactable());

    // Clears the recorded choices so that another order can be tried: form, dose, then drug.
    // Choosing the drug runs the dose check itself, so the button is enabled without a further
    // call.
    mainBoard->ResetDatas();
    mainBoard->OnSelectGalenicForm(GalenicForm::Suppository);
    slider->SetValue(5.0f);
    EXPECT_FALSE(start->interactable());
    mainBoard->SelectDrug_Domipral();
    EXPECT_TRUE(start->interactable());

    mainBoard->ResetDatas();
    mainBoard->SelectDrug_Domipral();
    mainBoard->SelectGalenicForm_Tablet();
    // The check made by the drug choice came before the form was known, so the button stays
    // disabled until the slider moves.
    EXPECT_FALSE(start->interactable());
    slider->SetValue(6.0f);
    EXPECT_TRUE(start->interactable());
}

TEST_F(MainBoardTest, ShowingAgainDisablesStartAndNeverStacksSliderListeners) {
    // Counted while the board is hidden, since the slider may have other listeners. The board must
    // add exactly one on showing and remove it on hiding, or one slider move would be handled
    // several times.
    const std::size_t before = slider->onValueChanged.ListenerCount();
    for (int i = 0; i < 3; ++i) {
        Show();
        EXPECT_EQ(slider->onValueChanged.ListenerCount(), before + 1);
        board->SetActive(false);
        host.Step();
        EXPECT_EQ(slider->onValueChanged.ListenerCount(), before);
    }
    Show();
    mainBoard->SelectDrug_Domipral();
    mainBoard->SelectGalenicForm_Tablet();
    slider->SetValue(2.0f);
    EXPECT_TRUE(start->interactable());
    board->SetActive(false);
    host.Step();
    // The session holds 2 x 100 = 200 mg at this point; the move to 3 units reaches it as 300 mg
    // once the board is shown again.
    slider->SetValue(3.0f);
    EXPECT_EQ(session->doseMg, 200) << "a hidden board no longer follows the slider";
    Show();
    EXPECT_EQ(session->doseMg, 300);
    // Flags survive hiding; only the reset handler clears them.
    EXPECT_TRUE(mainBoard->HasSelectDrug());
    EXPECT_TRUE(start->interactable());
}

TEST_F(MainBoardTest, OnlyTheCurrentObjectivesDescriptionIsShown) {
    for (int index = 0; index < 4; ++index) {
        session->SetSessionObjective(Objective(DrugType::Phormine, GalenicForm::Tablet, index, 50));
        // The panel is picked on showing, so a board left visible by the previous round has to be
        // hidden before it can take up the new objective.
        board->SetActive(false);
        host.Step();
        Show();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(panels[i]->ActiveSelf(), i == index)
                << "objective " << index << " panel " << i;
        }
    }
}

TEST_F(MainBoardTest, AdministerLetsPopupsRunInFreeEntryOnly) {
    session->entryType = EntryType::Free;
    Show();
    // Called directly, this opens the next screen without looking at the choices or the dose:
    // nothing has been selected here and the slider stands at 0.
    mainBoard->Administer();
    EXPECT_TRUE(session->showPopupDuringAnimation);
    EXPECT_TRUE(nextScreen->ActiveSelf());
    session->entryType = EntryType::Class;
    Show();
    mainBoard->Administer();
    EXPECT_FALSE(session->showPopupDuringAnimation);
}

TEST(MainBoardWithoutElements, AMissingSliderIsReportedAndNothingBreaks) {
    platform::UiTestHost host;
    SimuManager* session = nullptr;
    MainBoard* board = nullptr;
    platform::SceneObject* popup = nullptr;
    host.Load([&](platform::Scene& scene) {
        session = &scene.CreateObject("Session").AddComponent<SimuManager>();
        popup = &scene.CreateObject("Warning");
        popup->SetActive(false);
        board = &scene.CreateObject("Board").AddComponent<MainBoard>();
    });
    host.Step();
    // The missing slider gives one message and the other unset widgets give none. The fatal check
    // also guards the index below.
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "MainBoard 'Board': the dose slider is not set; no dose can be chosen");
    board->SelectDrug_Domipral();
    board->SelectGalenicForm_Tablet();
    board->UpdateDoseText();
    EXPECT_FALSE(board->IsDoseThresholdOverwhelmed());
    EXPECT_FALSE(board->HasSelectDose());
    EXPECT_EQ(session->doseMg, 0);
    board->OpenAlertPopup();
    // A dose of 0 is no overdose, so the board takes the direct path: it hides itself although no
    // screen can replace it, and the missing screen is the last thing reported.
    board->AdministerToPatient();
    EXPECT_FALSE(board->Object().ActiveSelf());
    EXPECT_EQ(host.ErrorLog().back(), "MainBoard 'Board': no screen to open is set");
}

} // namespace
