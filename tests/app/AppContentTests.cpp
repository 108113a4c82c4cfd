#include "app/AppContent.hpp"
#include "app/ToolTexts.hpp"
#include "app/AppScene.hpp"

#include "platform/core/Scene.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

bool HasError(const AppContent& content, const std::string& error) {
    return std::find(content.errors.begin(), content.errors.end(), error) != content.errors.end();
}

TEST(AppContentTest, TheFrenchTextsAreCompleteWithFourCases) {
    const AppContent& content = FrenchAppContent();
    EXPECT_TRUE(content.errors.empty()) << content.errors.front();
    for (std::string_view key : AppTextKeys()) {
        EXPECT_FALSE(content.Text(key).empty()) << key;
    }
    for (const AppCase& c : content.cases) {
        EXPECT_FALSE(c.title.empty());
        EXPECT_FALSE(c.description.empty());
    }
    EXPECT_EQ(content.Text("entry.class"), "En classe");
}

// A text on a screen whose key the list lacks would go missing from the content unreported, and
// the screen would show the key in brackets.
TEST(AppContentTest, EveryTextTheScreensShowHasItsKeyChecked) {
    platform::UiTestHost host;
    host.Load([](platform::Scene& scene) { BuildAppScene(scene, {.scattering = false}); });
    host.Step();
    std::set<std::string> shown;
    for (const platform::TextLabel* label : host.GetScene().FindAll<platform::TextLabel>(true)) {
        shown.insert(label->Text());
    }
    std::vector<std::string_view> keys = AppTextKeys();
    keys.insert(keys.end(), ToolTextKeys().begin(), ToolTextKeys().end());
    for (const auto& [key, text] : FrenchAppContent().texts) {
        if (shown.contains(text)) {
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
    }
}

struct Malformed {
    const char* json;
    const char* error;
};

void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.error;
}

class AppContentMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(AppContentMalformedTest, EachFaultIsNamed) {
    const AppContent content = ParseAppContent(GetParam().json);
    EXPECT_TRUE(HasError(content, GetParam().error))
        << (content.errors.empty() ? "no error" : content.errors.front());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AppContentMalformedTest,
    ::testing::Values(Malformed{"{\"texts\": ", "App texts: the text is not valid JSON"},
                      Malformed{"[1, 2]",
                                "App texts: expected an object with \"texts\" and \"cases\""},
                      Malformed{"{\"cases\": []}", "App texts: expected a \"texts\" object"},
                      Malformed{"{\"texts\": {}}", "App texts: expected a \"cases\" array"},
                      Malformed{"{\"texts\": {}}", "App texts: \"entry.class\" is missing"},
                      Malformed{"{\"texts\": {\"entry.class\": 3}}",
                                "App texts: \"entry.class\" must be a string or an object with a "
                                "\"text\" string"},
                      Malformed{"{\"texts\": {\"entry.class\": {\"claims\": []}}}",
                                "App texts: \"entry.class\" must be a string or an object with a "
                                "\"text\" string"},
                      Malformed{"{\"texts\": {}, \"cases\": [{}, {}, {}]}",
                                "App texts: \"cases\" must hold 4 cases, not 3"},
                      Malformed{"{\"texts\": {}, \"cases\": [{\"title\": \"A\"}, 2, {}, {}]}",
                                "App texts: case 1: \"description\" must be a string"},
                      Malformed{"{\"texts\": {}, \"cases\": [{}, 2, {}, {}]}",
                                "App texts: case 2: expected an object"},
                      Malformed{"{\"texts\": {}, \"cases\": [{}, {}, {}, {}]}",
                                "App texts: case 3: expected an \"explanations\" object"},
                      // Case 1's answer is the injection: no verdict needs it explained.
                      Malformed{"{\"texts\": {}, \"cases\": [{\"explanations\": "
                                "{\"Intravenous_Injection\": \"x\"}}]}",
                                "App texts: case 1: no verdict needs the explanation "
                                "\"Intravenous_Injection\""},
                      Malformed{"{\"texts\": {}, \"cases\": [{\"explanations\": {}}]}",
                                "App texts: case 1: explanation \"Suppository\" is missing"},
                      Malformed{"{\"texts\": {}, \"cases\": [{\"explanations\": "
                                "{\"drug\": 1}}]}",
                                "App texts: case 1: explanation \"drug\" must be a string"}));

TEST(AppContentTest, AMissingTextShowsItsKeyAndTheRestIsKept) {
    const AppContent content = ParseAppContent(
        R"({"texts": {"entry.class": "En classe", "entry.free": 1},
            "cases": [{"title": "T", "description": "D"}]})");
    EXPECT_EQ(content.Text("entry.class"), "En classe");
    EXPECT_EQ(content.Text("entry.free"), "[entry.free]");
    EXPECT_EQ(content.cases[0].title, "T");
    EXPECT_EQ(content.cases[0].description, "D");
}

} // namespace
