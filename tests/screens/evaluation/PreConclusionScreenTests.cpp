/*
 * Checks the screen that judges the learner's administration against the session's objective and
 * shows a message, a success or failure icon, a recall of the choice and, where the case has one,
 * an explanation. The fixture puts the screen, its session and its labels in a scene; ShowWith
 * stores an objective and a choice, then shows the screen, which judges at that moment. The
 * outcome stays in the screen between showings, so several tests first reach a success to prove
 * that a later failure, or a verdict left alone, is real.
 */
#include "screens/evaluation/PreConclusionScreen.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/Ui.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/entry/GalenicFormIconUtils.hpp"
#include "screens/evaluation/ObjectiveEvaluation.hpp"
#include "simulation/SimuManager.hpp"

#include "BuiltInCases.hpp"
#include "FrenchTexts.hpp"

#include <gtest/gtest.h>

namespace {

using namespace Quillon::Substance;
namespace M = ObjectiveMessages;

// A new texture on each call: the sprites are told apart by which object they are, not by their
// single pixel.
std::shared_ptr<platform::Texture2D> Picture() {
    return std::make_shared<platform::Texture2D>(1, 1);
}

// The objective's third number is the place of its clinical case, from 0, with -1 for none chosen.
// The learner's choices carry 0 there whatever the case, and the verdicts expected below do not
// depend on it.
class PreConclusionScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
            icons = &scene.CreateObject("Icons").AddComponent<GalenicFormIconUtils>();
            // Two forms have icons, the two that the recall test shows.
            icons->SetIcon(GalenicForm::Suppository, suppositoryIcon);
            icons->SetIcon(GalenicForm::Intravenous_Injection, injectionIcon);
            using F = platform::UiFactory;
            platform::SceneObject& canvas = F::CreateCanvas(scene, "Canvas");
            screen = &F::CreateElement(scene, "Evaluation", canvas, F::Fill());
            // Closed before the component is added, so its elements are in place before the first
            // showing.
            screen->SetActive(false);
            title = &F::CreateLabel(scene, "Title", *screen, F::At({0.5f, 0.1f}, {800, 60}), "");
            result = &F::CreateLabel(scene, "Result", *screen, F::At({0.5f, 0.5f}, {800, 300}), "");
            formIcon = &F::CreateImage(scene, "Form", *screen, F::At({0.1f, 0.1f}, {80, 80}),
                                       platform::Color::White());
            stateIcon = &F::CreateImage(scene, "State", *screen, F::At({0.9f, 0.1f}, {80, 80}),
                                        platform::Color::White());
            evaluation = &screen->AddComponent<PreConclusionScreen>();
            // The elements are given by position. The two empty ones are the explanation's panel
            // and text, which the last test supplies; the screen must manage without them.
            evaluation->SetElements({FrenchTexts(),
                                     title,
                                     formIcon,
                                     result,
                                     stateIcon,
                                     success,
                                     failure,
                                     {},
                                     {},
                                     BuiltInCases().cases});
        });
        host.Step();
        // Tests check the exact number of errors, so messages from the setup must not remain.
        host.ClearLog();
    }

    // Closes the screen before changing the session, so that showing it again brings a new
    // judgement even when it was already open.
    void ShowWith(const Objective& objective, const Objective& choice) {
        screen->SetActive(false);
        host.Step();
        session->SetSessionObjective(objective);
        session->userMainBoardParams = choice;
        // The session holds the dose twice, in the choice and on its own; both are set so that
        // they agree.
        session->doseMg = choice.dosePA;
        screen->SetActive(true);
        host.Step();
    }

    platform::UiTestHost host;
    std::shared_ptr<platform::Texture2D> success = Picture();
    std::shared_ptr<platform::Texture2D> failure = Picture();
    std::shared_ptr<platform::Texture2D> suppositoryIcon = Picture();
    std::shared_ptr<platform::Texture2D> injectionIcon = Picture();
    SimuManager* session = nullptr;
    GalenicFormIconUtils* icons = nullptr;
    platform::SceneObject* screen = nullptr;
    platform::TextLabel* title = nullptr;
    platform::TextLabel* result = nullptr;
    platform::Image* formIcon = nullptr;
    platform::Image* stateIcon = nullptr;
    PreConclusionScreen* evaluation = nullptr;
};

TEST_F(PreConclusionScreenTest, TheCasesThatMatterShowTheirMessageAndIcon) {
    const Objective o1(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50);
    const Objective o2(DrugType::Patarémacol, GalenicForm::Tablet, 1, 1000);
    const Objective o3(DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 2, 50);
    const Objective o4(DrugType::Patarémacol, GalenicForm::Suppository, 3, 700);
    // The rows cover the outcomes one by one. Against the 50 mg of o1, 40 is too little and 60 too
    // much. The o2 row has the wrong drug and also another dose, 50 for 1000, and must name the
    // drug, so the drug is judged before the dose. The last three have the right drug and dose but
    // the wrong form, and the message depends on the form wanted as well as the one given.
    const struct {
        Objective objective;
        Objective choice;
        std::string_view message;
    } cases[] = {
        {o1, {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50}, M::Success},
        {o1, {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 40}, M::UnderDose},
        {o1, {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 60}, M::OverDose},
        {o2, {DrugType::Phormine, GalenicForm::Tablet, 0, 50}, M::WrongDrug},
        {o3, {DrugType::Phormine, GalenicForm::Tablet, 0, 50}, M::Gastric},
        {o3, {DrugType::Phormine, GalenicForm::Suppository, 0, 50}, M::Diarrhoea},
        {o4, {DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet, 0, 700}, M::Vomiting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ShowWith(c.objective, c.choice);
        EXPECT_EQ(result->Text(), FrenchTexts().Text(c.message));
        const bool succeeded = c.message == M::Success;
        EXPECT_EQ(evaluation->ExperienceIsSuccess(), succeeded);
        EXPECT_EQ(stateIcon->sprite, succeeded ? success : failure);
    }
    // Covers the whole loop: none of these pairs may fall into the reported, unforeseen case.
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(PreConclusionScreenTest, TitleAndIconRecallTheLearnersAdministration) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Suppository, 3, 700},
             {DrugType::Patarémacol, GalenicForm::Suppository, 0, 700});
    EXPECT_EQ(title->Text(), "Patarémacol 700 mg (suppositoire)");
    EXPECT_EQ(formIcon->sprite, suppositoryIcon);
    // A second choice on the same screen must replace both the title and the icon of the first.
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50},
             {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    EXPECT_EQ(title->Text(), "Phormine 50 mg (injection intraveineuse)");
    EXPECT_EQ(formIcon->sprite, injectionIcon);
}

TEST_F(PreConclusionScreenTest, WithoutAResultTextTheStoredOutcomeStands) {
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50},
             {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    // The precondition of the test: a success has to be stored before the result label is taken
    // away.
    ASSERT_TRUE(evaluation->ExperienceIsSuccess());
    // The null in fourth place is the result label; the rest is as in the fixture.
    evaluation->SetElements({FrenchTexts(),
                             title,
                             formIcon,
                             nullptr,
                             stateIcon,
                             success,
                             failure,
                             {},
                             {},
                             BuiltInCases().cases});
    // Wrong in drug, form and dose, so a fresh judgement would fail. Without a label none is made
    // and the earlier success stands, while the title still follows the new choice.
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50},
             {DrugType::Patarémacol, GalenicForm::Tablet, 0, 100});
    EXPECT_TRUE(evaluation->ExperienceIsSuccess());
    EXPECT_EQ(stateIcon->sprite, success);
    EXPECT_EQ(title->Text(), "Patarémacol 100 mg (comprimé)");
}

TEST_F(PreConclusionScreenTest, AnUnforeseenWrongFormIsReportedAndCountsAsFailure) {
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50},
             {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    // Starting from a success shows that the failure below is a new outcome and not the initial
    // value.
    ASSERT_TRUE(evaluation->ExperienceIsSuccess());
    host.ClearLog();
    // The steps of ShowWith are done by hand so that the log can be cleared between setting the
    // objective and showing the screen.
    screen->SetActive(false);
    host.Step();
    session->userMainBoardParams = {DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 0,
                                    500};
    session->doseMg = 500;
    // A session whose objective was never chosen keeps the default one.
    session->SetSessionObjective(Objective());
    // From here on the single error expected must come from the showing itself.
    host.ClearLog();
    screen->SetActive(true);
    host.Step();
    EXPECT_FALSE(evaluation->ExperienceIsSuccess());
    EXPECT_EQ(result->Text(), "");
    EXPECT_EQ(stateIcon->sprite, failure);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    // The default objective reads as place 0 with form Tablet. No message exists for a tablet
    // answered with an injection, so the text stays empty and the error names both forms.
    EXPECT_EQ(host.ErrorLog()[0], "PreConclusionScreen: no message for objective 0 (Tablet) "
                                  "answered with form Intravenous_Injection");
}

// An objective naming a place past the screen's cases has no words to be judged with.
TEST_F(PreConclusionScreenTest, AnObjectivePastTheCasesIsReportedAndCountsAsFailure) {
    // The choice equals the objective in drug, form and dose, and still fails: without a case at
    // place 4 there is nothing to draw a verdict from.
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 4, 50},
             {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    EXPECT_FALSE(evaluation->ExperienceIsSuccess());
    EXPECT_EQ(result->Text(), "");
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "PreConclusionScreen: no message for objective 4 "
                                  "(Intravenous_Injection) answered with form "
                                  "Intravenous_Injection");
}

// Before a case is chosen (the entry screen clears it) there is nothing to judge against.
TEST_F(PreConclusionScreenTest, WithNoCaseChosenNoVerdictIsGiven) {
    // The place -1 is reported with a message of its own, apart from a place past the end, and the
    // icon is still set to failure.
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, -1, 0},
             {DrugType::Patarémacol, GalenicForm::Tablet, 0, 100});
    EXPECT_FALSE(evaluation->ExperienceIsSuccess());
    EXPECT_EQ(result->Text(), "");
    EXPECT_EQ(stateIcon->sprite, failure);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "PreConclusionScreen: no clinical case was chosen; no verdict");
}

// Every verdict is followed by the case's explanation of why, a success too; a verdict the case
// does not explain shows none.
TEST_F(PreConclusionScreenTest, EveryVerdictShowsTheCasesExplanationOfWhy) {
    // Built after the scene has loaded and placed under the screen; the text is a child of the
    // panel, so hiding the panel hides it too.
    auto& panel = platform::UiFactory::CreateElement(host.GetScene(), "Why", *screen,
                                                     platform::UiFactory::Fill());
    auto& why = platform::UiFactory::CreateLabel(host.GetScene(), "WhyText", panel,
                                                 platform::UiFactory::Fill(), "");
    PreConclusionScreen::Elements e{FrenchTexts(), title,   formIcon, result, stateIcon,
                                    success,       failure, &panel,   &why,   BuiltInCases().cases};
    // Explanations are keyed by outcome, or by the name of the form given when the form is what
    // was wrong. There is deliberately no entry for Suppository, which makes the row without an
    // explanation. Index 2 must match the place in the objective below.
    e.cases.at(2).explanations = {
        {"success", "S"}, {"drug", "D"}, {"under", "U"}, {"over", "O"}, {"Tablet", "T"}};
    evaluation->SetElements(e);
    const Objective third{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 2, 50};
    // The row without an explanation stands between two that have one: the panel must close and
    // lose the "T" of the row before, then open again for the "S". The correct answer must stay
    // last, as the check after the loop reads the outcome it leaves.
    const struct {
        Objective choice;
        const char* explanation; // none: the panel is hidden
    } cases[] = {
        {{DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet, 0, 50}, "D"},
        {{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 0, 40}, "U"},
        {{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 0, 60}, "O"},
        {{DrugType::Phormine, GalenicForm::Tablet, 0, 50}, "T"},
        {{DrugType::Phormine, GalenicForm::Suppository, 0, 50}, nullptr},
        {{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 0, 50}, "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.choice.drugType) + " " + EnumName(c.choice.galenicForm) + " " +
                     std::to_string(c.choice.dosePA));
        ShowWith(third, c.choice);
        EXPECT_EQ(panel.ActiveSelf(), c.explanation != nullptr);
        // A hidden panel must have empty text as well, so that no earlier explanation is left in
        // it.
        EXPECT_EQ(why.Text(), c.explanation != nullptr ? c.explanation : "");
    }
    EXPECT_TRUE(evaluation->ExperienceIsSuccess()) << "the last choice is the answer";
}

} // namespace
