// The dosage form travelling its route, the simple path follower and the camera-facing helper.
#include "particles/ForceFacingCamera.hpp"
#include "particles/GalenicFormBehaviour.hpp"
#include "particles/GalenicFormFollowPath.hpp"

#include "PathScene.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

namespace {

using namespace particles_test;
using Quillon::Substance::DrugType;

// Drives a dosage form along a straight route of 100 units and checks when it moves, hides and
// shows again. SetUp leaves the form's object inactive, so a test can set drug, speed and times
// before ShowForm activates it. Frame moves the session's clock and then steps the host, while a
// test that steps the host directly leaves curDuration as it stands. The last two tests use the
// same scene for the path follower and the camera-facing helper.
class GalenicFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            session = &MakeSession(scene);
            route = &MakePath(scene, "Route", OrganType::Stomach, false, {{0, 0, 0}, {100, 0, 0}});
            auto& object = scene.CreateObject("Tablet");
            renderer = &object.AddComponent<platform::Renderer>();
            image = &object.AddComponent<platform::Image>();
            form = &object.AddComponent<GalenicFormFollowPath>();
            form->SetPath(route->path.Get());
            form->SetTimesToExitStomach(10.0f, 20.0f);
            object.SetActive(false);
        });
        host.Step(dt);
    }

    void ShowForm() { form->Object().SetActive(true); }
    // The clock is moved before the step, so components see the new minute within the same frame.
    // curDuration holds whole minutes: at a multiplier of 60 a frame adds 0.25 * 60 = 15 simulated
    // seconds, so it rises on each fourth frame.
    void Frame() {
        clock += dt * session->timeMultiplier;
        session->curDuration = std::floor(clock / 60.0f);
        host.Step(dt);
    }
    float X() const { return form->GetTransform().WorldPosition().x; }

    platform::TestHost host;
    SimuManager* session = nullptr;
    OrganPath* route = nullptr;
    platform::Renderer* renderer = nullptr;
    platform::Image* image = nullptr;
    GalenicFormFollowPath* form = nullptr;
    float clock = 0.0f;
    const float dt = 0.25f;
};

TEST_F(GalenicFormTest, TheDrugPicksTheArrivalTime) {
    for (const auto& [drug, minutes] :
         {std::pair{DrugType::Patarémacol, 10.0f}, std::pair{DrugType::Phormine, 20.0f},
          std::pair{static_cast<DrugType>(7), 20.0f}}) {
        session->userMainBoardParams.drugType = drug;
        // Deactivated first so that each pass goes through an activation with its own drug set; on
        // an active object ShowForm would change nothing.
        form->Object().SetActive(false);
        ShowForm();
        EXPECT_EQ(form->TravelTime(), minutes);
    }
}

// The form keeps pace with the run's clock from the frame it is shown: at the app's speeds its
// first second is minutes of the run, which a form standing still would lag behind its drug.
TEST_F(GalenicFormTest, RunsTheRouteWithTheClockFromTheMomentItIsShown) {
    session->timeMultiplier = 60.0f;
    // Moved off the route, so that the zero position below can only come from the activation; no
    // frame runs in between.
    form->GetTransform().SetWorldPosition({50, 50, 0});
    ShowForm();
    EXPECT_EQ(form->GetTransform().WorldPosition(), Vector3::Zero()) << "put on the first waypoint";
    EXPECT_TRUE(renderer->Enabled());
    for (int i = 1; i <= 12; ++i) {
        Frame();
        EXPECT_EQ(form->Timer(), 15.0f * static_cast<float>(i)) << "15 simulated seconds a frame";
        EXPECT_FLOAT_EQ(X(), form->Timer() / 600.0f * 100.0f) << "ten minutes for the route";
        EXPECT_FALSE(form->HasReachEnd());
    }
}

TEST_F(GalenicFormTest, HidesForGoodOnArrival) {
    session->timeMultiplier = 60.0f;
    ShowForm();
    // Frame 40 brings the clock to 40 * 15 = 600 seconds and curDuration to 10. The check ahead of
    // each frame proves that the form has not arrived by minute 9.
    while (session->curDuration < 10.0f) {
        ASSERT_FALSE(form->HasReachEnd());
        Frame();
    }
    EXPECT_TRUE(form->HasReachEnd());
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(image->Enabled());
    form->Show();
    EXPECT_FALSE(renderer->Enabled()) << "the initializer's Show leaves an arrived form hidden";
    EXPECT_FALSE(image->Enabled());

    // The next run: shown before the flag is cleared, so hidden until the next Show.
    form->Object().SetActive(false);
    // curDuration is still 10 and no frame runs from here on, so the checks see just what
    // activation and Show do.
    ShowForm();
    EXPECT_FALSE(form->HasReachEnd());
    EXPECT_FALSE(renderer->Enabled());
    form->Show();
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(image->Enabled());
}

TEST_F(GalenicFormTest, AnUnsetArrivalTimeHidesAfterTheFirstSecond) {
    form->SetTimesToExitStomach(0.0f, 0.0f);
    ShowForm();
    // Three steps make 0.75 seconds and the fourth completes the first second. curDuration does
    // not move, as Frame is not used.
    host.Step(dt, 3);
    EXPECT_TRUE(renderer->Enabled());
    host.Step(dt);
    EXPECT_TRUE(form->HasReachEnd());
    EXPECT_FALSE(renderer->Enabled());
}

TEST_F(GalenicFormTest, ATravelTimeBeyondTheRunNeverArrives) {
    session->maxDuration = 15.0f;
    session->userMainBoardParams.drugType = DrugType::Phormine;
    session->timeMultiplier = 120.0f;
    ShowForm();
    // A frame is 0.25 * 120 = 30 simulated seconds, so the run ends after 30 frames at minute 15,
    // short of the 20 minutes set for this drug.
    while (session->curDuration < session->maxDuration) {
        Frame();
    }
    EXPECT_FALSE(form->HasReachEnd());
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(GalenicFormTest, StandsStillWhilePausedAndStillChecksArrival) {
    session->timeMultiplier = 60.0f;
    ShowForm();
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    session->timeMultiplier = 0.0f;
    const float x = X();
    host.Step(dt, 20);
    EXPECT_EQ(X(), x);
    // Set by hand and followed by a plain step: Frame would work it out again from the clock,
    // which stands at 8 * 15 = 120 seconds, and put it back to 2.
    session->curDuration = 10.0f;
    host.Step(dt);
    EXPECT_TRUE(form->HasReachEnd());
}

TEST_F(GalenicFormTest, AbsentLooksAreLookedUpOnTheObjectAndOtherwiseSkipped) {
    // SetUp never hands the form its renderer or image, so it has to find them itself. With the
    // renderer gone, Hide and Show must still reach the image.
    host.GetScene().Destroy(*renderer);
    host.Step(dt);
    ShowForm();
    form->Hide();
    EXPECT_FALSE(image->Enabled());
    form->Show();
    EXPECT_TRUE(image->Enabled());
}

TEST_F(GalenicFormTest, APathFollowerRunsItsPathInAFixedTime) {
    session->timeMultiplier = 10.0f;
    auto& follower = host.GetScene().CreateObject("Follower").AddComponent<GalenicFormBehaviour>();
    follower.SetTimeToTravel(100.0f);
    follower.SetPath(route);
    host.Step(dt, 2);
    EXPECT_FLOAT_EQ(follower.Timer(), 5.0f);
    EXPECT_FLOAT_EQ(follower.GetTransform().WorldPosition().x, 5.0f);
    // The timer is at 5 after two steps of 0.25 * 10. A hundred more add 250, well past the travel
    // time of 100.
    host.Step(dt, 100);
    EXPECT_EQ(follower.GetTransform().WorldPosition(), (Vector3{100, 0, 0}))
        << "stays on the last waypoint";
    EXPECT_TRUE(follower.IsShown());

    // The reference follower must not be used once its object is destroyed, so the outcome is read
    // from this Ref.
    platform::Ref<GalenicFormBehaviour> lost = &follower;
    follower.SetPath(nullptr);
    host.Step(dt);
    EXPECT_FALSE(lost) << "an absent path destroys the follower";
}

TEST_F(GalenicFormTest, AFacingHelperTurnsLikeTheCamera) {
    auto& cameraObject = host.GetScene().CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    cameraObject.GetTransform().SetWorldRotation(platform::Quaternion::Euler(0, -40, 15));
    auto& facing = host.GetScene().CreateObject("Label").AddComponent<ForceFacingCamera>();
    facing.SetTargetToFace(&camera);
    host.Step(dt, 2);
    // Forward alone would leave the turn about that axis unchecked; together with up it fixes the
    // whole orientation.
    EXPECT_NEAR(
        Vector3::Distance(facing.GetTransform().Forward(), cameraObject.GetTransform().Forward()),
        0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(facing.GetTransform().Up(), cameraObject.GetTransform().Up()),
                0.0f, 1e-4f);
}

} // namespace
