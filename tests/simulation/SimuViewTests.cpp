/*
 * Runs the simulation screen in a test host and checks what one frame does: advance the clock,
 * refresh each simulated minute passed, update texts and sliders, extend four curves and show the
 * evaluation once the run has ended. The fixture builds the screen hidden; `Show` writes the
 * learner's choice into the shared `SimuManager` and activates the screen, which makes the view
 * start a run. `UseFixed` may then replace the scenario, and `Advance` steps the clock. The order
 * matters, because each `Show` creates a new scenario and restarts the timer. Later tests compare
 * whole runs at different frame rates and cover screens with elements or the session missing.
 */
#include "simulation/SimuView.hpp"

#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/ScenarioCatalog.hpp"
#include "substance/TabletScenarios.hpp"

#include "FrenchTexts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace Quillon::Substance;

// Answers fixed percentages, one value for the rounded asks and one for the unrounded ones.
class FixedScenario final : public GalenicScenario {
public:
    // Percentages in the order released, absorbed, degraded, eliminated. Brace lists throughout
    // the tests depend on this order, which differs from that of `Texts`.
    struct Values {
        float released = 0;
        float absorbed = 0;
        float degraded = 0;
        float eliminated = 0;
    };
    Values rounded;
    Values exact;
    // Mutable because the percentage methods are const yet have to record the minute they were
    // asked for.
    mutable std::vector<float> askedTimes;

    FixedScenario()
        : GalenicScenario(GalenicForm::Tablet, DrugType::Patarémacol, OrganType::Stomach, 0, 0, 0) {
    }
    // Sets both answers to the same values; a test that needs to tell them apart changes `exact`
    // afterwards.
    explicit FixedScenario(Values both) : FixedScenario() { rounded = exact = both; }

    int TotalParticleEliminatedUrinary(int) const override { return 0; }
    int TotalParticleEliminatedFecal(int) const override { return 0; }
    float TotalPercentageReleased(float time, bool r) const override {
        return Ask(time, r).released;
    }
    float TotalPercentageDegraded(float time, bool r) const override {
        return Ask(time, r).degraded;
    }
    float TotalPercentageAbsorbed(float time, bool r) const override {
        return Ask(time, r).absorbed;
    }
    float TotalPercentageEliminated(float time, bool r) const override {
        return Ask(time, r).eliminated;
    }
    // Does nothing: the tests that use this scenario need its percentages, not its particles.
    void PrecomputeParticleLifeIteration(int, ParticleList&, ParticleList&, ParticleList&,
                                         ParticleList&, ParticleList&, ParticleList&, ParticleList&,
                                         ParticleList&, ParticleList&, int, int, int, int, int,
                                         const InfoLog&) const override {}

private:
    // The shared path of the four percentage methods: it records the time, then picks the rounded
    // or the exact set. One call means one entry in `askedTimes`.
    const Values& Ask(float time, bool r) const {
        askedTimes.push_back(time);
        return r ? rounded : exact;
    }
};

// The pixels do not matter, since the tests compare pointers to see which icon was chosen; the
// name labels the texture.
std::shared_ptr<Texture2D> Picture(const char* name) {
    auto picture = std::make_shared<Texture2D>(2, 2);
    picture->name = name;
    return picture;
}

// The simulation screen with every element the view fills, hidden until a test shows it; the
// plotting area is 924 x 400 units.
class SimuViewTest : public ::testing::Test {
protected:
    // Chosen for easy numbers: over an 840-minute run one minute is 924 / 840 = 1.1 units wide,
    // and one percent is 400 / 100 = 4 units high.
    static constexpr float GraphWidth = 924;
    static constexpr float GraphHeight = 400;

    void SetUp() override {
        host.Load([this](Scene& scene) { Build(scene); });
        host.Step();
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        // Cleared after the first frame, so tests that check the error log see what their own run
        // reported.
        host.ClearLog();
    }

    // Creates the session first, then the screen with its view, then every element the view writes
    // to. The elements are handed over before the screen is hidden, so the first `Show` finds them
    // ready.
    void Build(Scene& scene) {
        scene.CreateObject("Session").AddComponent<SimuManager>();
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        screen = &UiFactory::CreateElement(scene, "Simulation", canvas, UiFactory::Fill());
        view = &screen->AddComponent<SimuView>();
        int row = 0;
        // Each call moves one row down through the shared `row` counter, which the slider lambda
        // also advances, so the order of the calls sets the layout.
        auto label = [&](const char* name) {
            return &UiFactory::CreateLabel(scene, name, *screen,
                                           UiFactory::At({0.2f, 0.05f * ++row}, {600, 40}), "", 24);
        };
        auto slider = [&](const char* name) {
            return &UiFactory::CreateSlider(
                scene, name, *screen, UiFactory::At({0.7f, 0.05f * ++row}, {400, 30}), 0, 1, 0);
        };
        SimuView::Elements e;
        e.texts = FrenchTexts();
        e.galenicFormIcon = &UiFactory::CreateImage(
            scene, "FormIcon", *screen, UiFactory::At({0.9f, 0.1f}, {64, 64}), Color::White());
        // The order has to match the one the view uses to choose an icon by form: tablet,
        // gastro-resistant, suppository, injection. The header test checks each form against its
        // picture.
        e.galenicFormIcons = {tabletIcon, tabletGrIcon, suppositoryIcon, injectionIcon};
        e.drugName = label("DrugName");
        e.drugQuantity = label("DrugQuantity");
        e.timerText = label("Timer");
        e.liberatedValue = label("LiberatedValue");
        e.liberatedSlider = slider("LiberatedSlider");
        e.absordedValue = label("AbsorbedValue");
        e.absorderSlider = slider("AbsorbedSlider");
        e.absorbedMaxValue = label("AbsorbedMax");
        e.degradedValue = label("DegradedValue");
        e.degradedSlider = slider("DegradedSlider");
        e.degradedMaxValue = label("DegradedMax");
        e.eliminatedValue = label("EliminatedValue");
        e.eliminatedSlider = slider("EliminatedSlider");
        e.mgMiddleDoseText = label("MiddleDose");
        e.mgMaxDoseText = label("MaxDose");
        SceneObject& graph = UiFactory::CreateElement(
            scene, "Graph", *screen, UiFactory::At({0.5f, 0.7f}, {GraphWidth, GraphHeight}));
        e.graphArea = graph.GetComponent<LayoutRect>();
        auto line = [&](const char* name) {
            return &scene.CreateObject(name, &graph.GetTransform()).AddComponent<PolylineShape>();
        };
        e.liberatedLine = line("Liberated");
        e.absorbedLine = line("Absorbed");
        e.degradedLine = line("Degraded");
        e.eliminatedLine = line("Eliminated");
        // Created outside the screen object, so hiding the screen does not change its own active
        // flag, which the tests read.
        preConclusion = &scene.CreateObject("PreConclusion");
        e.preConclusion = preConclusion;
        view->SetElements(e);
        // The fixture keeps the same handles it gave the view, so tests read exactly the elements
        // the view writes.
        elements = e;
        preConclusion->SetActive(false);
        screen->SetActive(false);
    }

    // Shows the screen for the learner's choice, as the main board and the reset leave the
    // session: same dose in both places, clock at minute 0.
    void Show(DrugType drug, GalenicForm form, int dose) {
        // Hiding first makes the activation at the end a real change even when the screen is
        // already shown. That change is what starts a new run; without it a second `Show` would go
        // on with the old one.
        screen->SetActive(false);
        session->userMainBoardParams = Objective(drug, form, 0, dose);
        session->doseMg = dose;
        session->curDuration = 0;
        session->prevDuration = 0;
        session->timeMultiplier = 1;
        // The curves are emptied here, since leftover points would spoil the counts of a test that
        // shows the screen several times.
        for (const auto& l : Lines()) {
            l->ClearPoints();
        }
        preConclusion->SetActive(false);
        screen->SetActive(true);
    }

    // Replaces the scenario the view made with one of fixed values.
    FixedScenario& UseFixed(FixedScenario::Values values) {
        auto fixed = std::make_shared<FixedScenario>(values);
        session->currentScenario = fixed;
        return *fixed;
    }

    // One frame of one real second that covers `simulatedSeconds`.
    void Advance(float simulatedSeconds) {
        // Overwrites the multiplier, so a speed set earlier by the test is lost. With one real
        // second per frame, the multiplier equals the simulated seconds: `Advance(120 * 60.0f)`
        // covers 120 minutes in one frame.
        session->timeMultiplier = simulatedSeconds;
        host.Step(1.0f);
    }
    // One frame per simulated minute.
    void AdvanceMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i) {
            Advance(60.0f);
        }
    }

    // The order here is released, absorbed, degraded, eliminated. `ValueTexts` and `SliderValues`
    // below put eliminated before degraded, so the same index does not mean the same quantity in
    // all three.
    std::vector<PolylineShape*> Lines() const {
        return {elements.liberatedLine.Get(), elements.absorbedLine.Get(),
                elements.degradedLine.Get(), elements.eliminatedLine.Get()};
    }
    std::vector<std::string> ValueTexts() const {
        return {elements.liberatedValue->Text(), elements.absordedValue->Text(),
                elements.eliminatedValue->Text(), elements.degradedValue->Text()};
    }
    std::vector<float> SliderValues() const {
        return {elements.liberatedSlider->value(), elements.absorderSlider->value(),
                elements.eliminatedSlider->value(), elements.degradedSlider->value()};
    }
    // Builds the four French texts in the order of `ValueTexts`: released, absorbed, eliminated,
    // degraded. Released and eliminated are percentages, the other two milligrams.
    static std::vector<std::string> Texts(const char* lib, const char* abs, const char* eli,
                                          const char* deg) {
        return {std::string(lib) + " % du PA libéré",
                std::string(abs) + " mg du PA distribué dans la circulation",
                std::string(eli) + " % du PA éliminé", std::string(deg) + " mg du PA dégradé"};
    }
    std::string Clock() const { return elements.timerText->Text(); }

    UiTestHost host;
    SimuManager* session = nullptr;
    SceneObject* screen = nullptr;
    SimuView* view = nullptr;
    SceneObject* preConclusion = nullptr;
    SimuView::Elements elements;
    std::shared_ptr<Texture2D> tabletIcon = Picture("tablet");
    std::shared_ptr<Texture2D> tabletGrIcon = Picture("tablet gr");
    std::shared_ptr<Texture2D> suppositoryIcon = Picture("suppository");
    std::shared_ptr<Texture2D> injectionIcon = Picture("injection");
};

// Goes through the eight pairs in one session, so each `Show` must also replace all that the
// previous run left in the session and the header.
TEST_F(SimuViewTest, SetUpRunsTheLearnersChoiceWithItsDurationAndHeader) {
    const struct {
        DrugType drug;
        GalenicForm form;
        float maxDuration;
        const char* drugName;
        const char* quantity;
        std::shared_ptr<Texture2D> icon;
    } cases[] = {
        {DrugType::Patarémacol, GalenicForm::Tablet, 998, "Patarémacol", "75 mg (comprimé)",
         tabletIcon},
        {DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet, 952, "Patarémacol",
         "75 mg (gélule gastrorésistante)", tabletGrIcon},
        {DrugType::Patarémacol, GalenicForm::Suppository, 995, "Patarémacol",
         "75 mg (suppositoire)", suppositoryIcon},
        {DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 840, "Patarémacol",
         "75 mg (injection intraveineuse)", injectionIcon},
        {DrugType::Phormine, GalenicForm::Tablet, 840, "Phormine", "75 mg (comprimé)", tabletIcon},
        {DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 950, "Phormine",
         "75 mg (gélule gastrorésistante)", tabletGrIcon},
        {DrugType::Phormine, GalenicForm::Suppository, 1439, "Phormine", "75 mg (suppositoire)",
         suppositoryIcon},
        {DrugType::Phormine, GalenicForm::Intravenous_Injection, 1439, "Phormine",
         "75 mg (injection intraveineuse)", injectionIcon},
    };
    // The objective's scenario comes from the registry; the run gets a fresh one of its own.
    session->SetSessionObjective(Objective(DrugType::Phormine, GalenicForm::Tablet, 1, 50));
    // Holding the last scenario keeps its memory in use, so a new one cannot land at the same
    // address and make the comparison below fail by chance.
    std::shared_ptr<GalenicScenario> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity + std::string(" ") + c.drugName);
        // A value none of the cases expects, so the duration must have been written by the view
        // during `Show`.
        session->maxDuration = 1;
        Show(c.drug, c.form, 75);

        EXPECT_EQ(session->maxDuration, c.maxDuration);
        const RunParameters run = *RunParametersFor(c.form, c.drug);
        EXPECT_EQ(session->halfLifeAbs, run.halfLifeAbs);
        EXPECT_EQ(session->halfLifeEli, run.halfLifeEli);
        EXPECT_EQ(session->libSpeed, run.libSpeed);
        EXPECT_EQ(session->cInit, run.cInit);
        EXPECT_EQ(session->cAbsInit, run.cAbsInit);
        EXPECT_EQ(session->kidneyEliminationRatio, run.kidneyEliminationRatio);
        EXPECT_EQ(session->hepaticEliminnationRatio, run.hepaticEliminationRatio);

        ASSERT_NE(session->currentScenario, nullptr);
        EXPECT_EQ(session->currentScenario->galenicForm(), c.form);
        EXPECT_EQ(session->currentScenario->drugType(), c.drug);
        EXPECT_NE(session->currentScenario, session->RegisteredScenario(c.form, c.drug));
        EXPECT_NE(session->currentScenario, previous);
        previous = session->currentScenario;

        EXPECT_EQ(elements.drugName->Text(), c.drugName);
        EXPECT_EQ(elements.drugQuantity->Text(), c.quantity);
        EXPECT_EQ(elements.absorbedMaxValue->Text(), "75mg");
        EXPECT_EQ(elements.degradedMaxValue->Text(), "75mg");
        // Half the dose is cut, not rounded: 75 / 2 = 37.5 is shown as 37.
        EXPECT_EQ(elements.mgMiddleDoseText->Text(), "37");
        EXPECT_EQ(elements.mgMaxDoseText->Text(), "75");
        EXPECT_EQ(elements.galenicFormIcon->sprite, c.icon);
        EXPECT_EQ(ValueTexts(), Texts("0", "0", "0", "0"));
        EXPECT_EQ(SliderValues(), std::vector<float>(4, 0.0f));
        // Still 1 after several shows: hiding the screen removes the callback, so a restart does
        // not register a second one that would run the clock twice per frame.
        EXPECT_EQ(view->SimuCallbackCount(), 1u);
        EXPECT_EQ(view->Timer(), 0.0f);
    }
    EXPECT_EQ(view->XOffset(), GraphWidth);
    EXPECT_EQ(view->YOffset(), GraphHeight);
    // The objective set before the loop is still Tablet although the last run was an injection:
    // the view reads `userMainBoardParams` and leaves the objective alone.
    EXPECT_EQ(session->curObjective().galenicForm, GalenicForm::Tablet);
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(SimuViewTest, NothingIsRefreshedBeforeTheFirstWholeSimulatedMinute) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    // Two frames of 29.5 s make 59 s, the next 0.9 s makes 59.9 and the last 0.1 s reaches 60. The
    // clock text moves from the start, while values and curves wait for the full minute.
    host.Step(29.5f, 2);
    EXPECT_EQ(session->curDuration, 0.0f);
    EXPECT_EQ(Clock(), "00 : 00 : 59");
    host.Step(0.9f);
    EXPECT_EQ(session->curDuration, 0.0f);
    EXPECT_EQ(ValueTexts(), Texts("0", "0", "0", "0"));
    for (const PolylineShape* line : Lines()) {
        EXPECT_EQ(line->PointCount(), 0u);
    }

    host.Step(0.1f);
    EXPECT_EQ(session->curDuration, 1.0f);
    EXPECT_EQ(Clock(), "00 : 01 : 00");
    EXPECT_EQ(session->prevDuration, 1.0f);
    for (const PolylineShape* line : Lines()) {
        EXPECT_EQ(line->PointCount(), 1u);
    }
}

TEST_F(SimuViewTest, TextsSlidersAndCurvesFollowTheRunsScenario) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    Advance(120 * 60.0f);
    ASSERT_EQ(session->curDuration, 120.0f);

    // A second instance of the same scenario class gives the expected numbers, so the test needs
    // no copied constants.
    const ParacetamolTabletScenario model;
    const float r = model.TotalPercentageReleased(120, true);
    const float a = model.TotalPercentageAbsorbed(120, true);
    const float d = model.TotalPercentageDegraded(120, true);
    const float e = model.TotalPercentageEliminated(120, true);
    ASSERT_GT(a, 0.0f);
    ASSERT_GT(d, 0.0f);
    // Were the two equal, swapping the absorbed and degraded elements would go unnoticed.
    ASSERT_NE(a, d);
    // With 1000 mg, one percent is 10 mg, hence the factor 10. The absorbed amount is cut with
    // `floor`, while the other three go to the nearest whole number.
    EXPECT_EQ(ValueTexts(), Texts(std::to_string(int(std::nearbyint(r))).c_str(),
                                  std::to_string(int(std::floor(a * 10))).c_str(),
                                  std::to_string(int(std::nearbyint(e))).c_str(),
                                  std::to_string(int(std::nearbyint(d * 10))).c_str()));
    EXPECT_EQ(SliderValues(), (std::vector<float>{r / 100, a / 100, e / 100, d / 100}));

    // The one frame passed every minute from the first: the curves start there and reach 120.
    const Vector2 first = elements.liberatedLine->Points().at(0).point;
    EXPECT_NEAR(first.x, GraphWidth * 1 / 998, 1e-3f);
    EXPECT_NEAR(first.y, model.TotalPercentageReleased(1, false) * 4, 1e-3f);
    EXPECT_NEAR(elements.absorbedLine->Points().at(0).point.y,
                model.TotalPercentageAbsorbed(1, false) * 4, 1e-3f);
    const Vector2 reached{GraphWidth * 120 / 998, model.TotalPercentageReleased(120, false) * 4};
    // The last curve point may lie up to 5 units behind minute 120, because a solid curve leaves
    // out points that close to its last one.
    EXPECT_LE(Vector2::Distance(elements.liberatedLine->Points().back().point, reached), 5.0f);
    EXPECT_EQ(session->prevDuration, 120.0f);
}

TEST_F(SimuViewTest, TextsUseTheRoundedAsksAndCurvesTheExactOnes) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    FixedScenario& fixed = UseFixed({40, 60, 20, 10});
    // The exact set differs from the rounded one in all four values, so a curve that used the
    // rounded answer, or a text that used the exact one, would give a wrong number.
    fixed.exact = {39.5f, 61, 1, 2};
    Advance(60);
    ASSERT_EQ(session->curDuration, 1.0f);
    // One refreshed minute asks eight times: four quantities, each rounded for the texts and exact
    // for the curves, all at minute 1.
    EXPECT_EQ(fixed.askedTimes, std::vector<float>(8, 1.0f));

    EXPECT_EQ(ValueTexts(), Texts("40", "600", "10", "200"));
    EXPECT_EQ(SliderValues(), (std::vector<float>{0.4f, 0.6f, 0.1f, 0.2f}));
    const float x = GraphWidth * 1 / 840;
    EXPECT_FLOAT_EQ(view->XRatio(), x);
    const struct {
        const PolylineShape* line;
        float y;
    } points[] = {
        {elements.liberatedLine.Get(), 158},
        {elements.absorbedLine.Get(), 244},
        {elements.degradedLine.Get(), 4},
        {elements.eliminatedLine.Get(), 8},
    };
    for (const auto& p : points) {
        ASSERT_EQ(p.line->PointCount(), 1u);
        EXPECT_FLOAT_EQ(p.line->Points()[0].point.x, x);
        EXPECT_FLOAT_EQ(p.line->Points()[0].point.y, p.y);
    }
}

// The milligrams come from `doseMg`, the full height from the chosen dose. 40 % of 500 mg is 200
// mg, which is 20 % of the chosen 1000 mg, so 0.2 * 400 = 80 units. In the same way 4 % gives 20
// mg and 8 units.
TEST_F(SimuViewTest, AbsorbedAndDegradedCurvesScaleTheSessionDoseByTheChosenDose) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    session->doseMg = 500;
    UseFixed({0, 40, 4, 0});
    Advance(60);
    EXPECT_FLOAT_EQ(elements.absorbedLine->Points().at(0).point.y, 80);
    EXPECT_FLOAT_EQ(elements.degradedLine->Points().at(0).point.y, 8);
    EXPECT_EQ(elements.absordedValue->Text(), "200 mg du PA distribué dans la circulation");
    EXPECT_EQ(elements.degradedValue->Text(), "20 mg du PA dégradé");
}

// Halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Absorbed milligrams are
// cut: 30 % of 333 is 99.9 and shows 99. Degraded milligrams round: 25 % of 54 is 13.5 and shows
// 14. The values list degraded before eliminated, the texts the other way round.
TEST_F(SimuViewTest, NumbersRoundHalvesToEvenAndAbsorbedMilligramsTruncate) {
    const struct {
        int dose;
        FixedScenario::Values values; // released, absorbed, degraded, eliminated
        std::vector<std::string> texts;
    } cases[] = {
        {333, {12.5f, 30, 0, 13.5f}, Texts("12", "99", "14", "0")},
        {50, {13.5f, 100, 25, 12.5f}, Texts("14", "50", "12", "12")},
        {54, {0.5f, 50, 25, 1.5f}, Texts("0", "27", "2", "14")},
        {999, {99.5f, 50, 0, 100}, Texts("100", "499", "100", "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dose);
        Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, c.dose);
        UseFixed(c.values);
        Advance(60);
        EXPECT_EQ(ValueTexts(), c.texts);
    }
}

// Time is rounded finely before it is split: 59.9994 s still shows 59, but 59.9999 s counts as the
// full minute. The display wraps after a day while the minutes go on, so 90061 s shows 01 : 01 :
// 01 at minute 1501. A negative time keeps its sign in the seconds and stays at minute 0.
TEST_F(SimuViewTest, ClockShowsTheRoundedTimeOfDay) {
    const struct {
        float seconds;
        const char* text;
        float minutes;
    } cases[] = {
        {59.9994f, "00 : 00 : 59", 0}, {59.9999f, "00 : 01 : 00", 1}, {3661.5f, "01 : 01 : 01", 61},
        {86340, "23 : 59 : 00", 1439}, {86400, "00 : 00 : 00", 1440}, {90061, "01 : 01 : 01", 1501},
        {-5, "00 : 00 : -05", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Show(DrugType::Phormine, GalenicForm::Suppository, 30);
        // A run longer than a day, so that the clock's wrap shows.
        session->maxDuration = 1600;
        Advance(c.seconds);
        EXPECT_EQ(Clock(), c.text);
        EXPECT_EQ(session->curDuration, c.minutes);
        // The timer keeps the unrounded seconds; rounding applies to the text and the minute, so
        // no error builds up in the clock.
        EXPECT_EQ(view->Timer(), c.seconds);
    }
}

// Four frames of 0.25 s at speed 8 add 8 simulated seconds; a frame of 7.5 s adds 60 more. The sum
// 68 is one whole minute, and its remaining 8 seconds show in the clock.
TEST_F(SimuViewTest, ClockAddsRealSecondsTimesTheMultiplier) {
    Show(DrugType::Phormine, GalenicForm::Suppository, 30);
    session->timeMultiplier = 8;
    host.Step(0.25f, 4);
    EXPECT_EQ(view->Timer(), 8.0f);
    host.Step(7.5f);
    EXPECT_EQ(view->Timer(), 68.0f);
    EXPECT_EQ(session->curDuration, 1.0f);
    EXPECT_EQ(Clock(), "00 : 01 : 08");
}

// A zero multiplier and the pause flag are separate ways to stop. Here frames still run and write
// the clock text, with nothing added to the time.
TEST_F(SimuViewTest, ANullMultiplierStopsTheClockWithoutPausing) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    session->timeMultiplier = 0;
    host.Step(1.0f, 10);
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_EQ(view->Timer(), 0.0f);
    EXPECT_EQ(session->curDuration, 0.0f);
    EXPECT_EQ(Clock(), "00 : 00 : 00");
}

TEST_F(SimuViewTest, PauseFreezesClockTextsAndCurves) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    AdvanceMinutes(30);
    session->PauseSimu();
    const float timer = view->Timer();
    const std::vector<std::string> texts = ValueTexts();
    const std::string clock = Clock();
    std::vector<std::size_t> counts;
    for (const PolylineShape* line : Lines()) {
        counts.push_back(line->PointCount());
    }
    // Raises the speed during the pause to show that the flag, not a zero multiplier, holds the
    // clock.
    session->SetSpeed(600);
    host.Step(1.0f, 20);
    EXPECT_EQ(view->Timer(), timer);
    EXPECT_EQ(session->curDuration, 30.0f);
    EXPECT_EQ(ValueTexts(), texts);
    EXPECT_EQ(Clock(), clock);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(Lines()[i]->PointCount(), counts[i]);
    }
    EXPECT_FALSE(preConclusion->ActiveSelf());

    // Resuming restores the multiplier 60 saved at the pause, not the 600 set since, so one real
    // second adds exactly one minute.
    session->ResumeSimu();
    host.Step(1.0f);
    EXPECT_EQ(session->curDuration, 31.0f);
}

// The frame that reaches minute 840 fills the eliminated slider but leaves its text at the
// scenario's 40 %. The evaluation appears on the next frame, which finds the run ended and no
// longer moves the clock or the curves.
TEST_F(SimuViewTest, TheEndShowsTheEvaluationAndForcesTheEliminatedSliderFull) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    UseFixed({100, 50, 10, 40});
    Advance(839 * 60.0f);
    EXPECT_FLOAT_EQ(elements.eliminatedSlider->value(), 0.4f);

    Advance(60);
    EXPECT_EQ(session->curDuration, 840.0f);
    EXPECT_TRUE(session->SimuHasEnded());
    EXPECT_EQ(elements.eliminatedSlider->value(), 1.0f);
    EXPECT_EQ(elements.eliminatedValue->Text(), "40 % du PA éliminé");
    EXPECT_FALSE(preConclusion->ActiveSelf());

    const std::size_t points = elements.liberatedLine->PointCount();
    Advance(600);
    EXPECT_TRUE(preConclusion->ActiveSelf());
    EXPECT_EQ(session->curDuration, 840.0f);
    EXPECT_EQ(view->Timer(), 840 * 60.0f);
    EXPECT_EQ(elements.liberatedLine->PointCount(), points);

    // Shown again on every frame that finds the run ended, paused or not.
    preConclusion->SetActive(false);
    session->PauseSimu();
    host.Step();
    EXPECT_TRUE(preConclusion->ActiveSelf());
}

TEST_F(SimuViewTest, AFrameThatWouldPassTheEndStopsOnTheLastMinute) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    // The small last two values matter to the dashed curves: 1 % and 2 % are heights of 4 and 8
    // units, near enough to the dash start for points to be drawn.
    UseFixed({100, 50, 1, 2});
    // Asks for 900 minutes of an 840-minute run. The timer is cut to the end, so the clock reads
    // 14 : 00 : 00, and no point is drawn beyond the right edge.
    Advance(900 * 60.0f);
    EXPECT_EQ(session->curDuration, 840.0f);
    EXPECT_EQ(session->prevDuration, 840.0f);
    EXPECT_EQ(view->Timer(), 840 * 60.0f);
    EXPECT_EQ(Clock(), "14 : 00 : 00");
    EXPECT_EQ(elements.eliminatedSlider->value(), 1.0f);
    for (const PolylineShape* line : Lines()) {
        ASSERT_GT(line->PointCount(), 1u);
        EXPECT_FLOAT_EQ(line->Points().front().point.x, GraphWidth * 1 / 840);
        EXPECT_LE(line->Points().back().point.x, GraphWidth);
        // The curve may stop up to 5 units short of the edge, the least distance kept between two
        // solid points.
        EXPECT_GE(line->Points().back().point.x, GraphWidth - 5);
    }
    EXPECT_FLOAT_EQ(view->XRatio(), GraphWidth);
    EXPECT_FALSE(preConclusion->ActiveSelf());
    host.Step();
    EXPECT_TRUE(preConclusion->ActiveSelf());
}

struct ExpectedPoint {
    float x;
    bool opaque;
};

// Compares x within a small tolerance and expects height 0, so it suits runs whose exact values
// are all zero. A wrong point count leaves this helper before any indexing, but the calling test
// goes on.
void ExpectPoints(const PolylineShape& line, const std::vector<ExpectedPoint>& expected) {
    ASSERT_EQ(line.PointCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const PolylinePoint& p = line.Points()[i];
        EXPECT_NEAR(p.point.x, expected[i].x, 1e-3f);
        EXPECT_EQ(p.point.y, 0.0f);
        EXPECT_EQ(p.color, expected[i].opaque ? Color::White() : Color::Clear());
        EXPECT_EQ(p.thickness, 1.0f);
    }
}

// With a plotting area 924 units wide and an 840-minute run, each minute moves 1.1 units.
TEST_F(SimuViewTest, SolidCurvesSkipCloseStepsAndDashedCurvesAlternate) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    FixedScenario& fixed = UseFixed({});
    AdvanceMinutes(43);
    // A solid point needs more than 5 units from the last one. At 1.1 units a minute that takes
    // five minutes, or 5.5 units, so x goes from 1.1 to 6.6 to 12.1.
    ExpectPoints(*elements.liberatedLine, {{1.1f, true},
                                           {6.6f, true},
                                           {12.1f, true},
                                           {17.6f, true},
                                           {23.1f, true},
                                           {28.6f, true},
                                           {34.1f, true},
                                           {39.6f, true},
                                           {45.1f, true}});
    // Dashed points need more than 3 units, so every third minute adds one, 3.3 further on.
    // Measured from x = 0, points are visible up to 11.0 and clear from 14.3; at 30.8, past two
    // lengths of 15, a new dash starts. From there 44.0 is 13.2 away and visible, 47.3 is 16.5
    // away and clear.
    const std::vector<ExpectedPoint> dashed = {
        {1.1f, true},   {4.4f, true},   {7.7f, true},   {11.0f, true},  {14.3f, false},
        {17.6f, false}, {20.9f, false}, {24.2f, false}, {27.5f, false}, {30.8f, true},
        {34.1f, true},  {37.4f, true},  {40.7f, true},  {44.0f, true},  {47.3f, false}};
    ExpectPoints(*elements.eliminatedLine, dashed);
    ExpectPoints(*elements.degradedLine, dashed);
    EXPECT_NEAR(view->StartDashEliminated().x, 30.8f, 1e-3f);
    EXPECT_NEAR(view->StartDashDegraded().x, 30.8f, 1e-3f);

    // A minute whose point lies more than three dash lengths from the dash start: the dashed
    // curve grows no further.
    fixed.exact.eliminated = 50;
    AdvanceMinutes(20);
    EXPECT_EQ(elements.eliminatedLine->PointCount(), dashed.size());
    EXPECT_NEAR(view->StartDashEliminated().x, 30.8f, 1e-3f);
    EXPECT_GT(elements.degradedLine->PointCount(), dashed.size());
    EXPECT_GT(elements.liberatedLine->PointCount(), 9u);
}

TEST_F(SimuViewTest, AtMostOnePointPerSimulatedMinute) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    FixedScenario& fixed = UseFixed({});
    Advance(60);
    ASSERT_EQ(elements.liberatedLine->PointCount(), 1u);
    // Within the same minute a point far from the last one still waits for the next minute.
    fixed.exact.released = 50;
    session->timeMultiplier = 60;
    // Three frames of 15 simulated seconds bring the timer to 105 s, still minute 1; the fourth
    // reaches 120 s and the point is added.
    host.Step(0.25f, 3);
    EXPECT_EQ(session->curDuration, 1.0f);
    EXPECT_EQ(elements.liberatedLine->PointCount(), 1u);
    host.Step(0.25f);
    EXPECT_EQ(session->curDuration, 2.0f);
    ASSERT_EQ(elements.liberatedLine->PointCount(), 2u);
    EXPECT_FLOAT_EQ(elements.liberatedLine->Points()[1].point.y, 200);
    EXPECT_EQ(session->prevDuration, 2.0f);
}

// With a dash of 15 and a tolerance of 3, points under 13.5 from the start are visible, those from
// 13.5 to below 30 clear, and 30 to 45 opens a new dash there. Beyond 45 nothing is added.
// Distance has no sign, so -20 is clear; -8 is dropped for being 2 from the last point.
TEST_F(SimuViewTest, DashedPointsByDistanceFromTheDashStart) {
    const struct {
        float x;
        std::size_t points; // after the call, on a line holding one point at x = -10
        bool opaque;
        bool newDash;
    } cases[] = {
        {10, 2, true, false},     {13.4f, 2, true, false}, {13.5f, 2, false, false},
        {29.9f, 2, false, false}, {30, 2, true, true},     {45, 2, true, true},
        {45.1f, 1, true, false},  {-8, 1, true, false},    {-20, 2, false, false},
    };
    const Vector3 start{0, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        PolylineShape line;
        line.AddPoint(Vector2{-10, 0});
        const Vector3 kept = SimuView::AddDashedPoint(line, {c.x, 0, 0}, start, 15, 3);
        EXPECT_EQ(line.PointCount(), c.points);
        if (c.points == 2) {
            EXPECT_EQ(line.Points()[1].color, c.opaque ? Color::White() : Color::Clear());
        }
        // The call returns the dash start for the next point: the new point when a dash opens,
        // otherwise the start it was given. The view has to store it, or dashes would never
        // alternate.
        EXPECT_EQ(kept.x, c.newDash ? c.x : 0.0f);
    }
    // A new dash begins even when its point lies within tolerance of the last one.
    PolylineShape line;
    line.AddPoint(Vector2{31, 0});
    // The point at 32 is one unit from the last and is not added, yet the dash start moves to it.
    // Tying the start to an added point would shift the pattern.
    const Vector3 kept = SimuView::AddDashedPoint(line, {32, 0, 0}, start, 15, 3);
    EXPECT_EQ(line.PointCount(), 1u);
    EXPECT_EQ(kept.x, 32.0f);
}

TEST_F(SimuViewTest, GraphPointsKeepTheirDistanceFromTheLastOne) {
    PolylineShape line;
    SimuView::AddGraphPoint(line, {0, 0, 0}, 5);
    // The distance from (0, 0) to (3, 4) is exactly 5 and must be greater than the tolerance, so
    // the point is left out. At (3, 4.1) it is about 5.08 and the point is added, this time
    // invisible.
    SimuView::AddGraphPoint(line, {3, 4, 0}, 5);
    EXPECT_EQ(line.PointCount(), 1u);
    SimuView::AddInvisibleGraphPoint(line, {3, 4.1f, 0}, 5);
    ASSERT_EQ(line.PointCount(), 2u);
    EXPECT_EQ(line.Points()[1].color, Color::Clear());
    // Even with tolerance 0 a repeat of the last point is dropped, since a distance of 0 is not
    // above 0.
    SimuView::AddGraphPoint(line, {3, 4.1f, 0}, 0);
    EXPECT_EQ(line.PointCount(), 2u);
}

// The flag holds back texts and sliders while the curves are still drawn. Two minutes give one
// point because the second lies 1.1 units from the first, within the tolerance of 5.
TEST_F(SimuViewTest, PreSimulationLeavesTextsAndSlidersButNotTheCurves) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    session->isInPreSimulation = true;
    UseFixed({50, 50, 50, 50});
    AdvanceMinutes(2);
    EXPECT_EQ(ValueTexts(), Texts("0", "0", "0", "0"));
    EXPECT_EQ(SliderValues(), std::vector<float>(4, 0.0f));
    EXPECT_EQ(elements.liberatedLine->PointCount(), 1u);
}

TEST_F(SimuViewTest, AChoiceOutsideTheEnumerationsRunsNoClock) {
    const struct {
        DrugType drug;
        GalenicForm form;
        const char* drugName;
        const char* quantity;
        std::shared_ptr<Texture2D> icon;
    } cases[] = {
        {static_cast<DrugType>(2), GalenicForm::Tablet, "", "50 mg (comprimé)", tabletIcon},
        {DrugType::Phormine, static_cast<GalenicForm>(7), "Phormine", "50 mg ()", nullptr},
        {static_cast<DrugType>(-1), static_cast<GalenicForm>(4), "", "50 mg ()", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        // A marker no clock would produce: finding it afterwards proves that the timer text was
        // never written.
        elements.timerText->SetText("--");
        session->maxDuration = 840;
        Show(c.drug, c.form, 50);
        Advance(3600);
        // Without a scenario no frame callback is registered, so an hour of simulated time changes
        // nothing. The header is still filled, with an empty name or form for the value that is
        // unknown.
        EXPECT_EQ(view->SimuCallbackCount(), 0u);
        EXPECT_EQ(session->currentScenario, nullptr);
        EXPECT_EQ(session->maxDuration, 840.0f);
        EXPECT_EQ(session->curDuration, 0.0f);
        EXPECT_EQ(Clock(), "--");
        EXPECT_EQ(elements.drugName->Text(), c.drugName);
        EXPECT_EQ(elements.drugQuantity->Text(), c.quantity);
        EXPECT_EQ(elements.galenicFormIcon->sprite, c.icon);
        EXPECT_FALSE(preConclusion->ActiveSelf());
    }
    EXPECT_TRUE(host.ErrorLog().empty());
}

// Hiding drops the callback, so the session's minute stays at 3 however long the screen is hidden.
// Showing it again starts a new run from 0 and does not continue the old one.
TEST_F(SimuViewTest, HidingStopsTheRefreshAndShowingAgainRestartsTheClock) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    AdvanceMinutes(3);
    screen->SetActive(false);
    EXPECT_EQ(view->SimuCallbackCount(), 0u);
    Advance(600);
    EXPECT_EQ(session->curDuration, 3.0f);

    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    EXPECT_EQ(view->SimuCallbackCount(), 1u);
    EXPECT_EQ(view->Timer(), 0.0f);
    Advance(60);
    EXPECT_EQ(view->Timer(), 60.0f);
    EXPECT_EQ(session->curDuration, 1.0f);
}

// The choice between sliders and graph is a stored flag: texts and curves are refreshed the same
// way whichever is shown.
TEST_F(SimuViewTest, TheDisplayChoiceChangesNoRefresh) {
    EXPECT_TRUE(view->IsSliderDisplayed());
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 1000);
    view->SwapBetweenSliderAndGraph(false);
    EXPECT_FALSE(view->IsSliderDisplayed());
    UseFixed({10, 20, 30, 40});
    Advance(60);
    EXPECT_EQ(ValueTexts(), Texts("10", "200", "40", "300"));
    EXPECT_EQ(elements.liberatedLine->PointCount(), 1u);
}

// Absorbed and degraded heights are divided by the chosen dose, so a dose of 0 leaves those two
// curves empty. Released and eliminated are plain percentages and still draw; their single point
// comes from minutes 1 to 3 spanning just 2.2 units.
TEST_F(SimuViewTest, ANonPositiveDoseLeavesTheDoseCurvesEmptyAndSaysWhy) {
    Show(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 0);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "SimuView: the dose must be above 0 mg (dosePA = 0); the "
                                  "absorbed and degraded curves stay empty");
    // Eliminated is kept at 2 %, a height of 8 units, so the dash rule does not reject its first
    // point.
    UseFixed({10, 20, 30, 2});
    AdvanceMinutes(3);
    EXPECT_EQ(elements.absorbedLine->PointCount(), 0u);
    EXPECT_EQ(elements.degradedLine->PointCount(), 0u);
    EXPECT_EQ(elements.liberatedLine->PointCount(), 1u);
    EXPECT_EQ(elements.eliminatedLine->PointCount(), 1u);
}

// A frame whose time step is infinite or not a number is dropped whole, keeping timer and minute
// at their last good values. The second such frame adds no message, so the log does not fill up at
// frame rate.
TEST_F(SimuViewTest, AnEndlessSpeedIsReportedOnceAndTheClockStays) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    AdvanceMinutes(2);
    Advance(INFINITY);
    Advance(std::nanf(""));
    EXPECT_EQ(view->Timer(), 120.0f);
    EXPECT_EQ(session->curDuration, 2.0f);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    // `rfind` with position 0 matches at the start alone, so this is a prefix test that leaves the
    // rest of the message open.
    EXPECT_EQ(host.ErrorLog()[0].rfind("SimuView: the simulated clock cannot advance by inf s", 0),
              0u);
}

TEST_F(SimuViewTest, ACopyOfTheScreenFillsItsOwnElementsWithAFreshRun) {
    Show(DrugType::Patarémacol, GalenicForm::Tablet, 1000);
    AdvanceMinutes(2);
    screen->SetActive(false);
    SceneObject& copy = host.GetScene().Instantiate(*screen, screen->GetTransform().Parent());
    // Done by hand because `Show` would activate the original screen; the session must hold the
    // new choice before the copy is activated and reads it.
    session->userMainBoardParams = Objective(DrugType::Phormine, GalenicForm::Suppository, 0, 30);
    session->doseMg = 30;
    session->curDuration = session->prevDuration = 0;
    copy.SetActive(true);

    auto* copiedView = copy.GetComponent<SimuView>();
    ASSERT_NE(copiedView, nullptr);
    EXPECT_EQ(copiedView->SimuCallbackCount(), 1u);
    EXPECT_EQ(copiedView->Timer(), 0.0f);
    // The copied view has to write to its own child labels. Handles still pointing at the
    // original's elements would change the text checked on the next line.
    EXPECT_EQ(copy.GetTransform().Find("DrugName")->Object().GetComponent<TextLabel>()->Text(),
              "Phormine");
    EXPECT_EQ(elements.drugName->Text(), "Patarémacol");
    EXPECT_EQ(session->maxDuration, 1439.0f);
    Advance(60);
    EXPECT_EQ(copy.GetTransform().Find("Timer")->Object().GetComponent<TextLabel>()->Text(),
              "00 : 01 : 00");
    // The original screen is hidden, so its clock keeps the two minutes it had reached while the
    // copy runs.
    EXPECT_EQ(Clock(), "00 : 02 : 00");
}

// Every pair run to its end, one frame per simulated minute.
TEST_F(SimuViewTest, WholeRunsStayInsideThePlottingAreaAndEndOnTheirMinute) {
    for (const auto& [form, drug] : ScenarioKeys) {
        SCOPED_TRACE(EnumName(form) + " " + EnumName(drug));
        Show(drug, form, 500);
        const float maxDuration = session->maxDuration;
        int frames = 0;
        // The cap ends the loop if the evaluation never appears; it lies above the longest run,
        // 1439 minutes plus the closing frame.
        while (!preConclusion->ActiveSelf() && frames <= 1500) {
            Advance(60);
            ++frames;
        }
        // One frame for each minute and one more that finds the run ended: a duration of 840 takes
        // 841 frames.
        EXPECT_EQ(frames, int(maxDuration) + 1);
        EXPECT_EQ(session->curDuration, maxDuration);
        EXPECT_EQ(elements.eliminatedSlider->value(), 1.0f);
        for (const PolylineShape* line : Lines()) {
            EXPECT_GT(line->PointCount(), 0u);
            EXPECT_LE(line->PointCount(), std::size_t(maxDuration));
            float previousX = 0;
            for (const PolylinePoint& p : line->Points()) {
                // Strictly growing x also rules out a minute drawn twice. The factor 1.0001 on the
                // upper limits leaves room for float rounding.
                EXPECT_GT(p.point.x, previousX);
                EXPECT_LE(p.point.x, GraphWidth * 1.0001f);
                EXPECT_GE(p.point.y, 0.0f);
                EXPECT_LE(p.point.y, GraphHeight * 1.0001f);
                previousX = p.point.x;
            }
        }
    }
}

// A frame rate of the run: real seconds per frame and the speed multiplier.
struct FrameStep {
    const char* name;
    float seconds;
    float multiplier;
};

// What the screen holds at the end of a run: every curve point, texts, sliders and clock.
struct EndOfRun {
    std::vector<PolylinePoints> curves;
    std::vector<std::string> texts;
    std::vector<float> sliders;
    std::string clock;
};

// Compares exactly, with no tolerance, up to the longer of the two lengths. The size checks come
// first in the condition, so the shorter list is not read past its end, and a missing point counts
// as a difference.
bool SamePoints(const PolylinePoints& a, const PolylinePoints& b, std::string& firstDifference) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i].point != b[i].point ||
            a[i].color != b[i].color || a[i].thickness != b[i].thickness) {
            firstDifference = "point " + std::to_string(i) + " of " + std::to_string(a.size()) +
                              " / " + std::to_string(b.size());
            return false;
        }
    }
    return true;
}

class SimuViewFrameRateTest : public SimuViewTest {
protected:
    // Plays one run from `Show` to the evaluation and copies what the screen holds. The multiplier
    // is set after `Show`, which puts it back to 1.
    EndOfRun RunToTheEnd(GalenicForm form, DrugType drug, const FrameStep& step) {
        Show(drug, form, 500);
        session->timeMultiplier = step.multiplier;
        // Frames needed for the whole duration, plus 10 for the closing frame and rounding. At 840
        // minutes and 60 s a frame that is 840 + 10 = 850.
        const long long frameLimit =
            static_cast<long long>(session->maxDuration * 60 / (step.seconds * step.multiplier)) +
            10;
        for (long long frame = 0; !preConclusion->ActiveSelf() && frame < frameLimit; ++frame) {
            host.Step(step.seconds);
        }
        EXPECT_TRUE(preConclusion->ActiveSelf()) << "the run never ended";
        EndOfRun end{{}, ValueTexts(), SliderValues(), Clock()};
        for (const PolylineShape* line : Lines()) {
            end.curves.push_back(line->Points());
        }
        return end;
    }
};

// The curves of a run do not depend on how many simulated minutes each frame passes: a frame
// passing several refreshes each of them, the dash rule minute by minute, from the first minute
// to the last.
TEST_F(SimuViewFrameRateTest, EveryCurveIsTheOneDrawnAtOneMinuteAFrame) {
    const FrameStep oneMinute{"1 minute a frame", 1.0f, 60};
    // The steps cover frames of several whole minutes, frames that do not end on a minute (0.37 *
    // 2400 = 888 s, or 14.8 minutes) and minutes spread over several frames (0.005 * 2400 = 12 s,
    // five frames a minute).
    const FrameStep steps[] = {
        {"4 minutes a frame", 1.0f, 240},       {"10 minutes a frame", 1.0f, 600},
        {"0.25 s frames at x4", 0.25f, 2400},   {"0.37 s frames at x4", 0.37f, 2400},
        {"5 frames a second at x1", 0.2f, 600}, {"200 frames a second at x4", 0.005f, 2400},
    };
    const char* names[] = {"released", "absorbed", "degraded", "eliminated"};
    // In the order of `Lines()`: the solid curves keep 5 units between points, the dashed ones 3,
    // and a curve may end that far from the right edge.
    const float tolerances[] = {5, 5, 3, 3};
    for (const auto& [form, drug] : ScenarioKeys) {
        SCOPED_TRACE(EnumName(form) + " " + EnumName(drug));
        // The one-minute run is the reference, since there each refresh covers exactly one minute.
        const EndOfRun expected = RunToTheEnd(form, drug, oneMinute);
        const float maxDuration = session->maxDuration;
        for (std::size_t c = 0; c < expected.curves.size(); ++c) {
            SCOPED_TRACE(names[c]);
            const PolylinePoints& curve = expected.curves[c];
            ASSERT_GT(curve.size(), 1u);
            EXPECT_FLOAT_EQ(curve.front().point.x, GraphWidth / maxDuration);
            // Each dash is drawn to its end: no curve stops short of the last minute.
            EXPECT_LE(curve.back().point.x, GraphWidth);
            EXPECT_GE(curve.back().point.x, GraphWidth - tolerances[c]);
        }
        for (const FrameStep& step : steps) {
            SCOPED_TRACE(step.name);
            const EndOfRun got = RunToTheEnd(form, drug, step);
            EXPECT_EQ(session->curDuration, maxDuration);
            EXPECT_EQ(session->prevDuration, maxDuration);
            for (std::size_t c = 0; c < expected.curves.size(); ++c) {
                std::string difference;
                EXPECT_TRUE(SamePoints(got.curves[c], expected.curves[c], difference))
                    << names[c] << ": " << difference;
            }
            EXPECT_EQ(got.texts, expected.texts);
            EXPECT_EQ(got.sliders, expected.sliders);
            EXPECT_EQ(got.clock, expected.clock);
        }
    }
}

// The view gets its texts and an icon image but almost nothing else. Showing it must name what is
// unset in the error log, and the run must still reach its last minute with nowhere to write.
TEST(SimuViewScene, MissingElementsAreNamedAndNothingBreaks) {
    UiTestHost host;
    SceneObject* screen = nullptr;
    host.Load([&screen](Scene& scene) {
        scene.CreateObject("Session").AddComponent<SimuManager>();
        screen = &scene.CreateObject("Simulation");
        SimuView::Elements elements;
        elements.texts = FrenchTexts();
        elements.galenicFormIcon = &scene.CreateObject("Icon").AddComponent<Image>();
        screen->AddComponent<SimuView>().SetElements(elements);
        screen->SetActive(false);
    });
    host.Step();
    SimuManager& session = *SimuManager::Instance();
    session.userMainBoardParams = Objective(DrugType::Phormine, GalenicForm::Tablet, 0, 40);
    session.doseMg = 40;
    screen->SetActive(true);
    const std::vector<std::string>& errors = host.ErrorLog();
    EXPECT_EQ(errors.size(), 18u);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "SimuView: drugName is not set"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "SimuView: preConclusion is not set"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "SimuView: no icon for the form Tablet"),
              errors.end());
    // 900 minutes a frame exceed the 840 of this run, so the first frame reaches the end and the
    // next ones take the ended path, again without its elements.
    session.timeMultiplier = 60 * 900;
    host.Step(1.0f, 3);
    EXPECT_EQ(session.curDuration, 840.0f);
}

// No `SimuManager` exists in this scene. Three frames give one message, so the missing session is
// reported once and not per frame.
TEST(SimuViewScene, WithoutASessionTheViewStaysStill) {
    UiTestHost host;
    host.Load([](Scene& scene) { scene.CreateObject("Simulation").AddComponent<SimuView>(); });
    host.Step(1.0f, 3);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "SimuView: no session (SimuManager) to run the simulation");
}

} // namespace
