#include "platform/core/Log.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/controller/ModelRotator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;
using Lumivex::Controller::ModelRotator;

namespace {

// The signed turn of the model about its up axis, in degrees (-180..180).
float Yaw(const Transform& model) {
    const float y = model.LocalEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

class ModelRotatorTest : public ::testing::Test {
protected:
    void Build(float inertiaForce = 20.0f) {
        host.ClearLog();
        host.Load([=, this](Scene& scene) {
            model = &scene.CreateObject("Model").GetTransform();
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            SceneObject& surface =
                UiFactory::CreateElement(scene, "Surface", canvas, UiFactory::Fill());
            surface.AddComponent<Image>().color = Color::Clear();
            surface.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
            rotator = &surface.AddComponent<ModelRotator>();
            rotator->SetModelToRotate(model);
            rotator->SetInertiaForces(inertiaForce, inertiaForce, inertiaForce);
        });
        host.Step();
    }

    // One frame in which the pointer moves `pixels` to the right: "Mouse X" reads pixels / 10.
    void MovePointer(float pixels) {
        host.MovePointerTo({500.0f, 500.0f});
        host.MovePointerTo({500.0f + pixels, 500.0f});
    }

    UiTestHost host;
    Transform* model = nullptr;
    ModelRotator* rotator = nullptr;
    PointerEventData event;
};

TEST_F(ModelRotatorTest, DragTurnsTheModelAgainstThePointerAboutItsOwnUpAxis) {
    Build();
    model->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    const Quaternion before = model->LocalRotation();
    MovePointer(10.0f);
    ASSERT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    rotator->OnDrag(event);
    // Turned about the model's own Y, which the 90 degree tilt has laid along the world's -Z.
    const Quaternion expected = before * Quaternion::AngleAxis(-3.4906585f, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(model->LocalRotation(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(model->LocalRotation(), before), 3.4906585f, 1e-3f);
}

TEST_F(ModelRotatorTest, DragByAxisValues) {
    Build();
    const struct {
        float pixels;
        float yaw;
    } cases[] = {{10.0f, -3.4906585f}, {-20.0f, 6.981317f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        model->SetLocalRotation(Quaternion::Identity());
        MovePointer(c.pixels);
        rotator->OnDrag(event);
        EXPECT_NEAR(Yaw(*model), c.yaw, 1e-3f) << c.pixels;
    }
}

TEST_F(ModelRotatorTest, DragWithTwoFingersDownIsIgnored) {
    Build();
    Input::FeedTouchDown(0, {100, 100});
    Input::FeedTouchDown(1, {300, 100});
    Input::FeedMouseMove({510, 500});
    host.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    rotator->OnDrag(event);
    EXPECT_FLOAT_EQ(Yaw(*model), 0.0f);
}

// A drag at `pixelsPerSecond` to the right for `seconds`, in frames of 1 / fps seconds, as the
// event system sends it: one drag event per frame.
void Drag(UiTestHost& host, ModelRotator& rotator, float pixelsPerSecond, float fps,
          float seconds) {
    PointerEventData event;
    const float frame = 1.0f / fps;
    Vector2 pointer{500.0f, 500.0f};
    Input::FeedMouseMove(pointer);
    host.Step(frame);
    for (float t = 0.0f; t < seconds; t += frame) {
        pointer.x += pixelsPerSecond * frame;
        Input::FeedMouseMove(pointer);
        host.Step(frame);
        rotator.OnDrag(event);
    }
}

// Released while moving, the model goes on turning the way it was dragged at the drag's speed,
// slowing to a stop, by the same angle whatever the frame rate: speed / inertia force.
TEST_F(ModelRotatorTest, ReleaseKeepsTurningAndSlowsToTheSameStopAtAnyFrameRate) {
    // 600 pixels a second: "Mouse X" 60 a second, 60 x 200 x pi / 180 degrees a second.
    const float speed = -60.0f * 200.0f * 0.017453292f;
    std::vector<float> turns;
    for (const float fps : {10.0f, 60.0f, 200.0f}) {
        SCOPED_TRACE(fps);
        Build(20.0f);
        Drag(host, *rotator, 600.0f, fps, 0.5f);
        EXPECT_NEAR(rotator->CurrentRotationSpeed(), speed, 0.01f * std::abs(speed));
        const float released = Yaw(*model);
        rotator->OnEndDrag(event);
        host.Step(1.0f / fps);
        const float afterOne = Yaw(*model) - released;
        EXPECT_LT(afterOne, 0.0f) << "the inertia turned the other way";
        for (int frame = 0; frame < 10 * static_cast<int>(fps); ++frame) {
            host.Step(1.0f / fps);
        }
        EXPECT_EQ(rotator->CurrentRotationSpeed(), 0.0f) << "still turning after ten seconds";
        turns.push_back(Yaw(*model) - released);
        EXPECT_NEAR(turns.back(), speed / 20.0f, 0.1f);
    }
    EXPECT_NEAR(turns[0], turns[2], 0.1f);
}

// A pointer held still before release, or a new drag, leaves no spin.
TEST_F(ModelRotatorTest, AStillReleaseOrANewDragLeavesNoInertia) {
    Build(5.0f);
    Drag(host, *rotator, 600.0f, 60.0f, 0.3f);
    host.Step(0.05f, 4);
    const float held = Yaw(*model);
    rotator->OnEndDrag(event);
    host.Step(1.0f / 60.0f, 30);
    EXPECT_FLOAT_EQ(Yaw(*model), held);

    Drag(host, *rotator, 600.0f, 60.0f, 0.3f);
    rotator->OnEndDrag(event);
    host.Step(1.0f / 60.0f, 3);
    ASSERT_NE(rotator->CurrentRotationSpeed(), 0.0f);
    Drag(host, *rotator, 0.0f, 60.0f, 0.05f);
    const float caught = Yaw(*model);
    host.Step(1.0f / 60.0f, 30);
    EXPECT_FLOAT_EQ(Yaw(*model), caught) << "the old spin went on under a new drag";
}

TEST_F(ModelRotatorTest, NonPositiveInertiaIsReportedAndReleasesTurnNoFurther) {
    Build(0.0f);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("must be > 0"), std::string::npos);
    MovePointer(10.0f);
    rotator->OnEndDrag(event);
    host.Step(1.0f / 60.0f, 5);
    EXPECT_FLOAT_EQ(Yaw(*model), 0.0f);
}

TEST_F(ModelRotatorTest, RealDragOverTheSurfaceTurnsTheModel) {
    Build();
    ASSERT_TRUE(host.Drag("Canvas/Surface", {0.5f, 0.5f}, {0.52f, 0.5f}));
    EXPECT_LT(Yaw(*model), -0.5f);
    EXPECT_GT(Yaw(*model), -30.0f);
}

TEST_F(ModelRotatorTest, ResetRotationRestoresItsOwnObjectsFirstFrameRotation) {
    Build();
    Transform& own = rotator->GetTransform();
    const Quaternion start = own.WorldRotation();
    own.SetLocalRotation(Quaternion::Euler(10, 80, 5));
    rotator->ResetRotation();
    EXPECT_NEAR(Quaternion::Angle(own.WorldRotation(), start), 0.0f, 1e-3f);
    EXPECT_NEAR(own.LocalEulerAngles().y, 30.0f, 1e-3f);
}

TEST(ModelRotatorPlatformTest, DesktopBuildsUseThePcInertia) {
    ASSERT_EQ(ModelRotator::RunningPlatform(), Lumivex::Controller::TargetPlatform::Desktop);
    UiTestHost host;
    ModelRotator* rotator = nullptr;
    host.Load(
        [&](Scene& scene) { rotator = &scene.CreateObject("R").AddComponent<ModelRotator>(); });
    host.Step();
    EXPECT_FLOAT_EQ(rotator->InertiaForce(), 10.0f);
}

} // namespace
