// The patient's weight and the dose on the main board: in free access a weight slider the blood
// is read for (the board's expected peak, the run's graph and figures, the saved CSV), in class
// the case's weight shown and not changed; both sliders worked by keys (arrows one step, Page
// keys ten) and by a finger (thumb, track and step buttons 44 pixels or more at the classroom
// sizes).
#include "AppRun.hpp"
#include "SettlePopups.hpp"
#include "TestHome.hpp"
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/tools/RunFigures.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace Quillon::Substance;

using AppPages::BoardPage;
using AppPages::ClassBoard;
using AppPages::EndPage;
using AppPages::FreeBoard;

// The board of case 2, reached through the entry and the case as the app's start options do.
void OpenBoard(UiTestHost& host, bool freeEntry, Vector2 window = {1920, 1080}) {
    AppRun::Open(host, {.window = window, .screen = "board", .freeEntry = freeEntry});
}

std::string Kg(int weight) {
    return Fill(FrenchAppContent().Text("board.weightValue"), {std::to_string(weight)});
}

BloodFigures Expected(DrugType drug, GalenicForm form, int doseMg, float weightKg) {
    return ReadBloodFigures(*MakeScenario(form, drug),
                            static_cast<int>(RunParametersFor(form, drug)->maxDuration),
                            static_cast<float>(doseMg), BuiltInBloodContent().For(drug), weightKg);
}

void Choose(UiTestHost& host, const BoardPage& board, DrugType drug, GalenicForm form,
            float slider) {
    ASSERT_TRUE(host.Click(board.Drug(drug)));
    ASSERT_TRUE(host.Click(board.Form(form)));
    host.FindComponent<Slider>(board.DoseSlider)->SetValue(slider);
    host.Step();
}

struct PeakCase {
    DrugType drug;
    GalenicForm form;
    float slider;
    int doseMg;
};

// The expected peak for the weight set: the model's own peak for that patient, the same amount
// in a body that many times larger or smaller (mg/L x kg stays the same), at the range's ends
// and between.
TEST(BoardWeightTest, TheFreeBoardsWeightSetsTheExpectedPeak) {
    const AppContent& texts = FrenchAppContent();
    const PeakCase runs[] = {
        {DrugType::Phormine, GalenicForm::Intravenous_Injection, 5, 50},
        {DrugType::Patarémacol, GalenicForm::Tablet, 10, 1000},
        {DrugType::Patarémacol, GalenicForm::Suppository, 7, 700},
    };
    const int weights[] = {10, 47, 70, 93, 120};
    for (const PeakCase& run : runs) {
        const float reference = Expected(run.drug, run.form, run.doseMg, 70).cmaxMgPerL * 70;
        UiTestHost host;
        OpenBoard(host, true);
        ASSERT_NO_FATAL_FAILURE(Choose(host, FreeBoard, run.drug, run.form, run.slider));
        for (const int weight : weights) {
            SCOPED_TRACE(EnumName(run.form) + " " + std::to_string(run.doseMg) + " mg, " +
                         std::to_string(weight) + " kg");
            host.FindComponent<Slider>(FreeBoard.WeightSlider)
                ->SetValue(static_cast<float>(weight));
            host.Step();
            const BloodFigures expected =
                Expected(run.drug, run.form, run.doseMg, static_cast<float>(weight));
            EXPECT_NEAR(expected.cmaxMgPerL * static_cast<float>(weight), reference,
                        reference * 1e-5f);
            EXPECT_EQ(host.LabelText(FreeBoard.WeightValue), Kg(weight));
            EXPECT_EQ(host.LabelText(FreeBoard.ExpectedPeak),
                      Fill(texts.Text(expected.crossesToxic ? "board.expectedPeakToxic"
                                                            : "board.expectedPeakValue"),
                           {MgPerLText(expected.cmaxMgPerL), std::to_string(weight)}));
            ASSERT_TRUE(SimuManager::Instance()->freeWeightKg.has_value());
            EXPECT_EQ(*SimuManager::Instance()->freeWeightKg, static_cast<float>(weight));
        }
    }
}

// The weight set goes with the run: its graph's blood, its key figures and the saved CSV read
// the same patient; the weight is kept for the next choice.
TEST(BoardWeightTest, TheRunItsFiguresAndItsReportReadTheWeightSet) {
    for (const int weight : {47, 120}) {
        SCOPED_TRACE(std::to_string(weight) + " kg");
        TestHome home;
        UiTestHost host;
        OpenBoard(host, true);
        host.FindComponent<Slider>(FreeBoard.WeightSlider)->SetValue(static_cast<float>(weight));
        ASSERT_NO_FATAL_FAILURE(
            Choose(host, FreeBoard, DrugType::Patarémacol, GalenicForm::Tablet, 10));
        ASSERT_TRUE(host.Click(FreeBoard.StartButton));
        // The free access's timed explanations, which hold the run, are not what is read here.
        SimuManager::Instance()->showPopupDuringAnimation = false;
        ASSERT_TRUE(host.Click(AppPages::SummaryPage::StartButton));
        ASSERT_NO_FATAL_FAILURE(AppRun::FinishRun(host));
        const std::optional<SessionBlood> blood = CurrentBlood();
        ASSERT_TRUE(blood.has_value());
        EXPECT_EQ(blood->weightKg, static_cast<float>(weight));
        const BloodFigures expected =
            Expected(DrugType::Patarémacol, GalenicForm::Tablet, 1000, static_cast<float>(weight));
        ASSERT_TRUE(host.Click(EndPage::FiguresButton));
        EXPECT_EQ(host.LabelText(EndPage::Figure("BloodPeak")),
                  Fill(FrenchAppContent().Text("figures.bloodPeak"),
                       {MgPerLText(expected.cmaxMgPerL), ClockText(expected.tmaxMinute),
                        std::to_string(weight)}));

        ASSERT_TRUE(host.Click(EndPage::SaveButton));
        // The session's first save asks for the learner's name first, which may stay empty.
        if (host.IsShown(AppPages::StudentPromptPage::Root)) {
            SettlePopups(host);
            ASSERT_TRUE(host.Click(AppPages::StudentPromptPage::ConfirmButton));
            host.Step(0.1f, 3);
        }
        std::string csv;
        for (const auto& entry : std::filesystem::directory_iterator(home.path)) {
            if (entry.path().extension() == ".csv") {
                std::ifstream in(entry.path());
                csv.assign(std::istreambuf_iterator<char>(in), {});
            }
        }
        EXPECT_NE(csv.find("Poids du patient (kg);" + std::to_string(weight) + "\r\n"),
                  std::string::npos)
            << csv.substr(0, 200);

        // "Nouveau choix" back to the board: the patient stays.
        ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
        SettlePopups(host);
        ASSERT_TRUE(host.IsShown(FreeBoard.Root));
        EXPECT_EQ(host.SliderValue(FreeBoard.WeightSlider), static_cast<float>(weight));
        EXPECT_EQ(host.LabelText(FreeBoard.WeightValue), Kg(weight));
    }
}

// In class the case's patient is the one: the board shows the case's weight, with nothing to
// change it, whatever a free access set before.
TEST(BoardWeightTest, TheClassBoardShowsTheCasesWeightOnly) {
    const auto& content = BuiltInBloodContent();
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE("case " + std::to_string(number));
        UiTestHost host;
        AppRun::Load(host);
        SimuManager::Instance()->freeWeightKg = 33.0f;
        ASSERT_TRUE(host.Click(AppPages::EntryPage::ClassEntry));
        ASSERT_TRUE(host.Click(AppPages::ObjectivePage::Case(number)));
        const int weight =
            static_cast<int>(content.caseWeightsKg[static_cast<std::size_t>(number - 1)]);
        EXPECT_EQ(host.LabelText(ClassBoard.WeightValue), Kg(weight));
        EXPECT_EQ(host.Find(ClassBoard.WeightSlider), nullptr);
        EXPECT_EQ(host.Find(ClassBoard.WeightMore), nullptr);
        ASSERT_NO_FATAL_FAILURE(
            Choose(host, ClassBoard, DrugType::Patarémacol, GalenicForm::Suppository, 7));
        const BloodFigures expected = Expected(DrugType::Patarémacol, GalenicForm::Suppository, 700,
                                               static_cast<float>(weight));
        EXPECT_EQ(host.LabelText(ClassBoard.ExpectedPeak),
                  Fill(FrenchAppContent().Text(expected.crossesToxic ? "board.expectedPeakToxic"
                                                                     : "board.expectedPeakValue"),
                       {MgPerLText(expected.cmaxMgPerL), std::to_string(weight)}));
    }
}

struct KeyStep {
    const char* what;
    // Either a key pressed with the slider selected, or a button clicked.
    std::optional<Key> key;
    std::string button;
    float before;
    float after;
};

// The weight from 10 to 120 kg by whole kilograms: an arrow one, a Page key ten, "−" and "+"
// one, never past the ends; the dose slider alike, by the drug's dose step.
TEST(BoardWeightTest, ArrowsPageKeysAndStepButtonsMoveTheSlidersWithinTheirRange) {
    UiTestHost host;
    OpenBoard(host, true);
    const std::string& weightPath = FreeBoard.WeightSlider;
    auto* weight = host.FindComponent<Slider>(weightPath);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->value(), 70.0f) << "the free access's patient before any is set";
    EXPECT_EQ(host.LabelText(FreeBoard.WeightValue), Kg(70));
    EXPECT_EQ(weight->minValue(), 10.0f);
    EXPECT_EQ(weight->maxValue(), 120.0f);
    const KeyStep steps[] = {
        {"right", Key::Right, {}, 70, 71},
        {"left", Key::Left, {}, 70, 69},
        {"page up", Key::PageUp, {}, 70, 80},
        {"page down", Key::PageDown, {}, 70, 60},
        {"page up at the top", Key::PageUp, {}, 115, 120},
        {"right at the top", Key::Right, {}, 120, 120},
        {"page down at the foot", Key::PageDown, {}, 15, 10},
        {"left at the foot", Key::Left, {}, 10, 10},
        {"plus", std::nullopt, FreeBoard.WeightMore, 70, 71},
        {"minus", std::nullopt, FreeBoard.WeightLess, 70, 69},
        {"plus at the top", std::nullopt, FreeBoard.WeightMore, 120, 120},
        {"minus at the foot", std::nullopt, FreeBoard.WeightLess, 10, 10},
    };
    for (const KeyStep& step : steps) {
        SCOPED_TRACE(step.what);
        weight->SetValue(step.before);
        if (step.key) {
            ASSERT_TRUE(host.Select(weightPath));
            host.PressKey(*step.key);
        } else {
            ASSERT_TRUE(host.Click(step.button));
        }
        EXPECT_EQ(weight->value(), step.after);
        EXPECT_EQ(SimuManager::Instance()->freeWeightKg.value_or(0), step.after);
        EXPECT_EQ(host.LabelText(FreeBoard.WeightValue), Kg(static_cast<int>(step.after)));
    }
    weight->SetValue(3);
    EXPECT_EQ(weight->value(), 10.0f);
    weight->SetValue(500);
    EXPECT_EQ(weight->value(), 120.0f);

    // The dose's slider takes the same keys, a Page key ten steps of 100 mg of Patarémacol; the
    // keys go to the slider selected only.
    ASSERT_NO_FATAL_FAILURE(Choose(host, FreeBoard, DrugType::Patarémacol, GalenicForm::Tablet, 0));
    const std::string& dosePath = FreeBoard.DoseSlider;
    weight->SetValue(70);
    ASSERT_TRUE(host.Select(dosePath));
    host.PressKey(Key::PageUp);
    EXPECT_EQ(host.SliderValue(dosePath), 10.0f);
    EXPECT_EQ(SimuManager::Instance()->doseMg, 1000);
    host.PressKey(Key::Right);
    EXPECT_EQ(SimuManager::Instance()->doseMg, 1100);
    host.PressKey(Key::PageUp);
    EXPECT_EQ(host.SliderValue(dosePath), 20.0f);
    host.PressKey(Key::PageDown);
    host.PressKey(Key::PageDown);
    host.PressKey(Key::PageDown);
    EXPECT_EQ(host.SliderValue(dosePath), 0.0f);
    EXPECT_EQ(weight->value(), 70.0f) << "a key for the dose moved the weight";
    for (int tap = 1; tap <= 21; ++tap) {
        ASSERT_TRUE(host.Click(FreeBoard.DoseMore));
    }
    EXPECT_EQ(host.SliderValue(dosePath), 20.0f);
    ASSERT_TRUE(host.Click(FreeBoard.DoseLess));
    EXPECT_EQ(SimuManager::Instance()->doseMg, 1900);
}

// A finger's size at the classroom windows: each slider's band and thumb and its step buttons
// at least 44 pixels each way, and a press near the band's top edge, above the drawn bar, still
// moves the value to the one under it.
TEST(BoardWeightTest, TheSlidersAreFingerSizedAtEveryClassroomWindowSize) {
    constexpr float Finger = 44;
    for (const Vector2 window :
         {Vector2{1280, 720}, Vector2{1024, 768}, Vector2{800, 1280}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" +
                     std::to_string(static_cast<int>(window.y)));
        UiTestHost host;
        OpenBoard(host, true, window);
        struct Stepped {
            std::string slider;
            std::string less;
            std::string more;
        };
        for (const Stepped& stepped :
             {Stepped{FreeBoard.DoseSlider, FreeBoard.DoseLess, FreeBoard.DoseMore},
              Stepped{FreeBoard.WeightSlider, FreeBoard.WeightLess, FreeBoard.WeightMore}}) {
            SCOPED_TRACE(stepped.slider);
            const std::string& path = stepped.slider;
            auto* slider = host.FindComponent<Slider>(path);
            ASSERT_NE(slider, nullptr);
            const UiRect band = slider->Object().GetComponent<LayoutRect>()->ScreenRectangle();
            EXPECT_GE(band.height, Finger);
            const UiRect thumb = slider->handleRect->ScreenRectangle();
            EXPECT_GE(thumb.width, Finger);
            EXPECT_GE(thumb.height, Finger);
            for (const std::string& button : {stepped.less, stepped.more}) {
                const UiRect rect =
                    host.Find(button)->GetComponent<LayoutRect>()->ScreenRectangle();
                EXPECT_GE(rect.width, Finger) << button;
                EXPECT_GE(rect.height, Finger) << button;
            }
            // Inside the window, the thumb within the band at either end.
            EXPECT_GE(band.x, 0.0f);
            EXPECT_LE(band.x + band.width, window.x);
            for (const float end : {slider->minValue(), slider->maxValue()}) {
                slider->SetValue(end);
                host.Step();
                const UiRect at = slider->handleRect->ScreenRectangle();
                EXPECT_GE(at.x, band.x - 0.5f);
                EXPECT_LE(at.x + at.width, band.x + band.width + 0.5f);
            }
            slider->SetValue(slider->minValue());
            const Vector2 press{band.x + band.width * 0.75f, band.y + 2};
            const std::optional<float> under = slider->ValueAt(press);
            ASSERT_TRUE(under.has_value());
            host.ClickAt(press);
            EXPECT_EQ(slider->value(), *under);
            EXPECT_GT(slider->value(), slider->minValue());
        }
    }
}

// Each case's title, one line or two, stands clear of its text at the classroom windows, its
// lines inside its box.
TEST(BoardWeightTest, EveryCasesTitleClearsItsText) {
    for (const Vector2 window :
         {Vector2{1280, 720}, Vector2{1024, 768}, Vector2{800, 1280}, Vector2{1920, 1080}}) {
        for (int number = 1; number <= 4; ++number) {
            SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" +
                         std::to_string(static_cast<int>(window.y)) + ", case " +
                         std::to_string(number));
            UiTestHost host;
            AppRun::Load(host, window);
            ASSERT_TRUE(host.Click(AppPages::EntryPage::ClassEntry));
            ASSERT_TRUE(host.Click(AppPages::ObjectivePage::Case(number)));
            const std::string panel = AppPages::CaseOn(ClassBoard.CasePanel, number);
            const auto* title = host.FindComponent<TextLabel>(AppPages::CaseTitleOf(panel));
            const auto* text = host.FindComponent<TextLabel>(AppPages::CaseTextOf(panel));
            ASSERT_NE(title, nullptr);
            ASSERT_NE(text, nullptr);
            const UiRect titleBox = title->Object().GetComponent<LayoutRect>()->Rect();
            const UiRect textBox = text->Object().GetComponent<LayoutRect>()->Rect();
            EXPECT_LE(title->MeasureAt(titleBox.width).height, titleBox.height + 0.5f);
            const UiRect titleOnScreen =
                title->Object().GetComponent<LayoutRect>()->ScreenRectangle();
            EXPECT_LE(titleOnScreen.y + titleOnScreen.height,
                      text->Object().GetComponent<LayoutRect>()->ScreenRectangle().y + 0.5f);
            EXPECT_GT(textBox.height, 0.0f);
        }
    }
}

// The start options that pass the screens before the one shown, for screenshots of other doses:
// the entry taken and the dose given, an overdose all the same, as from its warning.
TEST(BoardWeightTest, TheStartOptionsPassTheBoardWithTheirEntryAndDose) {
    struct Start {
        bool freeEntry;
        int doseMg;
    };
    for (const Start start : {Start{false, 500}, Start{true, 2000}, Start{false, 1000}}) {
        SCOPED_TRACE(std::to_string(start.doseMg) + " mg");
        UiTestHost host;
        AppRun::Open(host,
                     {.screen = "summary", .freeEntry = start.freeEntry, .doseMg = start.doseMg});
        const SimuManager* session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        EXPECT_TRUE(host.IsShown(AppPages::SummaryPage::Root));
        EXPECT_FALSE(host.IsShown(AppPages::OverdosePage::Root));
        EXPECT_EQ(session->entryType, start.freeEntry ? EntryType::Free : EntryType::Class);
        EXPECT_EQ(session->doseMg, start.doseMg);
        EXPECT_EQ(session->userMainBoardParams.drugType, DrugType::Patarémacol);
        EXPECT_EQ(session->userMainBoardParams.galenicForm, GalenicForm::Tablet);
    }
}

} // namespace
