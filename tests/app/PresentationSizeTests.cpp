// At the presentation sizes the texts of one set keep one size, whichever of them has the
// least room: the amounts' names, the amounts' values, the answers of a popup, the case cards, the
// key figures.
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"

#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::TextLabel;
using platform::UiTestHost;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

struct Set {
    const char* name;
    const char* screen;
    std::vector<std::string> paths;
    // The button that shows the popup or panel the set is in.
    std::string opener = {};
};

std::vector<std::string> AmountParts(const std::string& part) {
    std::vector<std::string> paths;
    for (const char* amount : {"Liberated", "Absorbed", "Degraded", "Eliminated"}) {
        paths.push_back(AppPages::SimulationPage::LegendPart(amount, part));
    }
    return paths;
}

std::vector<std::string> CaseParts(const std::string& part) {
    std::vector<std::string> paths;
    for (int n = 1; n <= 4; ++n) {
        paths.push_back(AppPages::ObjectivePage::Case(n) + "/" + part);
    }
    return paths;
}

// Made when first asked for: the page objects' paths are set up by then.
const std::vector<Set>& Sets() {
    static const std::vector<Set> sets = {
        {"names", "simulation", AmountParts("Name")},
        {"values", "simulation", AmountParts("Value")},
        {"quitAnswers",
         "simulation",
         {AppPages::QuitPage::StayButton, AppPages::QuitPage::LeaveButton},
         AppPages::SimulationPage::QuitButton},
        {"caseTitles", "objective", CaseParts("CaseTitle")},
        {"caseTexts", "objective", CaseParts("CaseText")},
        {"figures",
         "end",
         {AppPages::EndPage::Figure("Peak"), AppPages::EndPage::Figure("HalfReleased"),
          AppPages::EndPage::Figure("HalfEliminated"), AppPages::EndPage::Figure("Shares")},
         AppPages::EndPage::FiguresButton},
    };
    return sets;
}

// The pixel sizes the set's texts are drawn at.
std::set<int> DrawnSizes(UiTestHost& host, const Set& set) {
    std::set<int> sizes;
    for (const std::string& path : set.paths) {
        const platform::SceneObject* object = host.Find(path);
        EXPECT_NE(object, nullptr) << path;
        const TextLabel* label =
            object != nullptr ? object->GetComponentInChildren<TextLabel>(true) : nullptr;
        if (label == nullptr || !label->Layout() || label->Layout()->lines.empty() ||
            label->Layout()->lines.front().glyphs.empty()) {
            ADD_FAILURE() << path << " draws no text";
            continue;
        }
        sizes.insert(label->Layout()->lines.front().glyphs.front().pixelSize);
    }
    return sizes;
}

TEST(PresentationSize, TheTextsOfOneSetKeepOneSize) {
    for (const platform::Vector2 window : {platform::Vector2{1280, 720}, {800, 1280}}) {
        for (const float scale : {1.0f, 1.25f, 1.5f}) {
            for (const Set& set : Sets()) {
                SCOPED_TRACE(testing::Message() << set.name << " at " << window.x << "x" << window.y
                                                << ", " << scale * 100 << " %");
                UiTestHost host;
                if (std::string(set.screen) == "end") {
                    // The end screen of a run played through, its figures filled in.
                    AppRun::Load(host, window);
                    AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Tablet);
                    AppRun::FinishRun(host);
                } else {
                    AppRun::Open(host, {.window = window, .screen = set.screen});
                }
                SimuManager::Instance()->textScale = scale;
                host.Step(1.0f / 60.0f, 2);
                if (!set.opener.empty()) {
                    ASSERT_TRUE(host.Click(set.opener));
                    SettlePopups(host);
                }
                const std::set<int> sizes = DrawnSizes(host, set);
                ASSERT_FALSE(sizes.empty());
                EXPECT_EQ(sizes.size(), 1u)
                    << "sizes from " << *sizes.begin() << " to " << *sizes.rbegin();
            }
        }
    }
}

} // namespace
