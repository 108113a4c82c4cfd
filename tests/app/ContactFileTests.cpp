// The contact address a school sets in a file, the user's own or a machine-wide one: where it is
// looked for, what is taken, and a faulty file named in one line with the built-in address kept.
#include "app/AppContent.hpp"
#include "app/files/ContactFile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ContactFileTest, OnlyAPlainAddressIsTaken) {
    // These samples bound what may be taken: dots, plus, underscore and hyphen before the @, then
    // a domain of at least two labels, where even the last may hold a digit, as in x1.y2.
    for (const char* good :
         {"contact@lycee-exemple.fr", "pharma.td+2026@univ.example.org", "a_b-c@x1.y2"}) {
        EXPECT_TRUE(IsPlainEmailAddress(good)) << good;
    }
    // Each would break the contact text's markup, add parts to the mailto: URL, or is no
    // address at all.
    for (const char* bad : {"",
                            "contact",
                            "contact@",
                            "@lycee.fr",
                            "contact@localhost",
                            "a b@lycee.fr",
                            "a@lycee.fr?cc=x@y.fr",
                            "a@lycee.fr&body=x",
                            "<b>a</b>@lycee.fr",
                            "a@lycee.fr>",
                            "a@-lycee.fr",
                            "a@lycee-.fr",
                            "a@lycee..fr",
                            ".a@lycee.fr",
                            "a.@lycee.fr",
                            "a..b@lycee.fr",
                            "a@b@lycee.fr",
                            "a%20b@lycee.fr",
                            "a\"@lycee.fr",
                            "é@lycee.fr",
                            "mailto:a@lycee.fr"}) {
        EXPECT_FALSE(IsPlainEmailAddress(bad)) << bad;
    }
}

TEST(ContactFileTest, TheUsersConfigFolderComesBeforeTheSchoolsAndTheProgramsFolder) {
    // The four arguments are the user's config folder, the home folder, the colon-separated
    // machine-wide folders and the program's folder. The last gets pharmaco-contact.txt directly,
    // with no pharmaco subfolder. The parentheses around the vector keep the commas in its braces
    // from splitting the macro's arguments.
    EXPECT_EQ(
        ContactFileCandidates("/cfg", "/home/u", "/etc/school", "/opt/pharmaco"),
        (std::vector<fs::path>{"/cfg/pharmaco/contact.txt", "/etc/school/pharmaco/contact.txt",
                               "/opt/pharmaco/pharmaco-contact.txt"}));
    // Unset, empty or relative: the XDG rules fall back on ~/.config.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "cfg", "./cfg"}) {
        EXPECT_EQ(ContactFileCandidates(xdg, "/home/u", "/etc/school", "/opt/pharmaco"),
                  (std::vector<fs::path>{"/home/u/.config/pharmaco/contact.txt",
                                         "/etc/school/pharmaco/contact.txt",
                                         "/opt/pharmaco/pharmaco-contact.txt"}))
            << (xdg != nullptr ? xdg : "unset");
    }
    // With no absolute folder to build on, the list is empty: a relative home gives no ~/.config,
    // "rel" is skipped, and an empty program folder adds no entry.
    EXPECT_EQ(ContactFileCandidates(nullptr, "home", "rel", ""), std::vector<fs::path>{});
}

// The machine-wide folders, in the order XDG_CONFIG_DIRS gives them; /etc/xdg when it names
// none, and its relative folders skipped.
TEST(ContactFileTest, EachMachineWideConfigFolderIsLookedInInOrder) {
    // The default stands in only for a null or empty variable. "rel" and ":" do name something, so
    // they give no folder at all rather than /etc/xdg. In "/a::rel:./b:/c/" the empty and relative
    // parts drop out, leaving /a and /c/, whose trailing slash does not change the path.
    const struct {
        const char* dirs;
        std::vector<fs::path> expected;
    } cases[] = {
        {nullptr, {"/etc/xdg/pharmaco/contact.txt"}},
        {"", {"/etc/xdg/pharmaco/contact.txt"}},
        {"/etc/xdg", {"/etc/xdg/pharmaco/contact.txt"}},
        {"/etc/school:/etc/xdg",
         {"/etc/school/pharmaco/contact.txt", "/etc/xdg/pharmaco/contact.txt"}},
        {"/a::rel:./b:/c/", {"/a/pharmaco/contact.txt", "/c/pharmaco/contact.txt"}},
        {"rel", {}},
        {":", {}},
    };
    for (const auto& c : cases) {
        // The user's file heads every expected list, and the empty program folder passed below
        // adds nothing at its end, so only the machine-wide part differs from case to case.
        std::vector<fs::path> expected{"/cfg/pharmaco/contact.txt"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(ContactFileCandidates("/cfg", "/home/u", c.dirs, ""), expected)
            << (c.dirs != nullptr ? c.dirs : "unset");
    }
}

// Gives each test a folder of its own, named after the running test, so files written by one are
// not found by another.
class ContactFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("pharmaco-contact-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; removing a folder that is not there is no
        // error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The name may hold subfolders, which must exist already, since a stream creates none. An
    // existing file is replaced. Binary mode keeps "\r\n" as given, and the temporary stream
    // closes at the end of its statement, so the file is complete when the path is returned.
    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path folder;
};

TEST_F(ContactFileReadTest, TheFirstFileThereGivesTheAddress) {
    // A comment line, Windows line ends, a blank line and spaces around the address: all of it
    // must be passed over to reach the address.
    const fs::path school =
        Write("school.txt", "# Adresse du lycée\r\n\n  td@lycee.example.fr \r\n");
    const fs::path other = Write("other.txt", "other@lycee.example.fr\n");
    const ContactFile read = ReadContactFile({folder / "absent.txt", school, other});
    EXPECT_EQ(read.address, "td@lycee.example.fr");
    EXPECT_EQ(read.error, std::nullopt);
    // No file at all is the normal case, not a fault: neither an address nor an error comes back.
    EXPECT_EQ(ReadContactFile({folder / "absent.txt"}).address, std::nullopt);
    EXPECT_EQ(ReadContactFile({folder / "absent.txt"}).error, std::nullopt);
}

TEST_F(ContactFileReadTest, AFaultyFileIsNamedInOneLineAndNoAddressTaken) {
    // Blank and comment lines count in the line numbers, and a line must be an address as a whole:
    // one standing inside a sentence is not picked out.
    const struct {
        const char* text;
        std::string fault;
    } cases[] = {
        {"td@lycee.fr\nautre@lycee.fr\n", "line 2: a second address"},
        {"# rien\n\n", "no address in it"},
        {"Écrivez à td@lycee.fr\n", "line 1: not a plain e-mail address (name@domain.example)"},
        {"td@lycee.fr?subject=x\n", "line 1: not a plain e-mail address (name@domain.example)"},
    };
    for (const auto& c : cases) {
        const fs::path path = Write("contact.txt", c.text);
        // The second candidate is good, so an empty address shows that a faulty file ends the
        // search instead of passing it on.
        const ContactFile read = ReadContactFile({path, Write("next.txt", "next@lycee.fr")});
        EXPECT_EQ(read.address, std::nullopt) << c.text;
        EXPECT_EQ(read.error, "Contact file " + path.string() + ": " + c.fault +
                                  "; the built-in address is kept");
    }
    // 5000 bytes of '#' would otherwise read as one comment line and give "no address in it"; the
    // size is the fault reported.
    EXPECT_EQ(ReadContactFile({Write("big.txt", std::string(5000, '#'))}).error,
              "Contact file " + (folder / "big.txt").string() +
                  ": larger than 4096 bytes; the built-in address is kept");
    // A folder under the candidate's name counts as found and faulty, unlike an absent file, which
    // is skipped.
    fs::create_directories(folder / "dir");
    EXPECT_EQ(ReadContactFile({folder / "dir"}).error,
              "Contact file " + (folder / "dir").string() +
                  ": not a regular file; the built-in address is kept");
}

// Sets an environment variable for the test's life, then puts back what was there.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again, not left empty.
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

// A school's address in a machine-wide folder of XDG_CONFIG_DIRS serves every user who has
// none of their own; the first folder that has a file decides, a faulty one included.
TEST_F(ContactFileReadTest, TheSchoolsFileServesUsersWithoutTheirOwn) {
    // Both variables point into the test's folder, so the config folders of the machine running
    // the test stay out of the search.
    const ScopedEnv home("XDG_CONFIG_HOME", (folder / "user").string());
    const ScopedEnv dirs("XDG_CONFIG_DIRS",
                         (folder / "school").string() + ":" + (folder / "xdg").string());
    for (const char* dir : {"user", "school", "xdg"}) {
        fs::create_directories(folder / dir / "pharmaco");
    }
    const auto write = [this](const char* dir, const std::string& text) {
        return Write(std::string(dir) + "/pharmaco/contact.txt", text);
    };
    // The files are written from the last place searched to the first, so each new one must take
    // over from those already there.
    write("xdg", "xdg@lycee.example.fr\n");
    EXPECT_EQ(ReadContactFile(ContactFileCandidates()).address, "xdg@lycee.example.fr");
    const fs::path school = write("school", "# Le lycée\ntd@lycee.example.fr\n");
    EXPECT_EQ(ReadContactFile(ContactFileCandidates()).address, "td@lycee.example.fr");
    write("user", "moi@univ.example.org\n");
    EXPECT_EQ(ReadContactFile(ContactFileCandidates()).address, "moi@univ.example.org");
    fs::remove(folder / "user" / "pharmaco" / "contact.txt");
    // The good file in "xdg" is still there, yet the school's faulty one decides. Two addresses on
    // one line make that line no plain address, so the fault is not "a second address", which is
    // for a later line.
    write("school", "td@lycee.example.fr autre@lycee.example.fr\n");
    const ContactFile faulty = ReadContactFile(ContactFileCandidates());
    EXPECT_EQ(faulty.address, std::nullopt);
    EXPECT_EQ(faulty.error, "Contact file " + school.string() +
                                ": line 1: not a plain e-mail address (name@domain.example); "
                                "the built-in address is kept");
}

// The contact text names and links to the school's address in place of the built-in one.
TEST(ContactFileTest, TheContactTextTakesTheAddress) {
    AppContent content = ParseAppContent(
        R"({"texts": {"contact.address": "built@in.example",
                      "contact.text": "Écrivez à <link={address}>{address}</link>."}})");
    EXPECT_EQ(content.Text("contact.text"),
              "Écrivez à <link=built@in.example>built@in.example</link>.");
    content.SetContactAddress("td@lycee.fr");
    EXPECT_EQ(content.Text("contact.text"), "Écrivez à <link=td@lycee.fr>td@lycee.fr</link>.");
    // A second change must work like the first, so the {address} places have to survive the first
    // filling.
    content.SetContactAddress("x@y.fr");
    EXPECT_EQ(content.Text("contact.text"), "Écrivez à <link=x@y.fr>x@y.fr</link>.");
}

} // namespace
