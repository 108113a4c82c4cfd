/*
 * Feeds pointer, key, button and touch events into the static Input state and checks what the
 * following frames read back. A fed key or button event shows once the host steps, so the tests
 * feed, step and then assert. The fixture gives each test an empty scene that has already run one
 * frame.
 */
#include "platform/ui/Input.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([](Scene&) {});
        host.Step();
    }
    UiTestHost host;
};

TEST_F(InputTest, MouseXIsTheHorizontalMovementOfTheFrame) {
    host.MovePointerTo({100, 200});
    host.MovePointerTo({140, 180});
    // The axes are a tenth of the pixel movement, with Y flipped: 140 - 100 = 40 gives 4, while
    // 180 - 200 = -20 gives +2, since screen y grows downwards.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    EXPECT_EQ(Input::MouseDelta(), (Vector2{40, -20}));
    host.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

TEST_F(InputTest, KeysAndButtonsGoDownOnceAndAPressBetweenFramesIsSeen) {
    Input::FeedKey(Key::Return, true);
    host.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    EXPECT_TRUE(Input::GetKey(Key::Return));
    host.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Return));
    EXPECT_TRUE(Input::GetKey(Key::Return));
    Input::FeedKey(Key::Return, false);
    host.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Return));
    EXPECT_FALSE(Input::GetKey(Key::KeypadEnter));

    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    // Press and release both arrive before this step, so the down and up flags must be set in the
    // same frame.
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TwoFingerTouchReportsPositionsMovementsAndPhases) {
    struct Seen {
        int count;
        TouchPhase phase0;
        Vector2 delta0;
        Vector2 delta1;
    };
    std::vector<Seen> frames;
    host.GetEngine().AddStageHook(FrameStage::Input, [&frames] {
        if (Input::TouchCount() == 2) {
            frames.push_back({2, Input::GetTouch(0).phase, Input::GetTouch(0).deltaPosition,
                              Input::GetTouch(1).deltaPosition});
        } else {
            // Canceled is a filler that none of the phase checks below can mistake for a real
            // phase.
            frames.push_back({Input::TouchCount(), TouchPhase::Canceled, {}, {}});
        }
    });
    // Two moving steps split each 50-pixel path into 25 per frame: began, two moves and ended,
    // then the extra Step adds the fifth frame, without touches.
    host.TwoFingerTouch({100, 100}, {200, 100}, {50, 100}, {250, 100}, 2);
    host.Step();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].phase0, TouchPhase::Began);
    EXPECT_EQ(frames[1].phase0, TouchPhase::Moved);
    EXPECT_EQ(frames[1].delta0, (Vector2{-25, 0}));
    EXPECT_EQ(frames[1].delta1, (Vector2{25, 0}));
    EXPECT_EQ(frames[2].delta0, (Vector2{-25, 0}));
    EXPECT_EQ(frames[3].phase0, TouchPhase::Ended);
    EXPECT_EQ(frames[4].count, 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

} // namespace
} // namespace platform
