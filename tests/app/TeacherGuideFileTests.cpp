// Where the app finds the teacher's guide, and the entry screen's button that opens it in the
// desktop's browser (the URL opener replaced here by a recorder), or says it is not installed.
#include "app/files/ContactFile.hpp"
#include "app/files/TeacherGuideFile.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using AppPages::EntryPage;

TEST(TeacherGuideFileTest, IsLookedForInstalledThenInTheBuildTree) {
    EXPECT_EQ(TeacherGuideCandidates("/usr/bin"),
              (std::vector<fs::path>{"/usr/share/doc/pharmaco/guide-enseignant.html",
                                     "/usr/bin/packaging/guide-enseignant.html"}));
    EXPECT_TRUE(TeacherGuideCandidates("").empty());
    EXPECT_TRUE(TeacherGuideCandidates("bin").empty());
}

TEST(TeacherGuideFileTest, TheFirstExistingFileIsTaken) {
    const fs::path dir =
        fs::temp_directory_path() / ("pharmaco-guide-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.html");
    const fs::path second = dir / "b.html";
    const fs::path third = dir / "c.html";
    std::ofstream(second) << "<html></html>";
    std::ofstream(third) << "<html></html>";
    // A folder of that name is no page.
    EXPECT_EQ(FindTeacherGuide({dir / "a.html", dir / "folder.html", second, third}), second);
    EXPECT_EQ(FindTeacherGuide({dir / "a.html"}), std::nullopt);
    EXPECT_EQ(FindTeacherGuide({}), std::nullopt);
    fs::remove_all(dir);
}

class TeacherGuideButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
        AppRun::Load(host);
    }
    void TearDown() override { UrlOpener::SetHandler({}); }

    UiTestHost host;
    std::vector<std::string> opened;
};

TEST_F(TeacherGuideButtonTest, WithoutTheGuideALineSaysItIsNotInstalled) {
    // The test program's folder holds no guide of its own.
    ASSERT_EQ(FindTeacherGuide(TeacherGuideCandidates(ProgramFolder())), std::nullopt);
    EXPECT_FALSE(host.IsShown(EntryPage::GuideMissing));
    LogCapture log;
    ASSERT_TRUE(host.Click(EntryPage::GuideButton));
    SettlePopups(host);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(host.IsShown(EntryPage::GuideMissing));
    EXPECT_TRUE(host.IsShown(EntryPage::Root));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("guide-enseignant.html"), std::string::npos)
        << log.Warnings()[0];
}

TEST_F(TeacherGuideButtonTest, TheGuideOpensInTheBrowserAsALocalPage) {
    // The guide where a build tree keeps it beside the program.
    const fs::path page = TeacherGuideCandidates(ProgramFolder()).at(1);
    ASSERT_FALSE(fs::exists(page)) << page;
    // The build tree may hold that folder already: only what the test made is taken away.
    const bool madeFolder = fs::create_directories(page.parent_path());
    std::ofstream(page) << "<html></html>";
    ASSERT_TRUE(host.Click(EntryPage::GuideButton));
    SettlePopups(host);
    fs::remove(page);
    if (madeFolder) {
        fs::remove(page.parent_path());
    }
    EXPECT_EQ(opened, std::vector<std::string>{UrlOpener::FileUrl(page)});
    EXPECT_EQ(opened.at(0).rfind("file:///", 0), 0u) << opened.at(0);
    EXPECT_FALSE(host.IsShown(EntryPage::GuideMissing));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
