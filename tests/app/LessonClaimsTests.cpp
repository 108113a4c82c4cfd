// Every text that speaks of a run's numbers says what the model shows at its minute. Beside each
// timed popup, end-of-run narration and summary sentence, content/fr keeps the claims the text
// makes, as "quantity op value[@minute]":
//
//   quantity  released, absorbed, degraded, eliminated: the run's gauges, % of the dose;
//             urinary, fecal: % of the dose eliminated by that route (two per particle)
//   op        = < > <= >=
//   value     a whole number, or another quantity at the same minute
//   minute    a whole minute or "end"; without it, the popup's own minute, or the end of the run
//             for a narration or a summary sentence
//
// The eight runs are played through the app scene in free entry: each popup is checked at the
// minute it was shown, its sentence on the summary and its narration at the run's end. A case's
// explanation of its verdict speaks of the runs of the case's drug; its claims are grouped by the
// form of the run ({"Tablet": [...]}) and checked on that run's scenario.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "LessonContent.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/GalenicScenario.hpp"
#include "substance/ScenarioCatalog.hpp"

#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::GalenicScenario;

const char* const Quantities[] = {"released",   "absorbed", "degraded",
                                  "eliminated", "urinary",  "fecal"};

struct Claim {
    std::string quantity;
    std::string op;
    std::string value; // a number or a quantity
    std::optional<int> minute;
    bool atEnd = false;
};

bool IsQuantity(std::string_view name) {
    for (const char* quantity : Quantities) {
        if (name == quantity) {
            return true;
        }
    }
    return false;
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<Claim> ParseClaim(const std::string& text) {
    Claim claim;
    std::string_view rest = text;
    if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
        const std::string_view minute = rest.substr(at + 1);
        if (minute == "end") {
            claim.atEnd = true;
        } else if (!(claim.minute = WholeNumber(minute))) {
            return std::nullopt;
        }
        rest = rest.substr(0, at);
    }
    const std::size_t op = rest.find_first_of("=<>");
    if (op == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t opLength = op + 1 < rest.size() && rest[op + 1] == '=' ? 2 : 1;
    claim.quantity = std::string(rest.substr(0, op));
    claim.op = std::string(rest.substr(op, opLength));
    claim.value = std::string(rest.substr(op + opLength));
    if (!IsQuantity(claim.quantity) || (claim.op == "=<" || claim.op == "=>" || claim.op == "==") ||
        (!IsQuantity(claim.value) && !WholeNumber(claim.value))) {
        return std::nullopt;
    }
    return claim;
}

float Quantity(const GalenicScenario& s, std::string_view name, int minute) {
    const auto t = static_cast<float>(minute);
    if (name == "released") {
        return s.TotalPercentageReleased(t, true);
    }
    if (name == "absorbed") {
        return s.TotalPercentageAbsorbed(t, true);
    }
    if (name == "degraded") {
        return s.TotalPercentageDegraded(t, true);
    }
    if (name == "eliminated") {
        return s.TotalPercentageEliminated(t, true);
    }
    const int particles = name == "urinary" ? s.TotalParticleEliminatedUrinary(minute)
                                            : s.TotalParticleEliminatedFecal(minute);
    return static_cast<float>(particles * 100 / GalenicScenario::ParticleCount);
}

// Checks every claim of a text at its minute (the text's own, or the claim's); names the text,
// the claim and the numbers when one fails.
void ExpectClaims(const GalenicScenario& scenario, const nlohmann::json& claims, int textMinute,
                  int endMinute, const std::string& text) {
    ASSERT_TRUE(claims.is_array() && !claims.empty()) << "no claims beside: " << text;
    for (const auto& entry : claims) {
        ASSERT_TRUE(entry.is_string()) << entry.dump() << " beside: " << text;
        const std::optional<Claim> claim = ParseClaim(entry.get<std::string>());
        ASSERT_TRUE(claim) << "a claim that does not read: " << entry << " beside: " << text;
        const int minute = claim->atEnd ? endMinute : claim->minute.value_or(textMinute);
        const float left = Quantity(scenario, claim->quantity, minute);
        const float right = IsQuantity(claim->value)
                                ? Quantity(scenario, claim->value, minute)
                                : static_cast<float>(*WholeNumber(claim->value));
        const bool holds = claim->op == "="    ? left == right
                           : claim->op == "<"  ? left < right
                           : claim->op == ">"  ? left > right
                           : claim->op == "<=" ? left <= right
                                               : left >= right;
        EXPECT_TRUE(holds) << entry.get<std::string>() << " at minute " << minute << ": "
                           << claim->quantity << " is " << left << ", " << claim->value << " is "
                           << right << "\n  in: " << text;
    }
}

struct LessonRun {
    DrugType drug;
    GalenicForm form;
    const char* drugButton;
    const char* formButton;
    const char* narration; // end.DRUG.FORM
    const char* summaryKey;
};

void PrintTo(const LessonRun& run, std::ostream* out) {
    *out << run.narration;
}

class LessonClaimsTest : public ::testing::TestWithParam<LessonRun> {};

TEST_P(LessonClaimsTest, EveryTextOfTheRunSaysWhatTheModelShowsAtItsMinute) {
    const LessonRun& run = GetParam();
    const nlohmann::json app = lesson::ReadContent("app.json");
    const nlohmann::json popups = lesson::ReadContent("lesson_popups.json");
    const nlohmann::json narration = lesson::ReadContent("narration.json");
    ASSERT_FALSE(app.is_discarded() || popups.is_discarded() || narration.is_discarded());

    UiTestHost host;
    AppRun::Load(host);
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    const auto click = [&host](const std::string& path) { ASSERT_TRUE(host.Click(path)) << path; };
    ASSERT_NO_FATAL_FAILURE(AppRun::Choose(
        host, {.entry = EntryType::Free, .drug = run.drugButton, .form = run.formButton}));

    // The summary's sentence on the form is the one the content tags.
    const nlohmann::json& summary = app["texts"][run.summaryKey];
    ASSERT_TRUE(summary.is_object()) << run.summaryKey << " has no claims";
    const std::string summaryText = summary["text"].get<std::string>();
    bool summaryShown = false;
    for (const GalenicForm form : Quillon::Substance::GalenicForms) {
        if (host.IsShown(SummaryPage::FormPanel(form))) {
            summaryShown = host.LabelText(SummaryPage::FormText(form)) == summaryText;
        }
    }
    EXPECT_TRUE(summaryShown) << summaryText;

    click(SummaryPage::StartButton);
    click(SimulationPage::Speed4);
    // Short frames, so that no popup's minute is passed over by the next one's.
    std::vector<std::pair<std::string, float>> shown;
    for (int frame = 0; frame < 4000 && !host.IsShown(EvaluationPage::Root); ++frame) {
        if (host.IsShown(ExplanationPage::Root)) {
            shown.emplace_back(host.LabelText(ExplanationPage::Description).value_or(""),
                               session->curDuration);
            SettlePopups(host);
            click(ExplanationPage::CloseButton);
            SettlePopups(host);
        }
        host.Step(0.05f, 1);
    }
    ASSERT_TRUE(host.IsShown(EvaluationPage::Root)) << "the run never ended";
    ASSERT_NE(session->currentScenario, nullptr);
    const GalenicScenario& scenario = *session->currentScenario;
    ASSERT_EQ(scenario.drugType(), run.drug);
    ASSERT_EQ(scenario.galenicForm(), run.form);
    const int end = static_cast<int>(session->maxDuration);

    const nlohmann::json* sequence = nullptr;
    for (const auto& entry : popups["sequences"]) {
        if (entry["drug"] == Quillon::Substance::EnumName(run.drug) &&
            entry["form"] == Quillon::Substance::EnumName(run.form)) {
            sequence = &entry["popups"];
        }
    }
    ASSERT_NE(sequence, nullptr);
    ASSERT_EQ(shown.size(), sequence->size()) << "a timed popup was not shown";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& popup = (*sequence)[i];
        const std::string text = popup["description"].get<std::string>();
        const int minute = popup["timeCode"].get<int>();
        EXPECT_EQ(shown[i].first, text);
        // Shown at its minute, give or take a frame's worth of simulated time.
        EXPECT_GE(shown[i].second, static_cast<float>(minute)) << text;
        EXPECT_LE(shown[i].second, static_cast<float>(minute + 5)) << text;
        ExpectClaims(scenario, popup.value("claims", nlohmann::json()), minute, end, text);
    }
    ExpectClaims(scenario, summary.value("claims", nlohmann::json()), end, end, summaryText);

    bool narrated = false;
    for (const auto& clip : narration["clips"]) {
        if (clip["id"] == run.narration) {
            ExpectClaims(scenario, clip.value("claims", nlohmann::json()), end, end,
                         clip["text"].get<std::string>());
            narrated = true;
        }
    }
    EXPECT_TRUE(narrated) << run.narration;
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(
    EightRuns, LessonClaimsTest,
    ::testing::Values(
        LessonRun{DrugType::Patarémacol, GalenicForm::Tablet, "Pataremacol", "Tablet",
                  "end.pataremacol.tablet", "summary.formTablet"},
        LessonRun{DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet, "Pataremacol",
                  "TabletGr", "end.pataremacol.tablet_gr", "summary.formTabletGr"},
        LessonRun{DrugType::Patarémacol, GalenicForm::Suppository, "Pataremacol", "Suppository",
                  "end.pataremacol.suppository", "summary.formSuppository"},
        LessonRun{DrugType::Patarémacol, GalenicForm::Intravenous_Injection, "Pataremacol",
                  "Injection", "end.pataremacol.injection", "summary.formInjection"},
        LessonRun{DrugType::Phormine, GalenicForm::Tablet, "Phormine", "Tablet",
                  "end.phormine.tablet", "summary.formTablet"},
        LessonRun{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, "Phormine", "TabletGr",
                  "end.phormine.tablet_gr", "summary.formTabletGr"},
        LessonRun{DrugType::Phormine, GalenicForm::Suppository, "Phormine", "Suppository",
                  "end.phormine.suppository", "summary.formSuppository"},
        LessonRun{DrugType::Phormine, GalenicForm::Intravenous_Injection, "Phormine", "Injection",
                  "end.phormine.injection", "summary.formInjection"}));

TEST(LessonClaimsTest, EveryCaseExplanationSaysWhatTheRunsOfItsDrugShow) {
    const nlohmann::json cases = lesson::ReadContent("cases.json");
    ASSERT_TRUE(cases.is_array());
    int checked = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DrugType drug = ObjectiveSelection::Objectives().at(i).drugType;
        for (const auto& [key, explanation] : cases[i]["explanations"].items()) {
            if (!explanation.is_object()) {
                continue;
            }
            const std::string where = "case " + std::to_string(i + 1) + "/" + key;
            const std::string text = explanation["text"].get<std::string>();
            const nlohmann::json& byForm = explanation["claims"];
            ASSERT_TRUE(byForm.is_object() && !byForm.empty())
                << where << ": claims grouped by form, as {\"Tablet\": [...]}";
            for (const auto& [formName, claims] : byForm.items()) {
                const GalenicForm* form = nullptr;
                for (const GalenicForm& f : Quillon::Substance::GalenicForms) {
                    if (Quillon::Substance::EnumName(f) == formName) {
                        form = &f;
                    }
                }
                ASSERT_NE(form, nullptr) << where << ": '" << formName << "' is no form";
                for (const auto& claim : claims) {
                    // The particles' routes need a whole run played: the popups and narrations
                    // speak of them.
                    const std::string written = claim.is_string() ? claim.get<std::string>() : "";
                    EXPECT_FALSE(written.starts_with("urinary") || written.starts_with("fecal"))
                        << where << ": " << written;
                }
                const auto scenario = Quillon::Substance::MakeScenario(*form, drug);
                const auto run = Quillon::Substance::RunParametersFor(*form, drug);
                ASSERT_TRUE(scenario && run) << where;
                const int end = static_cast<int>(run->maxDuration);
                SCOPED_TRACE(where + " on the run " + formName);
                ExpectClaims(*scenario, claims, end, end, text);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// A claim that does not read is no claim at all: the table refuses it rather than skip it.
TEST(LessonClaimsGrammarTest, OnlyWellFormedClaimsRead) {
    for (const char* good : {"degraded>0", "absorbed=100@1", "fecal>urinary", "absorbed<34@end",
                             "eliminated>=50@240", "released<=2"}) {
        EXPECT_TRUE(ParseClaim(good)) << good;
    }
    for (const char* bad : {"degraded", "dégradé>0", "degraded>", "degraded>x", "degraded=>1",
                            "degraded>0@", "degraded>0@soon", "degraded>-1", ">0"}) {
        EXPECT_FALSE(ParseClaim(bad)) << bad;
    }
}

} // namespace
