/*
 * Checks the text rows that `FormulaTesting` builds for a scenario at one time, then the component
 * that precomputes particles and draws those rows for eight scenarios. The first tests call the
 * static `Rows` directly and compare strings, with no scene. The rest go through a fixture whose
 * `Load` builds a scene with a slider, a canvas and an optional particle template, hands these to
 * the component and runs one frame. Results are then read from the component, the host's info and
 * error logs and the overlay's label list, so a test has to call `Load` before it touches `slider`
 * or `formulas`.
 */
#include "simulation/FormulaTesting.hpp"

#include "particles/Particle.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/RecordingDevice.hpp"
#include "platform/ui/UiFactory.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

// Pairs a display name with a newly made scenario, the same shape as the entries of `Scenarios()`.
// The name is free text and is not checked against the form and drug, so a caller must keep them
// in step.
FormulaTesting::NamedScenario Named(const char* name, GalenicForm form, DrugType drug) {
    return {name, Quillon::Substance::MakeScenario(form, drug)};
}

// Percentages at the slider's exact time, counts at its whole minute (see pktable's minute 120).
TEST(FormulaTestingRows, ValuesOfOneScenarioAtAMinute) {
    // The half minute separates the two time rules: the Time row must keep 120.5, while the
    // particle counts come from minute 120.
    const auto rows =
        FormulaTesting::Rows(Named("Paracetamol GR capsule", GalenicForm::Gastro_Resistant_Tablet,
                                   DrugType::Patarémacol),
                             120.5f);
    // The whole list is compared, so order, spacing and separators all count. It has 21 rows, the
    // number the overlay test relies on to find each scenario's block. The eliminated total is the
    // sum of its two routes: 2 urinary + 0 fecal = 2.
    const std::vector<std::string> expected = {
        "Scenario : Paracetamol GR capsule",
        "Time : 120.5 min",
        "Released : 17%",
        "Absorbed : 8%",
        "Degraded : 2%",
        "Eliminated : 4%",
        "----------------------",
        "Total particle released : 8",
        "Instant particle released : 2",
        "----------------------",
        "Total particle absorbed : 4",
        "Instant particle absorbed : 1",
        "----------------------",
        "Total particle degraded : 1",
        "Instant particle degraded : 0",
        "----------------------",
        "Total particle eliminated : 2",
        " ->urinary : 2",
        "   Instant particle eliminated urinary : 1",
        " ->fecal : 0",
        "   Instant particle eliminated fecal : 0",
    };
    EXPECT_EQ(rows, expected);
}

// At 0.75 min the whole minute is 0, so the counts are zero although the percentage row already
// reads 100%. Indexes 7, 10, 13 and 16 are the four total rows of the list above.
TEST(FormulaTestingRows, BelowOneMinuteEveryTotalIsZero) {
    const auto rows = FormulaTesting::Rows(
        Named("Morphine injection", GalenicForm::Intravenous_Injection, DrugType::Phormine), 0.75f);
    EXPECT_EQ(rows[1], "Time : 0.75 min");
    EXPECT_EQ(rows[2], "Released : 100%") << "the percentage is asked at the slider's time";
    EXPECT_EQ(rows[7], "Total particle released : 0");
    EXPECT_EQ(rows[10], "Total particle absorbed : 0");
    EXPECT_EQ(rows[13], "Total particle degraded : 0");
    EXPECT_EQ(rows[16], "Total particle eliminated : 0");
}

TEST(FormulaTestingRows, AReleaseBelowWhatIsTakenIsFlagged) {
    // Far beyond its run the morphine suppository's absorbed and degraded parts pass 100 % while
    // its release is held at 100 %.
    const auto late = FormulaTesting::Rows(
        Named("Morphine suppository", GalenicForm::Suppository, DrugType::Phormine), 5000);
    // The mark is appended to the percentage row itself. Comparing the full string here and at
    // minute 60 shows both that it appears and that it stays away when the release covers what was
    // taken.
    EXPECT_EQ(late[2], "Released : 100% !!!!!!");
    const auto early = FormulaTesting::Rows(
        Named("Morphine suppository", GalenicForm::Suppository, DrugType::Phormine), 60);
    EXPECT_EQ(early[2], "Released : 53%");
}

class FormulaTestingScreen : public ::testing::Test {
protected:
    // Builds the scene and runs the first frame. `withTemplate` false leaves the prefab null, and
    // `withParticle` false gives a template that lacks the component; the second flag has no
    // effect without the first. The slider spans 0 to 1440 and starts at 0.
    void Load(bool withTemplate, bool withParticle = true) {
        host.Load([&](platform::Scene& scene) {
            platform::SceneObject* templ = nullptr;
            if (withTemplate) {
                templ = &scene.CreateTemplate("ParticleTemplate");
                if (withParticle) {
                    templ->AddComponent<Particle>();
                }
            }
            auto& canvas = platform::UiFactory::CreateCanvas(scene, "Canvas");
            slider = &platform::UiFactory::CreateSlider(
                scene, "Time", canvas, platform::UiFactory::At({0.5f, 0.9f}, {800, 40}), 0, 1440,
                0);
            formulas = &scene.CreateObject("Formulas").AddComponent<FormulaTesting>();
            // The fields are filled inside the scene builder, so they are in place before the
            // frame run by `host.Step()` below.
            formulas->_slider = slider;
            formulas->_particlePrefab = templ;
        });
        host.Step();
    }

    // Counts log lines equal to the whole text, not lines containing it, so a changed number in a
    // message gives 0 here.
    int InfoCount(const std::string& line) const {
        return static_cast<int>(std::count(host.InfoLog().begin(), host.InfoLog().end(), line));
    }

    platform::TestHost host;
    // Built from `host.Backend()`, so `host` must stay declared above it: members are initialised
    // in declaration order and destroyed in reverse.
    platform::HeadlessDrawing drawing{host.Backend()};
    // Both pointers stay null until `Load` runs and refer to objects of the host's scene; the
    // fixture does not delete them.
    platform::Slider* slider = nullptr;
    FormulaTesting* formulas = nullptr;
};

TEST_F(FormulaTestingScreen, StartsWithTheEightScenariosAndOnePrecomputation) {
    Load(true);
    const char* names[] = {"Paracetamol tablet",      "Paracetamol injection",
                           "Paracetamol suppository", "Paracetamol GR capsule",
                           "Morphine tablet",         "Morphine injection",
                           "Morphine suppository",    "Morphine GR capsule"};
    // An ASSERT, because the loops below index up to 7 and must not run on a shorter list.
    ASSERT_EQ(formulas->Scenarios().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(formulas->Scenarios()[i].first, names[i]);
    }
    EXPECT_EQ(formulas->Scenarios()[2].second->galenicForm(), GalenicForm::Suppository);
    // Each name is drawn over its own scenario.
    const std::pair<GalenicForm, DrugType> pairs[] = {
        {GalenicForm::Tablet, DrugType::Patarémacol},
        {GalenicForm::Intravenous_Injection, DrugType::Patarémacol},
        {GalenicForm::Suppository, DrugType::Patarémacol},
        {GalenicForm::Gastro_Resistant_Tablet, DrugType::Patarémacol},
        {GalenicForm::Tablet, DrugType::Phormine},
        {GalenicForm::Intravenous_Injection, DrugType::Phormine},
        {GalenicForm::Suppository, DrugType::Phormine},
        {GalenicForm::Gastro_Resistant_Tablet, DrugType::Phormine}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(formulas->Scenarios()[i].second->galenicForm(), pairs[i].first) << names[i];
        EXPECT_EQ(formulas->Scenarios()[i].second->drugType(), pairs[i].second) << names[i];
    }
    // The paracetamol suppository over 2000 minutes releases every particle.
    EXPECT_EQ(InfoCount("Hidden count : 0"), 1);
    EXPECT_EQ(InfoCount("Kidneys count : 0"), 1);
    EXPECT_EQ(InfoCount("No liver particle available"), 2);

    const auto& children = formulas->GetTransform();
    // Fifty objects are numbered from 0, so the last is `Particle49`. The count is asserted first
    // because `GetChild(49)` needs it.
    ASSERT_EQ(children.ChildCount(), 50u);
    EXPECT_EQ(children.GetChild(0).Object().Name(), "Particle0");
    EXPECT_EQ(children.GetChild(49).Object().Name(), "Particle49");
    // A second frame is run before the handles are tested. They then read as false although the
    // objects that carried the components are still children.
    host.Step();
    // The particles' components are gone after the frame; their objects stay.
    for (const auto& particle : formulas->Particles()) {
        EXPECT_FALSE(particle);
    }
    EXPECT_EQ(formulas->GetTransform().ChildCount(), 50u);
}

TEST_F(FormulaTestingScreen, DrawsEachScenarioAtItsPlaceInTheOverlay) {
    Load(true);
    slider->SetValue(120);
    // Visibility is set through the class and not through this fixture's host, so it is switched
    // off again straight after the one frame. The labels of that frame can still be read
    // afterwards.
    platform::DebugOverlay::SetVisible(true);
    host.Step();
    platform::DebugOverlay::SetVisible(false);
    const auto& labels = platform::DebugOverlay::Labels();
    // 8 scenarios of 21 rows give 168 labels. Scenario i starts at label i * 21, which the loop
    // uses for its indexes.
    ASSERT_EQ(labels.size(), 8u * 21u);
    // Four columns 400 apart, as wide as a label, and two bands 500 apart. A block of 21 rows of
    // height 20 takes 420, so the bands do not overlap.
    const float origins[8][2] = {{100, 50},  {500, 50},  {900, 50},  {1300, 50},
                                 {100, 550}, {500, 550}, {900, 550}, {1300, 550}};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& first = labels[i * 21];
        EXPECT_EQ(first.rect, (platform::ScreenRect{origins[i][0], origins[i][1], 400, 20}));
        EXPECT_EQ(first.text, "Scenario : " + formulas->Scenarios()[i].first);
        // The last row lies 20 rows of 20 units below the first: for the first scenario, 50 + 400
        // = 450.
        EXPECT_EQ(labels[i * 21 + 20].rect.y, origins[i][1] + 400);
        EXPECT_EQ(labels[i * 21 + 1].text, "Time : 120 min");
    }
}

TEST_F(FormulaTestingScreen, AMissingOrWrongTemplateIsReported) {
    Load(false);
    EXPECT_EQ(formulas->Particles().size(), 0u);
    // Stops the test on an empty log, since the next line reads its first entry.
    ASSERT_FALSE(host.ErrorLog().empty());
    EXPECT_NE(host.ErrorLog()[0].find("no particle template"), std::string::npos);
    EXPECT_EQ(InfoCount("Hidden count : 0"), 1) << "the precomputation still runs, on no particle";
}

// Here the template exists but has no `Particle`, which gives a different message from a missing
// template and likewise no particles.
TEST_F(FormulaTestingScreen, ATemplateWithoutParticleIsReported) {
    Load(true, false);
    EXPECT_EQ(formulas->Particles().size(), 0u);
    ASSERT_FALSE(host.ErrorLog().empty());
    EXPECT_NE(host.ErrorLog()[0].find("carries no Particle"), std::string::npos);
}

} // namespace
