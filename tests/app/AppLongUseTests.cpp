// Long use of the app: twenty replays of a run and twenty reloads of the scene each come back to
// the same number of scene objects, components and timed routines at the run's end.
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/UiTestHost.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace platform;
using namespace AppPages;

struct Levels {
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t routines = 0;
    bool operator==(const Levels&) const = default;
};

void PrintTo(const Levels& l, std::ostream* out) {
    *out << l.objects << " objects, " << l.components << " components, " << l.routines
         << " routines";
}

void Count(const SceneObject& object, Levels& levels) {
    ++levels.objects;
    levels.components += object.ComponentCount();
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        Count(transform.GetChild(i).Object(), levels);
    }
}

Levels LevelsOf(Scene& scene) {
    Levels levels;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Count(scene.GetRoot(i), levels);
    }
    levels.routines = scene.Routines().Count();
    return levels;
}

class AppLongUseTest : public ::testing::Test {
protected:
    // Half-second frames until the screen shows; then the screen's fades and the deferred
    // destructions settle.
    bool StepUntilShown(const std::string& path) {
        for (int i = 0; i < 200 && !host.IsShown(path); ++i) {
            host.Step(0.5f);
        }
        host.Step(0.1f, 30);
        return host.IsShown(path);
    }

    UiTestHost host;
};

TEST_F(AppLongUseTest, TwentyReplaysAndTwentyReloadsComeBackToTheirLevels) {
    // The reloads start on the end screen too, the run played through again.
    AppRun::Open(host, {.screen = "end", .scattering = true, .frames = 0});
    ASSERT_TRUE(StepUntilShown(EndPage::Root));
    const Levels atEnd = LevelsOf(host.GetScene());

    // The first replay's popup adds its veil to the screens under it once; from then on every
    // replay ends where the first did.
    Levels afterReplay;
    for (int replay = 1; replay <= 20; ++replay) {
        SCOPED_TRACE(replay);
        ASSERT_TRUE(host.Click(EndPage::RedoButton));
        ASSERT_TRUE(host.Click(RedoPage::WithoutPopups));
        ASSERT_TRUE(host.IsShown(SimulationPage::Root));
        ASSERT_TRUE(host.Click(SimulationPage::Speed4));
        ASSERT_TRUE(StepUntilShown(EvaluationPage::Root));
        ASSERT_TRUE(host.Click(EvaluationPage::NextButton));
        ASSERT_TRUE(StepUntilShown(EndPage::Root));
        if (replay == 1) {
            afterReplay = LevelsOf(host.GetScene());
            EXPECT_LE(afterReplay.components, atEnd.components + 1);
        }
        EXPECT_EQ(LevelsOf(host.GetScene()), afterReplay);
    }
    for (int reload = 1; reload <= 20; ++reload) {
        SCOPED_TRACE(reload);
        const Ref<SceneObject> canvas(host.Find(CanvasRoot));
        ASSERT_TRUE(host.Click(EndPage::RestartButton));
        EXPECT_FALSE(canvas) << "the scene was not reloaded";
        // The reload plays the run through again to the end screen it starts on.
        ASSERT_TRUE(StepUntilShown(EndPage::Root));
        EXPECT_EQ(LevelsOf(host.GetScene()), atEnd);
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
