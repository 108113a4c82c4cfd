/*
 * Checks how a galenic form maps to a panel position and how positions show or hide panels in a
 * list. The panel test runs against scene objects in a test host, and its steps build on each
 * other's active states.
 */
#include "widgets/utils/PanelList.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

namespace {

using Quillon::Substance::GalenicForm;

TEST(FormPanelPosition, FormsTakeTheSummaryOrderAndAStrayValueHasNone) {
    EXPECT_EQ(FormPanelPosition(GalenicForm::Tablet), 0u);
    EXPECT_EQ(FormPanelPosition(GalenicForm::Gastro_Resistant_Tablet), 1u);
    EXPECT_EQ(FormPanelPosition(GalenicForm::Intravenous_Injection), 2u);
    EXPECT_EQ(FormPanelPosition(GalenicForm::Suppository), 3u);
    EXPECT_EQ(FormPanelPosition(static_cast<GalenicForm>(4)), std::nullopt);
}

TEST(PanelList, OnlyAPositionInsideTheListShowsItsPanel) {
    platform::TestHost host;
    platform::SceneObject* objects[2] = {};
    host.Load([&objects](platform::Scene& scene) {
        objects[0] = &scene.CreateObject("First");
        objects[1] = &scene.CreateObject("Second");
    });
    host.Step();
    // The third entry is an empty reference, so position 2 is inside the list but has no object.
    const PanelList panels{platform::Ref<platform::SceneObject>(objects[0]),
                           platform::Ref<platform::SceneObject>(objects[1]),
                           platform::Ref<platform::SceneObject>()};

    // Both objects start hidden so that a panel wrongly shown in the loop is noticed.
    HidePanels(panels);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    // No position, the empty entry, and one past the end of three.
    for (const auto position : {std::optional<std::size_t>{}, std::optional<std::size_t>{2},
                                std::optional<std::size_t>{3}}) {
        ShowPanelAt(panels, position);
        EXPECT_FALSE(objects[0]->ActiveSelf());
        EXPECT_FALSE(objects[1]->ActiveSelf());
    }
    ShowPanelAt(panels, 1);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_TRUE(objects[1]->ActiveSelf());

    // Panel 1 is still active here, so this also proves that the others get hidden.
    ShowOnlyPanelAt(panels, 0);
    EXPECT_TRUE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    // -1 selects nothing, yet panel 0 must still be hidden.
    ShowOnlyPanelAt(panels, -1);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    EXPECT_TRUE(host.ErrorLog().empty());
}

} // namespace
