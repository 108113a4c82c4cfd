// The app scene driven headless through a free run of each drug and form, with its timed
// popups, at several frame rates: the lesson a learner sees must not depend on how many
// simulated minutes each frame passes.
#include "AppPages.hpp"
#include "AppRun.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/popups/LessonPopupContent.hpp"
#include "simulation/SimuManager.hpp"

#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;

// The speed button a learner presses (or, without one, the speed set as `--speed` sets it)
// and the real seconds of each frame.
struct FrameStep {
    const char* name;
    int speedButton; // x1, x2 or x4; 0 for none
    float seconds;
    float speed = 0;
};

// What a learner saw of a run: the timed texts in the order they opened, and the graph.
struct Lesson {
    std::vector<std::string> popups;
    std::vector<PolylinePoints> curves;
    float lastMinute = 0;
    float maxDuration = 0;
    // The evaluation stood over a timed text.
    bool evaluationOverText = false;
};

class LessonAtAnyFrameRateTest : public ::testing::Test {
protected:
    void Click(const std::string& path) { ASSERT_TRUE(host->Click(path)) << path; }

    // A free run of the choice from the entry screen to the evaluation, closing each timed
    // popup as it opens.
    Lesson Run(DrugType drug, GalenicForm form, const FrameStep& step) {
        Lesson lesson;
        // A host of its own, the last one gone first: the session outlives a scene load, and
        // with it the last run's clock.
        host.reset();
        host = std::make_unique<UiTestHost>();
        AppRun::Load(*host);
        AppRun::StartRun(*host, {.entry = EntryType::Free,
                                 .drug = AppRun::DrugButton(drug),
                                 .form = AppRun::FormButton(form)});
        SimuManager* session = SimuManager::Instance().Get();
        if (step.speedButton != 0) {
            Click(SimulationPage::Speed(step.speedButton));
        } else {
            session->SetSpeed(step.speed);
        }
        for (int frame = 0; frame < 20000 && !host->IsShown(EvaluationPage::Root); ++frame) {
            host->Step(step.seconds, 1);
            if (host->IsShown(ExplanationPage::Root)) {
                lesson.evaluationOverText =
                    lesson.evaluationOverText || host->IsShown(EvaluationPage::Root);
                lesson.popups.push_back(
                    host->LabelText(ExplanationPage::Description).value_or("(none)"));
                SettlePopups(*host);
                lesson.evaluationOverText =
                    lesson.evaluationOverText || host->IsShown(EvaluationPage::Root);
                Click(ExplanationPage::CloseButton);
                SettlePopups(*host);
            }
        }
        EXPECT_TRUE(host->IsShown(EvaluationPage::Root)) << "the run never ended";
        for (const char* curve : {"Liberated", "Absorbed", "Degraded", "Eliminated"}) {
            const auto* line = host->FindComponent<PolylineShape>(SimulationPage::Curve(curve));
            EXPECT_NE(line, nullptr) << curve;
            lesson.curves.push_back(line != nullptr ? line->Points() : PolylinePoints{});
        }
        lesson.lastMinute = session->curDuration;
        lesson.maxDuration = session->maxDuration;
        return lesson;
    }

    std::unique_ptr<UiTestHost> host;
};

bool SameCurve(const PolylinePoints& a, const PolylinePoints& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].point != b[i].point || a[i].color != b[i].color ||
            a[i].thickness != b[i].thickness) {
            return false;
        }
    }
    return true;
}

// Every run shows each of its timed texts once, in order, and draws the same graph whether a
// frame passes one simulated minute, two (5 frames a second at x1), four or ten (0.25 s frames
// at x4).
TEST_F(LessonAtAnyFrameRateTest, TimedTextsAndCurvesAreThoseOfOneMinuteAFrame) {
    const FrameStep oneMinute{"1 minute a frame", 1, 0.1f};
    const FrameStep steps[] = {
        {"5 frames a second at x1", 1, 0.2f},
        {"4 minutes a frame", 4, 0.1f},
        {"0.25 s frames at x4", 4, 0.25f},
    };
    const char* curveNames[] = {"released", "absorbed", "degraded", "eliminated"};
    for (const DrugType drug : {DrugType::Patarémacol, DrugType::Phormine}) {
        for (const GalenicForm form :
             {GalenicForm::Tablet, GalenicForm::Gastro_Resistant_Tablet, GalenicForm::Suppository,
              GalenicForm::Intravenous_Injection}) {
            SCOPED_TRACE(EnumName(form) + " " + EnumName(drug));
            std::vector<std::string> content;
            for (const TimedData& entry : FrenchLessonPopups().Sequence(drug, form)) {
                content.push_back(entry.description.value_or(""));
            }
            ASSERT_GE(content.size(), 2u);
            const Lesson expected = Run(drug, form, oneMinute);
            EXPECT_EQ(expected.popups, content);
            EXPECT_EQ(expected.lastMinute, expected.maxDuration);
            for (const FrameStep& step : steps) {
                SCOPED_TRACE(step.name);
                const Lesson got = Run(drug, form, step);
                EXPECT_EQ(got.popups, expected.popups);
                EXPECT_EQ(got.lastMinute, expected.lastMinute);
                for (std::size_t c = 0; c < got.curves.size(); ++c) {
                    EXPECT_TRUE(SameCurve(got.curves[c], expected.curves[c]))
                        << curveNames[c] << ": " << got.curves[c].size() << " points, "
                        << expected.curves[c].size() << " at one minute a frame";
                }
            }
        }
    }
}

// However fast the run goes, even a whole day in one frame, every timed text is shown, in order,
// before the evaluation opens: the run's end waits for the texts that came due on the way.
TEST_F(LessonAtAnyFrameRateTest, TheEndWaitsForEveryTimedTextAtAnySpeed) {
    const FrameStep steps[] = {{"x2000 in 0.1 s frames", 0, 0.1f, 2000.0f},
                               {"a day in one frame", 0, 0.1f, 24 * 60 * 60 * 10.0f}};
    const struct {
        DrugType drug;
        GalenicForm form;
    } runs[] = {{DrugType::Phormine, GalenicForm::Suppository},
                {DrugType::Phormine, GalenicForm::Intravenous_Injection},
                {DrugType::Patarémacol, GalenicForm::Tablet},
                {DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet}};
    for (const auto& run : runs) {
        SCOPED_TRACE(EnumName(run.form) + " " + EnumName(run.drug));
        std::vector<std::string> content;
        for (const TimedData& entry : FrenchLessonPopups().Sequence(run.drug, run.form)) {
            content.push_back(entry.description.value_or(""));
        }
        for (const FrameStep& step : steps) {
            SCOPED_TRACE(step.name);
            const Lesson got = Run(run.drug, run.form, step);
            EXPECT_EQ(got.popups, content);
            EXPECT_FALSE(got.evaluationOverText) << "the evaluation opened over a timed text";
            EXPECT_EQ(got.lastMinute, got.maxDuration);
        }
    }
}

} // namespace
