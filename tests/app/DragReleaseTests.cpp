// Drags let go as a hand lets go, through the app scene on the headless host: the button comes
// up in the frame of the last move or in the frame after it, at slow and fast frame rates. The
// dose slider ends on the value under the release point and the model keeps its spin.
#include "AppPages.hpp"
#include "AppRun.hpp"

#include "platform/core/Quaternion.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace platform;

const std::string& DoseSlider = AppPages::ClassBoard.DoseSlider;
const std::string& DragArea = AppPages::SimulationPage::ModelDragArea;

struct Release {
    float fps;
    bool withLastMove;
};

void PrintTo(const Release& release, std::ostream* out) {
    *out << release.fps << " fps, let go " << (release.withLastMove ? "moving" : "a frame later");
}

std::string Name(const ::testing::TestParamInfo<Release>& info) {
    return std::to_string(static_cast<int>(info.param.fps)) + "fps_" +
           (info.param.withLastMove ? "inTheLastMovesFrame" : "inTheNextFrame");
}

class DragReleaseTest : public ::testing::TestWithParam<Release> {
protected:
    DragPace Pace() const {
        return {.frameSeconds = 1.0f / GetParam().fps,
                .releaseWithLastMove = GetParam().withLastMove};
    }

    UiTestHost host;
};

// The slider's value where a press at point puts it, the slider first moved away.
float ValueUnder(UiTestHost& host, Slider& slider, Vector2 point) {
    slider.SetValue(slider.minValue());
    host.ClickAt(point);
    return slider.value();
}

TEST_P(DragReleaseTest, TheDoseSliderEndsOnTheValueUnderTheReleasePoint) {
    AppRun::Open(host, {.screen = "board"});
    auto* slider = host.FindComponent<Slider>(DoseSlider);
    ASSERT_NE(slider, nullptr);
    const auto from = host.ScreenPoint(DoseSlider, {0.1f, 0.5f});
    const auto before = host.ScreenPoint(DoseSlider, {0.6f, 0.5f});
    const auto to = host.ScreenPoint(DoseSlider, {0.85f, 0.5f});
    ASSERT_TRUE(from && before && to);
    // Four moves: the one before the last lands on `before`.
    host.DragBetween(*from, *to, 4, Pace());
    const float released = slider->value();
    const float expected = ValueUnder(host, *slider, *to);
    ASSERT_NE(ValueUnder(host, *slider, *before), expected) << "the last move would not show";
    EXPECT_EQ(released, expected);
}

TEST_P(DragReleaseTest, TheModelKeepsTurningAfterAMovingRelease) {
    AppRun::Open(host, {.frames = 30});
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    session->PauseSimu();
    const Transform& anatomy = host.Find("Anatomy")->GetTransform();
    // A tenth of the view in half a second at 8 frames a second, an eighth of that at 60.
    ASSERT_TRUE(host.Drag(DragArea, {0.45f, 0.5f}, {0.55f, 0.5f}, 4, Pace()));
    const Quaternion released = anatomy.WorldRotation();
    host.Step(1.0f / GetParam().fps, static_cast<int>(GetParam().fps));
    EXPECT_GT(Quaternion::Angle(released, anatomy.WorldRotation()), 2.0f)
        << "the spin was lost at the release";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DragReleaseTest,
                         ::testing::Values(Release{8, true}, Release{8, false}, Release{10, true},
                                           Release{10, false}, Release{60, true},
                                           Release{60, false}, Release{200, true},
                                           Release{200, false}),
                         Name);

} // namespace
