#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/UiTestHost.hpp"

#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::LayoutRect;
using platform::UiRect;
using platform::UiTestHost;

UiRect ScreenRect(UiTestHost& host, const std::string& path) {
    const platform::SceneObject* object = host.Find(path);
    EXPECT_NE(object, nullptr) << path;
    const auto* rect = object != nullptr ? object->GetComponent<LayoutRect>() : nullptr;
    return rect != nullptr ? rect->ScreenRectangle() : UiRect{};
}

// A projector's very wide picture: the end screen's text does not run across the whole width
// while the curves keep to their side; the two panels stand together in the middle.
TEST(WideWindow, TheEndScreensPanelsStandBalancedInTheMiddle) {
    for (const platform::Vector2 window : {platform::Vector2{2560, 1080}, {3440, 1440}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        UiTestHost host;
        AppRun::Open(host, {.window = window, .screen = "end"});
        const UiRect run = ScreenRect(host, AppPages::EndPage::Run);
        const UiRect curves = ScreenRect(host, AppPages::EndPage::Curves);
        ASSERT_GT(curves.width, 0);
        EXPECT_LE(run.width, 1.3f * curves.width);
        EXPECT_LT(run.Max().x, curves.x);
        const float left = run.x;
        const float right = window.x - curves.Max().x;
        EXPECT_NEAR(left, right, 0.02f * window.x);
    }
}

} // namespace
