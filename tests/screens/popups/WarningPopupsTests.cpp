/*
 * Checks two popups that act on being shown. The overdose warning reads the drug from the session
 * and leaves one of its two labels visible, so the session has to be set before the popup is
 * activated. The welcome popup turns its content on at the end of the frame it is shown in, which
 * a probe component confirms from inside that frame.
 */
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Ui.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/popups/FreeEntryWlelcomePopup.hpp"
#include "screens/popups/OverdoseWarningPopup.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

namespace {

using namespace Quillon::Substance;

TEST(OverdoseWarningPopup, ShowsOnlyTheTextOfTheLearnersDrug) {
    platform::UiTestHost host;
    SimuManager* session = nullptr;
    platform::SceneObject* popup = nullptr;
    platform::TextLabel* pata = nullptr;
    platform::TextLabel* phor = nullptr;
    host.Load([&](platform::Scene& scene) {
        session = &scene.CreateObject("Session").AddComponent<SimuManager>();
        using F = platform::UiFactory;
        platform::SceneObject& canvas = F::CreateCanvas(scene, "Canvas");
        popup = &F::CreateElement(scene, "Warning", canvas, F::Fill());
        pata = &F::CreateLabel(scene, "Pata", *popup, F::Fill(), "Patarémacol");
        phor = &F::CreateLabel(scene, "Phor", *popup, F::Fill(), "Phormine");
        popup->AddComponent<OverdoseWarningPopup>().SetTexts(pata, phor);
        popup->SetActive(false);
    });
    host.Step();
    // The value 7 matches neither drug and ends up with the Phormine text: the choice is
    // Patarémacol or everything else, so one label is visible in each row.
    const struct {
        DrugType drug;
        bool pataShown;
    } cases[] = {{DrugType::Phormine, false},
                 {DrugType::Patarémacol, true},
                 {static_cast<DrugType>(7), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.drug));
        // Set before the activation because the text is picked on showing. The expected label
        // changes from row to row, so a choice left over from the previous row would be noticed.
        session->userMainBoardParams.drugType = c.drug;
        popup->SetActive(true);
        host.Step();
        EXPECT_EQ(pata->Object().ActiveSelf(), c.pataShown);
        EXPECT_EQ(phor->Object().ActiveSelf(), !c.pataShown);
        popup->SetActive(false);
        host.Step();
    }
}

// Records, at each frame's end, whether the welcome content was already shown at the start
// of that frame's frame callbacks.
class FrameProbe : public platform::Cloneable<FrameProbe> {
public:
    // Must be set before the first frame, since OnFrame dereferences it without a check.
    platform::Ref<platform::SceneObject> watched;
    bool shownDuringFrame = false;

protected:
    // Overwritten in each frame, so after a single step it describes that step alone.
    void OnFrame() override { shownDuringFrame = watched->ActiveSelf(); }
};

TEST(FreeEntryWlelcomePopup, ItsContentAppearsAtTheEndOfTheFrameItIsShownIn) {
    platform::UiTestHost host;
    platform::SceneObject* popup = nullptr;
    platform::SceneObject* content = nullptr;
    FrameProbe* probe = nullptr;
    host.Load([&](platform::Scene& scene) {
        popup = &scene.CreateObject("Welcome");
        content = &scene.CreateObject("Content");
        content->GetTransform().SetParent(&popup->GetTransform());
        content->SetActive(false);
        popup->AddComponent<FreeEntryWlelcomePopup>().SetContent(content);
        // Hidden again before a frame has run, so the content is still off when the test shows the
        // popup.
        popup->SetActive(false);
        probe = &scene.CreateObject("Probe").AddComponent<FrameProbe>();
        probe->watched = content;
    });
    host.Step();
    popup->SetActive(true);
    EXPECT_FALSE(content->ActiveSelf()) << "not at once";
    host.Step();
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_FALSE(probe->shownDuringFrame) << "only once the frame has run";
}

TEST(FreeEntryWlelcomePopup, WithoutContentNothingHappens) {
    platform::UiTestHost host;
    platform::SceneObject* popup = nullptr;
    host.Load([&](platform::Scene& scene) {
        popup = &scene.CreateObject("Welcome");
        popup->AddComponent<FreeEntryWlelcomePopup>();
    });
    // The popup stays visible from loading, so three frames leave time for its end-of-frame work.
    // Missing content must be passed over without an error.
    host.Step(1.0f / 60.0f, 3);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(host.ErrorLog().empty());
}

} // namespace
