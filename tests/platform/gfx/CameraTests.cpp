// The camera's lens: a picture drawn into a part of the screen, as on a screen of that part.
#include "platform/gfx/Camera.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/gfx/RecordingDevice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace platform {
namespace {

class CameraLensTests : public ::testing::Test {
protected:
    CameraLensTests() : drawing(host.Backend()) {}

    Camera& AddCamera(Scene& scene, const std::string& name, bool orthographic) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetLocalPosition({1, -2, -12});
        object.GetTransform().SetLocalEulerAngles({8, -15, 0});
        Camera& camera = object.AddComponent<Camera>();
        camera.settings.orthographic = orthographic;
        camera.settings.fieldOfView = 40;
        camera.settings.orthographicSize = 4;
        return camera;
    }

    TestHost host;
    HeadlessDrawing drawing;
};

// A point seen through the lens lands where it would on a screen exactly the lens's rectangle,
// moved to that rectangle; off-centre, narrow, tall and larger than the screen alike.
TEST_F(CameraLensTests, APointLandsInTheLensWhereItWouldOnAScreenOfTheLens) {
    const CameraLens lenses[] = {
        {0.25f, 0.1f, 0.5f, 0.6f},   // inside, off-centre
        {0.0f, 0.3f, 0.3f, 0.7f},    // a tall strip on the left
        {-0.2f, -0.4f, 1.5f, 1.25f}, // spilling over the screen's edges
    };
    const Vector3 points[] = {{0, 0, 0}, {2.5f, 1.5f, 3}, {-4, -3, -2}, {9, 0, 10}};
    for (const bool orthographic : {false, true}) {
        for (const CameraLens& lens : lenses) {
            SCOPED_TRACE(std::string(orthographic ? "orthographic" : "perspective") + " lens " +
                         std::to_string(lens.x) + "," + std::to_string(lens.y));
            Camera* screen = nullptr;
            Camera* own = nullptr;
            host.Load([&](Scene& scene) {
                screen = &AddCamera(scene, "Screen", orthographic);
                own = &AddCamera(scene, "OwnScreen", orthographic);
            });
            const float width = static_cast<float>(screen->PixelWidth());
            const float height = static_cast<float>(screen->PixelHeight());
            ASSERT_GT(width, 0);
            screen->settings.lens = lens;
            // A target of the lens's size stands for a screen exactly that rectangle.
            own->settings.targetTexture = std::make_shared<RenderTexture>(
                static_cast<int>(std::lround(lens.width * width)),
                static_cast<int>(std::lround(lens.height * height)), 16);
            for (const Vector3& point : points) {
                const Vector3 alone = own->WorldToScreenPoint(point);
                const Vector3 through = screen->WorldToScreenPoint(point);
                EXPECT_NEAR(through.x, lens.x * width + alone.x, 0.05f) << point.x;
                EXPECT_NEAR(through.y, lens.y * height + alone.y, 0.05f) << point.y;
                EXPECT_FLOAT_EQ(through.z, alone.z);
            }
        }
    }
}

TEST_F(CameraLensTests, TheWholeScreenAndAnEmptyLensLeaveTheProjectionAsItWas) {
    Camera* camera = nullptr;
    host.Load([&](Scene& scene) { camera = &AddCamera(scene, "Camera", false); });
    const Matrix4 plain = camera->ProjectionMatrix();
    EXPECT_EQ(plain, Matrix4::Perspective(40, camera->Aspect(), camera->settings.nearClipPlane,
                                          camera->settings.farClipPlane));
    camera->settings.lens = {0.5f, 0.5f, 0, 0.5f};
    EXPECT_EQ(camera->ProjectionMatrix(), plain);
    // The middle of the view is the middle of the lens; in front, behind.
    camera->settings.lens = {0.5f, 0.25f, 0.5f, 0.5f};
    const Vector3 ahead = camera->GetTransform().WorldPosition() +
                          camera->GetTransform().WorldRotation() * Vector3{0, 0, 5};
    const Vector3 middle = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(middle.x, 0.75f * camera->PixelWidth(), 0.05f);
    EXPECT_NEAR(middle.y, 0.5f * camera->PixelHeight(), 0.05f);
    EXPECT_NEAR(middle.z, 5, 1e-4f);
    const Vector3 behind = camera->GetTransform().WorldPosition() -
                           camera->GetTransform().WorldRotation() * Vector3{0, 0, 5};
    EXPECT_LE(camera->WorldToScreenPoint(behind).z, 0);
}

// What a copy of a camera draws (the scattering mask's camera) goes through the same lens.
TEST_F(CameraLensTests, ACopiedCameraLooksThroughTheSameLens) {
    Camera* camera = nullptr;
    Camera* copy = nullptr;
    host.Load([&](Scene& scene) {
        camera = &AddCamera(scene, "Camera", false);
        copy = &scene.CreateObject("Copy").AddComponent<Camera>();
    });
    camera->settings.lens = {0.1f, 0.2f, 0.3f, 0.4f};
    copy->CopyFrom(*camera);
    EXPECT_EQ(copy->settings.lens, camera->settings.lens);
    EXPECT_EQ(copy->ProjectionMatrix(), camera->ProjectionMatrix());
}

} // namespace
} // namespace platform
