// Keeping a run's result: "Enregistrer" on the end screen writes the report and the CSV into the
// pictures folder the user's XDG settings name (or the home folder), only when asked, both files
// or neither, never over an older file; a folder that takes no files is said on screen and in the
// log. The report's names come from the run's title made safe, and the CSV, written for a French
// spreadsheet, reads back as pktable's numbers.
#include "AppRun.hpp"
#include "app/AppContent.hpp"
#include "app/tools/ReportSaver.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/tools/RunReport.hpp"

#include "app/run/BloodGraph.hpp"
#include "pktable/DrugBloodContent.hpp"
#include "pktable/PkTable.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/ui/TextLabel.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;
namespace fs = std::filesystem;
using AppPages::EndPage;
using AppPages::StudentPromptPage;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

// Sets an environment variable for the test's life, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(_name, value->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    const char* _name;
    std::optional<std::string> _old;
};

// A home folder of its own for each test, removed after it.
class TempHome {
public:
    TempHome() {
        std::string pattern = (fs::temp_directory_path() / "pharmaco-home-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempHome() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // Writes ~/.config/user-dirs.dirs with the pictures line.
    void UserDirs(const std::string& picturesLine) const {
        fs::create_directories(path / ".config");
        std::ofstream(path / ".config" / "user-dirs.dirs")
            << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
            << picturesLine << "\n";
    }

    fs::path path;
};

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The saved CSV read back as a French spreadsheet reads it: after the byte-order mark, lines
// ended by CR LF, ";" between cells. A quoted cell keeps its ";" and its doubled quote marks.
std::vector<std::vector<std::string>> SemicolonRows(const std::string& csv) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    EXPECT_TRUE(csv.starts_with(bom)) << "no byte-order mark";
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv.substr(bom.size()));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << line;
        line = line.substr(0, line.size() - 1);
        std::vector<std::string>& row = rows.emplace_back();
        std::string cell;
        bool quoted = false;
        bool wasCell = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ';' && !quoted) {
                row.push_back(cell);
                cell.clear();
            } else {
                cell += c;
            }
            wasCell = true;
        }
        if (wasCell) {
            row.push_back(cell);
        }
    }
    return rows;
}

// A number written with the decimal comma, as a spreadsheet reads it.
double CommaNumber(const std::string& cell) {
    EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
    std::string dotted = cell;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    std::size_t used = 0;
    const double value = std::stod(dotted, &used);
    EXPECT_EQ(used, dotted.size()) << cell;
    return value;
}

// pktable's table as its named columns' numbers, a row a minute.
std::vector<std::vector<double>> PkColumns(const std::string& table,
                                           const std::vector<std::string>& names) {
    std::istringstream rows(table);
    std::string line;
    std::getline(rows, line);
    std::vector<std::string> header;
    std::istringstream headerCells(line);
    for (std::string cell; std::getline(headerCells, cell, ',');) {
        header.push_back(cell);
    }
    std::vector<std::vector<double>> picked;
    while (std::getline(rows, line)) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) {
            cells.push_back(cell);
        }
        std::vector<double>& out = picked.emplace_back();
        for (const std::string& name : names) {
            const auto at = std::find(header.begin(), header.end(), name);
            EXPECT_NE(at, header.end()) << name;
            out.push_back(std::stod(cells.at(static_cast<std::size_t>(at - header.begin()))));
        }
    }
    return picked;
}

const std::vector<std::string> FrenchHeadings{
    "Minute",      "Libéré (%)",       "Absorbé (%)",         "Dégradé (%)",
    "Éliminé (%)", "Dans le sang (%)", "Concentration (mg/L)"};

class RunReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Suppository);
        AppRun::FinishRun(host);
    }

    // "Enregistrer", and the session's first time, the prompt confirmed with nothing written in it.
    void Save() {
        ASSERT_TRUE(host.Click(EndPage::SaveButton));
        if (host.IsShown(StudentPromptPage::Root)) {
            host.Step(0.1f, 5);
            ASSERT_TRUE(host.Click(StudentPromptPage::ConfirmButton));
            host.Step(0.1f, 5);
        }
    }
    std::string Message() const { return host.LabelText(EndPage::SaveMessage).value_or(""); }

    TempHome home;
    ScopedEnv homeVariable{"HOME", home.path.string()};
    ScopedEnv configVariable{"XDG_CONFIG_HOME", std::nullopt};
    UiTestHost host;
};

TEST_F(RunReportTest, SavesTheReportAndTheCurvesInThePicturesFolderOnlyWhenAsked) {
    home.UserDirs("XDG_PICTURES_DIR=\"$HOME/Images\"");
    const fs::path pictures = home.path / "Images";
    fs::create_directories(pictures);
    EXPECT_TRUE(Names(pictures).empty()) << "written before being asked";
    EXPECT_EQ(Message(), "");

    Save();
    const std::set<std::string> first = Names(pictures);
    // The picture, the curves and the sheet, under one name.
    ASSERT_EQ(first.size(), 3u);
    const std::string png = *first.rbegin();
    const std::string csv = *first.begin();
    const std::string pdf = *std::next(first.begin());
    EXPECT_TRUE(pdf.ends_with(".pdf")) << pdf;
    EXPECT_EQ(pdf.substr(0, pdf.size() - 4), png.substr(0, png.size() - 4));
    EXPECT_TRUE(Read(pictures / pdf).starts_with("%PDF-")) << pdf;
    const SimuManager* session = SimuManager::Instance().Get();
    EXPECT_TRUE(png.starts_with("pharmaco-Pataremacol-" +
                                std::to_string(session->userMainBoardParams.dosePA) +
                                "-mg-suppositoire-"))
        << png;
    EXPECT_TRUE(png.ends_with(".png")) << png;
    EXPECT_EQ(csv.substr(0, csv.size() - 4), png.substr(0, png.size() - 4));

    // The CSV is for a French spreadsheet: opening rows naming the run, then minute 0 to the
    // run's last, the same numbers as the table tool's exact percents and blood for the run's
    // dose and the case's patient.
    const int duration = static_cast<int>(session->maxDuration);
    const int weight = static_cast<int>(PatientWeightKg(*session));
    std::ostringstream table;
    std::ostringstream blood;
    std::ostringstream err;
    ASSERT_EQ(
        Quillon::Substance::RunPkTable(
            {"curves", "suppository", "pataremacol", "--to", std::to_string(duration)}, table, err),
        0);
    ASSERT_EQ(Quillon::Substance::RunPkTable({"blood", "suppository", "pataremacol", "--dose",
                                              std::to_string(session->userMainBoardParams.dosePA),
                                              "--weight", std::to_string(weight)},
                                             blood, err),
              0);
    const std::string saved = Read(pictures / csv);
    const auto rows = SemicolonRows(saved);
    ASSERT_EQ(rows.size(), 7u + static_cast<std::size_t>(duration) + 1);
    const std::vector<std::vector<std::string>> opening{
        {"Médicament", "Patarémacol"},
        {"Forme", "suppositoire"},
        {"Dose (mg)", std::to_string(session->userMainBoardParams.dosePA)},
        {"Poids du patient (kg)", std::to_string(weight)},
        {"Cas", FrenchAppContent().cases[0].title},
        {}};
    for (std::size_t i = 0; i < opening.size(); ++i) {
        EXPECT_EQ(rows[i], opening[i]) << "row " << i;
    }
    EXPECT_EQ(rows[6], FrenchHeadings);
    const auto amounts = PkColumns(
        table.str(), {"minute", "released_raw", "absorbed_raw", "degraded_raw", "eliminated_raw"});
    const auto inBlood = PkColumns(blood.str(), {"minute", "in_blood", "mg_per_l"});
    ASSERT_EQ(amounts.size(), static_cast<std::size_t>(duration) + 1);
    ASSERT_EQ(inBlood.size(), amounts.size());
    for (std::size_t minute = 0; minute < amounts.size(); ++minute) {
        SCOPED_TRACE("minute " + std::to_string(minute));
        const std::vector<std::string>& row = rows[7 + minute];
        ASSERT_EQ(row.size(), FrenchHeadings.size());
        ASSERT_EQ(inBlood[minute][0], amounts[minute][0]);
        std::vector<double> expected = amounts[minute];
        expected.insert(expected.end(), inBlood[minute].begin() + 1, inBlood[minute].end());
        for (std::size_t column = 0; column < row.size(); ++column) {
            EXPECT_EQ(CommaNumber(row[column]), expected[column]) << FrenchHeadings[column];
        }
    }

    // A whole picture, with the four amounts' colours in it.
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(ReadPng((pictures / png).string(), image, error)) << error;
    EXPECT_EQ(image.width, 1600);
    EXPECT_EQ(image.height, 1200);
    for (const Amount& amount : Amounts) {
        int found = 0;
        for (int y = 0; y < image.height; y += 2) {
            for (int x = 0; x < image.width; x += 2) {
                const std::uint8_t* p = image.At(x, y);
                found += std::abs(p[0] - amount.paperColor.r * 255) < 6 &&
                         std::abs(p[1] - amount.paperColor.g * 255) < 6 &&
                         std::abs(p[2] - amount.paperColor.b * 255) < 6;
            }
        }
        EXPECT_GT(found, 100) << amount.name << " missing from the report";
    }

    // The confirmation names the folder, the files' shared name and the three kinds.
    const std::string message = Message();
    EXPECT_NE(message.find(pictures.string()), std::string::npos) << message;
    EXPECT_NE(message.find("\n" + png.substr(0, png.size() - 4) + "\n"), std::string::npos)
        << message;
    for (const char* kind : {"(.png)", "(.csv)", "(.pdf)"}) {
        EXPECT_NE(message.find(kind), std::string::npos) << message;
    }

    // Saving again keeps the first pair and adds another; nothing else is left in the folder.
    Save();
    const std::set<std::string> second = Names(pictures);
    EXPECT_EQ(second.size(), 6u);
    for (const std::string& name : first) {
        EXPECT_TRUE(second.contains(name)) << name;
    }
    EXPECT_EQ(Read(pictures / csv), saved);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST_F(RunReportTest, WithoutAPicturesFolderTheHomeFolderTakesTheFiles) {
    for (const std::string& line : {std::string(), std::string("XDG_PICTURES_DIR=\"$HOME/Absent\""),
                                    std::string("XDG_PICTURES_DIR=\"Images\""),
                                    std::string("XDG_PICTURES_DIR=\"$(touch $HOME/ran)\"")}) {
        SCOPED_TRACE(line);
        home.UserDirs(line);
        EXPECT_EQ(PicturesFolder(), home.path);
    }
    Save();
    std::set<std::string> names = Names(home.path);
    names.erase(".config");
    EXPECT_EQ(names.size(), 3u);
    EXPECT_FALSE(fs::exists(home.path / "ran"));
}

TEST_F(RunReportTest, AFolderThatTakesNoFilesIsSaidAndNothingIsWritten) {
    ScopedEnv readOnlyHome{"HOME", "/sys"};
    Save();
    const AppContent& texts = FrenchAppContent();
    EXPECT_EQ(Message(),
              Fill(texts.Text("report.failed"), {"/sys", texts.Text("report.errorAccess")}));
    ASSERT_FALSE(host.ErrorLog().empty());
    EXPECT_NE(host.ErrorLog().back().find("/sys"), std::string::npos) << host.ErrorLog().back();
    // The message goes with the screen.
    ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
    host.Step(0.1f, 3);
    EXPECT_EQ(Message(), "");
}

// Every step of a save that fails says why, in French, naming the folder: the disk full while
// the picture, the curves or the sheet are written, a read-only disk, a folder that refuses new
// files, no home at all. Nothing is left in the folder, and the log says the system's own words.
TEST_F(RunReportTest, EachFailedStepSaysItsReasonAndLeavesNothing) {
    const AppContent& texts = FrenchAppContent();
    // The n-th file made (1 the picture, 2 the curves, 3 the sheet) fails to take its bytes.
    const auto fullAt = [](int failing) {
        auto made = std::make_shared<std::vector<int>>();
        ReportFileSystem system;
        system.makeTemporary = [made](char* pattern) {
            const int file = ::mkstemp(pattern);
            made->push_back(file);
            return file;
        };
        system.write = [made, failing](int file, const void* data, std::size_t size) -> ssize_t {
            if (static_cast<int>(made->size()) >= failing && file == (*made)[failing - 1]) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(file, data, size);
        };
        return system;
    };
    const auto refusing = [](int code) {
        ReportFileSystem system;
        system.makeTemporary = [code](char*) {
            errno = code;
            return -1;
        };
        return system;
    };
    const struct {
        const char* name;
        ReportFileSystem system;
        bool home;
        std::string reason;
        const char* logged;
    } cases[] = {
        {"disk full at the picture", fullAt(1), true, texts.Text("report.errorFull"),
         std::strerror(ENOSPC)},
        {"disk full at the curves", fullAt(2), true, texts.Text("report.errorFull"),
         std::strerror(ENOSPC)},
        {"disk full at the sheet", fullAt(3), true, texts.Text("report.errorFull"),
         std::strerror(ENOSPC)},
        {"read-only disk", refusing(EROFS), true, texts.Text("report.errorReadOnly"),
         std::strerror(EROFS)},
        {"no permission", refusing(EACCES), true, texts.Text("report.errorAccess"),
         std::strerror(EACCES)},
        {"HOME unset", {}, false, "", "HOME is not set"},
    };
    auto* saver = host.FindComponent<ReportSaver>(EndPage::Root);
    ASSERT_NE(saver, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.ClearLog();
        saver->files = c.system;
        const std::optional<ScopedEnv> noHome =
            c.home ? std::nullopt : std::make_optional<ScopedEnv>("HOME", std::nullopt);
        Save();
        const std::string expected =
            c.home ? Fill(texts.Text("report.failed"), {home.path.string(), c.reason})
                   : texts.Text("report.noFolder");
        EXPECT_EQ(Message(), expected);
        EXPECT_TRUE(Names(home.path).empty()) << *Names(home.path).begin() << " left behind";
        ASSERT_EQ(host.ErrorLog().size(), 1u);
        EXPECT_NE(host.ErrorLog()[0].find(c.logged), std::string::npos) << host.ErrorLog()[0];
    }
}

// Both files or neither: when every name for the CSV is taken, the PNG already named is taken
// back, and no temporary file stays.
TEST(SaveRunReportTest, LeavesBothFilesOrNeither) {
    TempHome folder;
    const std::string stem = "pharmaco-test";
    for (int attempt = 1; attempt <= 100; ++attempt) {
        fs::create_directory(
            folder.path / ((attempt == 1 ? stem : stem + "-" + std::to_string(attempt)) + ".csv"));
    }
    RgbaImage image{4, 4, std::vector<std::uint8_t>(64, 255)};
    const SavedReport saved = SaveRunReport(folder.path, stem, image, "minute\n0\n");
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.empty());
    for (const std::string& name : Names(folder.path)) {
        EXPECT_TRUE(name.ends_with(".csv")) << name << " left behind";
    }
    EXPECT_EQ(Names(folder.path).size(), 100u);
}

// With the sheet, all three files or none, under one name, never over an older file: a sheet's
// name already taken sends the three to the next name and leaves the older sheet as it was;
// every sheet name taken, or the sheet's bytes refused, writes nothing and leaves no temporary
// file.
TEST(SaveRunReportTest, TheSheetJoinsThePictureAndTheCurvesAllOrNone) {
    const RgbaImage image{4, 4, std::vector<std::uint8_t>(64, 255)};
    const std::string pdf = "%PDF-1.5 the sheet";
    // The third file made takes no bytes.
    const auto refusingTheSheet = [] {
        auto made = std::make_shared<int>(0);
        ReportFileSystem system;
        system.makeTemporary = [made](char* pattern) {
            ++*made;
            return ::mkstemp(pattern);
        };
        system.write = [made](int file, const void* data, std::size_t size) -> ssize_t {
            if (*made == 3) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(file, data, size);
        };
        return system;
    };
    const struct {
        const char* name;
        // The sheets' names taken before the save, r.pdf then r-2.pdf...
        int taken;
        ReportFileSystem system;
        bool ok;
        std::set<std::string> added;
    } cases[] = {
        {"a free name", 0, {}, true, {"r.png", "r.csv", "r.pdf"}},
        {"the sheet's name taken", 1, {}, true, {"r-2.png", "r-2.csv", "r-2.pdf"}},
        {"every sheet's name taken", 100, {}, false, {}},
        {"the sheet's bytes refused", 0, refusingTheSheet(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome folder;
        std::set<std::string> before;
        for (int attempt = 1; attempt <= c.taken; ++attempt) {
            const std::string name =
                attempt == 1 ? "r.pdf" : "r-" + std::to_string(attempt) + ".pdf";
            std::ofstream(folder.path / name) << "older";
            before.insert(name);
        }
        const SavedReport saved =
            SaveRunReport(folder.path, "r", image, "minute\n0\n", pdf, c.system);
        EXPECT_EQ(saved.ok, c.ok) << saved.error;
        std::set<std::string> expected = before;
        expected.insert(c.added.begin(), c.added.end());
        EXPECT_EQ(Names(folder.path), expected);
        for (const std::string& name : before) {
            EXPECT_EQ(Read(folder.path / name), "older") << name;
        }
        if (c.ok) {
            EXPECT_EQ(Read(saved.pdf), pdf);
            EXPECT_EQ(saved.files, (std::vector<fs::path>{saved.png, saved.csv, saved.pdf}));
        } else {
            EXPECT_FALSE(saved.error.empty());
        }
    }
}

// Where link() fails for any reason but EEXIST (no hard links: EPERM, ENOTSUP; EMLINK or ENOSYS
// on other file systems, a browser's among them), a check and a rename name the files instead:
// both are written, an older pair stays, and when the curves' name is taken the picture goes back
// to be named with the next stem.
TEST(SaveRunReportTest, FoldersWithoutHardLinksTakeTheFilesByRename) {
    const RgbaImage image{4, 4, std::vector<std::uint8_t>(64, 255)};
    for (const int code : {EPERM, ENOTSUP, EMLINK, ENOSYS, EXDEV}) {
        SCOPED_TRACE(std::strerror(code));
        TempHome folder;
        ReportFileSystem system;
        system.link = [code](const char*, const char*) {
            errno = code;
            return -1;
        };
        const SavedReport first = SaveRunReport(folder.path, "r", image, "minute\n0\n", system);
        ASSERT_TRUE(first.ok) << first.error;
        fs::create_directory(folder.path / "r-2.csv");
        const SavedReport second = SaveRunReport(folder.path, "r", image, "minute\n1\n", system);
        ASSERT_TRUE(second.ok) << second.error;
        EXPECT_EQ(second.png, folder.path / "r-3.png");
        EXPECT_EQ(second.csv, folder.path / "r-3.csv");
        EXPECT_EQ(Names(folder.path),
                  (std::set<std::string>{"r.png", "r.csv", "r-2.csv", "r-3.png", "r-3.csv"}));
        EXPECT_EQ(Read(folder.path / "r.csv"), "minute\n0\n");
        EXPECT_EQ(Read(folder.path / "r-3.csv"), "minute\n1\n");
        RgbaImage read;
        std::string error;
        EXPECT_TRUE(ReadPng((folder.path / "r-3.png").string(), read, error)) << error;
    }
}

// A text cell holding a separator or a quote mark is quoted, its quote marks doubled; numbers
// take the decimal comma; a row a minute, 0 to the duration.
TEST(RunCurvesCsvTest, QuotesTextsAndWritesDecimalCommas) {
    const CurvesCsvTexts texts{
        "Médicament",  "Forme",       "Dose (mg)",        "Poids du patient (kg)",
        "Cas",         "Minute",      "Libéré (%)",       "Absorbé (%)",
        "Dégradé (%)", "Éliminé (%)", "Dans le sang (%)", "Concentration (mg/L)"};
    const CurvesCsvRun run{"Phormine", "comprimé", "Cas 5 : \"l’enfant\" ; 3 ans", 62.5f, 20.5f};
    const auto scenario = Quillon::Substance::MakeScenario(GalenicForm::Tablet, DrugType::Phormine);
    const std::string csv =
        RunCurvesCsv(texts, run, *scenario, 3,
                     Quillon::Substance::BuiltInBloodContent().For(DrugType::Phormine));
    EXPECT_NE(csv.find("\r\nCas;\"Cas 5 : \"\"l’enfant\"\" ; 3 ans\"\r\n"), std::string::npos)
        << csv;
    const auto rows = SemicolonRows(csv);
    ASSERT_EQ(rows.size(), 7u + 4u);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Dose (mg)", "62,5"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Poids du patient (kg)", "20,5"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Cas", "Cas 5 : \"l’enfant\" ; 3 ans"}));
    EXPECT_EQ(rows[6], FrenchHeadings);
    for (int minute = 0; minute <= 3; ++minute) {
        const auto& row = rows[7 + static_cast<std::size_t>(minute)];
        ASSERT_EQ(row.size(), FrenchHeadings.size());
        EXPECT_EQ(row[0], std::to_string(minute));
        for (const std::string& cell : row) {
            CommaNumber(cell);
        }
    }
}

TEST(ReportStemTest, KeepsLettersDigitsAndDashesOnly) {
    const std::time_t when = 0;
    for (const auto& [title, start] :
         {std::pair{"Patarémacol 1000 mg (comprimé)", "pharmaco-Pataremacol-1000-mg-comprime-"},
          std::pair{"Phormine 50 mg (gélule gastrorésistante)",
                    "pharmaco-Phormine-50-mg-gelule-gastroresistante-"},
          std::pair{"../../etc/passwd", "pharmaco-etc-passwd-"}, std::pair{"", "pharmaco-"}}) {
        const std::string stem = ReportStem(title, when);
        EXPECT_TRUE(stem.starts_with(start)) << stem;
        EXPECT_EQ(stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "0123456789-"),
                  std::string::npos)
            << stem;
    }
}

} // namespace
