// Tab walks each screen of the app in reading order: every control once a round, rows from the
// top and each row from the left, a column to the right read after the one before it.
#include "AppRun.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiTestHost.hpp"

#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        path = t->Object().Name() + "/" + path;
    }
    return path;
}

struct Stop {
    std::string path;
    UiRect rect;
};

// The controls Tab can reach now.
std::set<std::string> Reachable() {
    std::set<std::string> paths;
    for (const Selectable* control : Selectable::AllSelectables()) {
        if (control->IsInteractable() && control->navigation.mode != Navigation::Mode::None) {
            paths.insert(PathOf(control->Object()));
        }
    }
    return paths;
}

// One round of Tab from the focus the screen gave, until a control comes back.
std::vector<Stop> TabRound(UiTestHost& host, std::size_t most) {
    std::vector<Stop> round;
    for (std::size_t i = 0; i <= most; ++i) {
        host.PressKey(Key::Tab);
        const SceneObject* focused = EventSystem::Current()->CurrentSelectedGameObject();
        if (focused == nullptr) {
            break;
        }
        const std::string path = PathOf(*focused);
        if (!round.empty() && round.front().path == path) {
            break;
        }
        const LayoutRect* rect = focused->GetComponent<LayoutRect>();
        round.push_back({path, rect != nullptr ? rect->ScreenRectangle() : UiRect{}});
    }
    return round;
}

// b read right after a: further along a's row, or on a row below, or at the top of a column
// to the right of a.
bool ReadsAfter(const UiRect& a, const UiRect& b) {
    const auto within = [](const UiRect& band, const UiRect& box) {
        const float middle = box.y + box.height / 2;
        return middle >= band.y && middle <= band.y + band.height;
    };
    if (within(a, b) || within(b, a)) {
        return b.x > a.x;
    }
    return b.y >= a.y || b.x >= a.x + a.width;
}

struct Screen {
    const char* name;
    // Opens it on the host.
    void (*open)(UiTestHost& host);
};

void Open(UiTestHost& host, const char* screen) {
    AppRun::Open(host, {.screen = screen, .seconds = 1.0f / 60.0f, .frames = 30});
    SettlePopups(host);
}

const Screen Screens[] = {
    {"entry", [](UiTestHost& host) { Open(host, "entry"); }},
    {"contact popup",
     [](UiTestHost& host) {
         Open(host, "entry");
         host.Click(AppPages::EntryPage::ContactButton);
         SettlePopups(host);
     }},
    {"objective", [](UiTestHost& host) { Open(host, "objective"); }},
    {"class board", [](UiTestHost& host) { Open(host, "board"); }},
    {"free board",
     [](UiTestHost& host) {
         Open(host, "entry");
         host.Click(AppPages::EntryPage::FreeEntry);
         SettlePopups(host);
         host.Click(AppPages::WelcomePage::CloseButton);
         SettlePopups(host);
     }},
    {"summary", [](UiTestHost& host) { Open(host, "summary"); }},
    {"simulation", [](UiTestHost& host) { Open(host, "simulation"); }},
    {"evaluation", [](UiTestHost& host) { Open(host, "evaluation"); }},
    {"end", [](UiTestHost& host) { Open(host, "end"); }},
};

TEST(TabOrderTest, EveryScreenIsWalkedInReadingOrder) {
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.name);
        UiTestHost host;
        screen.open(host);
        const std::set<std::string> reachable = Reachable();
        ASSERT_GE(reachable.size(), 2u);
        const std::vector<Stop> round = TabRound(host, reachable.size() + 1);
        std::set<std::string> visited;
        for (const Stop& stop : round) {
            visited.insert(stop.path);
        }
        EXPECT_EQ(visited, reachable) << "Tab does not reach each control once a round";
        // The round starts where the screen put the focus: one step of it wraps to the top.
        int wraps = 0;
        for (std::size_t i = 0; i < round.size(); ++i) {
            const Stop& a = round[i];
            const Stop& b = round[(i + 1) % round.size()];
            if (!ReadsAfter(a.rect, b.rect)) {
                ++wraps;
                EXPECT_LE(wraps, 1) << a.path << " then " << b.path;
            }
        }
    }
}

// The entry screen from the top row, the guide on the left and the sound on the right, down to
// its last row, as its words read.
TEST(TabOrderTest, TheEntryScreenGoesFromTheGuideToQuit) {
    UiTestHost host;
    Open(host, "entry");
    std::vector<std::string> names;
    for (const Stop& stop : TabRound(host, 10)) {
        names.push_back(stop.path.substr(stop.path.rfind('/') + 1));
    }
    ASSERT_FALSE(names.empty());
    // The round from the first control of the screen.
    const auto first = std::find(names.begin(), names.end(), "GuideButton");
    ASSERT_NE(first, names.end());
    std::rotate(names.begin(), first, names.end());
    const std::vector<std::string> expected{"GuideButton",      "SoundButton",   "ClassEntry",
                                            "FreeEntry",        "ContactButton", "TextSizeButton",
                                            "FullScreenButton", "QuitButton"};
    EXPECT_EQ(names, expected);
}

} // namespace
