// The organic view's organ switch and the case shown on the simulation screen, through the real
// app scene, headless.
#include "app/AppScene.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

bool Shown(const UiTestHost& host, const std::string& path) {
    const SceneObject* object = host.Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

bool Drawn(const UiTestHost& host, const std::string& path) {
    const auto* renderer = host.FindComponent<Renderer>(path);
    return renderer != nullptr && renderer->Enabled();
}

// The switch hides the organs that hide the particles' ways, and nothing else of the model.
TEST(AnatomyControlsTest, TheOrganSwitchShowsAndHidesTheOrgansOnTheOrganicViewOnly) {
    UiTestHost host;
    host.Load([](Scene& scene) {
        BuildAppScene(scene, {.scattering = false, .startScreen = "simulation"});
    });
    host.Step(0.1f, 3);
    const char* const organs[] = {"Anatomy/Heart", "Anatomy/LeftKidney", "Anatomy/RightKidney",
                                  "Anatomy/UrinarySystem", "Anatomy/DigestiveSystem"};
    const std::string toggle = "Canvas/Simulation/Organs/Switch";
    auto* box = host.FindComponent<Quillon::UI::SlidingCheckbox>(toggle);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsLeft()) << "the organs start shown, the switch on the right";
    for (const char* organ : organs) {
        EXPECT_TRUE(Drawn(host, organ)) << organ;
    }
    ASSERT_TRUE(host.Click(toggle));
    EXPECT_TRUE(box->IsLeft());
    for (const char* organ : organs) {
        EXPECT_FALSE(Drawn(host, organ)) << organ;
    }
    EXPECT_TRUE(Drawn(host, "Anatomy/Liver")) << "the liver is not one of the switch's organs";
    EXPECT_TRUE(Drawn(host, "Anatomy/BloodVessels")) << "the vessels have their own switch";
    ASSERT_TRUE(host.Click(toggle));
    for (const char* organ : organs) {
        EXPECT_TRUE(Drawn(host, organ)) << organ;
    }
    ASSERT_TRUE(host.Click("Canvas/Simulation/Controls/CompartmentalButton"));
    EXPECT_FALSE(Shown(host, "Canvas/Simulation/Organs"));
    ASSERT_TRUE(host.Click("Canvas/Simulation/Controls/OrganicButton"));
    EXPECT_TRUE(Shown(host, "Canvas/Simulation/Organs"));
}

// In class entry the screen recalls the case being treated, and only that one; the free entry
// has no case.
TEST(AnatomyControlsTest, TheClassCaseIsRecalledOnTheSimulationScreen) {
    for (int objective = 1; objective <= 4; ++objective) {
        SCOPED_TRACE(objective);
        UiTestHost host;
        host.Load([](Scene& scene) { BuildAppScene(scene, {.scattering = false}); });
        host.Step();
        ASSERT_TRUE(host.Click("Canvas/Entry/ClassEntry"));
        ASSERT_TRUE(host.Click("Canvas/Objective/Objective" + std::to_string(objective)));
        ASSERT_TRUE(host.Click("Canvas/MainBoardClass/Choices/Phormine"));
        ASSERT_TRUE(host.Click("Canvas/MainBoardClass/Choices/Injection"));
        host.FindComponent<Slider>("Canvas/MainBoardClass/Choices/DoseSlider")->SetValue(5);
        host.Step();
        ASSERT_TRUE(host.Click("Canvas/MainBoardClass/Choices/StartButton"));
        ASSERT_TRUE(host.Click("Canvas/Summary/Choice/StartButton"));
        ASSERT_TRUE(Shown(host, "Canvas/Simulation"));
        for (int shown = 1; shown <= 4; ++shown) {
            EXPECT_EQ(Shown(host, "Canvas/Simulation/Case/Case" + std::to_string(shown)),
                      shown == objective)
                << shown;
        }
        const auto text =
            host.LabelText("Canvas/Simulation/Case/Case" + std::to_string(objective) + "/CaseText");
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find(std::string("Cas ") + std::to_string(objective)), std::string::npos)
            << *text;
    }

    UiTestHost host;
    host.Load([](Scene& scene) { BuildAppScene(scene, {.scattering = false}); });
    host.Step();
    ASSERT_TRUE(host.Click("Canvas/Entry/FreeEntry"));
    ASSERT_TRUE(host.Click("Canvas/FreeEntryWelcome/Card/CloseButton"));
    ASSERT_TRUE(host.Click("Canvas/MainBoardFree/Choices/Phormine"));
    ASSERT_TRUE(host.Click("Canvas/MainBoardFree/Choices/Injection"));
    host.FindComponent<Slider>("Canvas/MainBoardFree/Choices/DoseSlider")->SetValue(5);
    host.Step();
    ASSERT_TRUE(host.Click("Canvas/MainBoardFree/Choices/StartButton"));
    ASSERT_TRUE(host.Click("Canvas/Summary/Choice/StartButton"));
    ASSERT_TRUE(Shown(host, "Canvas/Simulation"));
    EXPECT_FALSE(Shown(host, "Canvas/Simulation/Case"));
}

} // namespace
