// A teacher's and a school's case files as the app reads them at start: a user folder with two
// files (one hiding a built-in case), a machine-wide one with a case and a faulty file. The
// case screen pages its six cases, names the faulty file, and a teacher's case is played through
// to its verdict.
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/evaluation/ObjectiveEvaluation.hpp"
#include "simulation/SimuManager.hpp"

#include "AppRun.hpp"
#include "BuiltInCases.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using namespace AppPages;

// The configuration folders, made and named in the environment before the app first reads its
// content (once a process), and removed at exit.
class ConfigFolders {
public:
    ConfigFolders() {
        std::string pattern = (fs::temp_directory_path() / "pharmaco-cases-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root = pattern;
        const fs::path user = root / "user" / "pharmaco" / "cases";
        const fs::path school = root / "school" / "pharmaco" / "cases";
        fs::create_directories(user);
        fs::create_directories(school);
        const std::string example = ContentText("case-example.json");
        std::ofstream(user / "10-fievre.json") << example;
        std::ofstream(user / "20-agee.json")
            << "[\n"
            << Renamed(example, "agee", "Cas 6 : une dame âgée") << ",\n"
            << "  {\"hide\": \"traitement-maison\"}\n]\n";
        std::ofstream(school / "30-ecole.json") << Renamed(example, "ecole", "Cas 7 : à l’école");
        faulty = (school / "40-faute.json").string();
        std::string unknownDrug = Renamed(example, "faute", "Cas 8 : un médicament inconnu");
        unknownDrug.replace(unknownDrug.find("\"Patarémacol\""), 14, "\"Aspirine\"");
        std::ofstream(faulty) << unknownDrug;
        ::setenv("XDG_CONFIG_HOME", (root / "user").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "school").c_str(), 1);
    }
    ~ConfigFolders() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static std::string Renamed(std::string text, const std::string& id, const std::string& title) {
        text.replace(text.find("enfant-fievre"), 13, id);
        const std::string old = "Cas 5 : une fillette fiévreuse";
        text.replace(text.find(old), old.size(), title);
        return text;
    }

    fs::path root;
    std::string faulty;
};

const ConfigFolders Folders;

class TeacherCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        Click(EntryPage::ClassEntry);
        ASSERT_TRUE(host.IsShown(ObjectivePage::Root));
    }

    void Click(const std::string& path) { ASSERT_TRUE(host.Click(path)) << path; }

    std::string CardTitle(int number) const {
        return host.LabelText(ObjectivePage::CaseTitle(number)).value_or("<none>");
    }

    // The cards shown, by number.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int number = 1; number <= 8; ++number) {
            if (host.IsShown(ObjectivePage::Case(number))) {
                shown.push_back(number);
            }
        }
        return shown;
    }

    void RunToVerdict(const char* form, float dose) {
        Click(ClassBoard.Drug(Quillon::Substance::DrugType::Patarémacol));
        Click(ClassBoard.Choice(form));
        host.FindComponent<Slider>(ClassBoard.DoseSlider)->SetValue(dose);
        host.Step();
        Click(ClassBoard.StartButton);
        Click(SummaryPage::StartButton);
        Click(SimulationPage::Speed4);
        for (int frame = 0; frame < 2000 && !host.IsShown(EvaluationPage::Root); ++frame) {
            if (host.IsShown(ExplanationPage::Root)) {
                SettlePopups(host);
                Click(ExplanationPage::CloseButton);
                SettlePopups(host);
            }
            host.Step(0.25f, 1);
        }
        ASSERT_TRUE(host.IsShown(EvaluationPage::Root));
    }

    UiTestHost host;
    SimuManager* session = nullptr;
};

// The built-in cases but the hidden one, then the user's files, then the school's, in the order
// of their names; the faulty file adds none.
TEST_F(TeacherCasesTest, TheCaseScreenPagesItsSixCasesFourAtATime) {
    const std::vector<std::string> titles{
        "Cas 1 : aux urgences",           "Cas 2 : à la maison",   "Cas 4 : un enfant qui vomit",
        "Cas 5 : une fillette fiévreuse", "Cas 6 : une dame âgée", "Cas 7 : à l’école"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(CardTitle(static_cast<int>(i + 1)), titles[i]);
    }
    EXPECT_EQ(host.Find(ObjectivePage::Case(7)), nullptr);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(host.LabelText(ObjectivePage::CasePage), "Page 1 sur 2");
    EXPECT_FALSE(host.FindComponent<Button>(ObjectivePage::PreviousCases)->interactable());
    Click(ObjectivePage::NextCases);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6}));
    // The keyboard goes on from the new page's first card.
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(),
              host.Find(ObjectivePage::Case(5)));
    EXPECT_EQ(host.LabelText(ObjectivePage::CasePage), "Page 2 sur 2");
    EXPECT_FALSE(host.FindComponent<Button>(ObjectivePage::NextCases)->interactable());
    Click(ObjectivePage::PreviousCases);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TeacherCasesTest, TheFaultyFileIsNamedOnTheCaseScreen) {
    ASSERT_TRUE(host.IsShown(ObjectivePage::CaseFileNotice));
    EXPECT_EQ(host.LabelText(ObjectivePage::CaseFileNotice),
              "Fichier de cas ignoré : " + Folders.faulty +
                  ", ligne 6, champ “drug” : médicament inconnu “Aspirine” "
                  "(Patarémacol ou Phormine).");
    ASSERT_EQ(FrenchAppContent().caseFaults.size(), 1u);
    EXPECT_EQ(FrenchAppContent().caseFaults[0].file, Folders.faulty);
}

// The teacher's case: its answer succeeds with the standard verdict and its own explanation, a
// wrong form gets the case's own words, and the run's patient weighs what the case says.
TEST_F(TeacherCasesTest, ATeachersCaseIsPlayedThroughToItsVerdict) {
    const CaseList example =
        ReadCases(BuiltInCaseFile(), {{"example", ContentText("case-example.json")}},
                  FrenchStandardVerdicts());
    ASSERT_EQ(example.cases.size(), 5u);
    const Quillon::Substance::ObjectiveCase& expected = example.cases[4];
    Click(ObjectivePage::Case(4));
    EXPECT_EQ(session->curObjective().index, 3);
    EXPECT_EQ(session->curObjective().dosePA, 300);
    EXPECT_EQ(PatientWeightKg(*session), 20.0f);
    ASSERT_NO_FATAL_FAILURE(RunToVerdict("Tablet", 3));
    EXPECT_EQ(host.LabelText(EvaluationPage::Result),
              FrenchAppContent().Text(ObjectiveMessages::Success));
    EXPECT_EQ(host.LabelText(EvaluationPage::ExplanationText), expected.explanations.at("success"));
}

TEST_F(TeacherCasesTest, AWrongFormGetsTheTeachersOwnWords) {
    Click(ObjectivePage::NextCases);
    // The school's case on the second page, the same case under another id.
    Click(ObjectivePage::Case(6));
    EXPECT_EQ(session->curObjective().index, 5);
    ASSERT_NO_FATAL_FAILURE(RunToVerdict("Suppository", 3));
    EXPECT_EQ(host.LabelText(EvaluationPage::Result),
              "L’objectif n’est pas atteint : cette fillette avale sans difficulté, un "
              "suppositoire ne s’impose pas.");
}

} // namespace
