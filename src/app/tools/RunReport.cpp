#include "app/tools/RunReport.hpp"

#include "app/AppBuild.hpp"
#include "app/tools/ReportPainter.hpp"
#include "app/tools/RunFigures.hpp"

#include "pktable/PkTable.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

using namespace platform;
using Quillon::Substance::GalenicScenario;

namespace {

constexpr int Width = 1600;
constexpr int Height = 1200;
const Color Paper = Color::White();
const Color Ink = AppStyle::DarkInk;
const Color Grid = Color::FromBytes(214, 220, 230);

struct Plot {
    float x, y, width, height;
    int duration;
    float X(float minute) const { return x + minute / static_cast<float>(duration) * width; }
    float Y(float percent) const {
        return y + height - std::clamp(percent, 0.0f, 100.0f) / 100 * height;
    }
};

// One amount's curve minute by minute; dashed as the simulation draws it, every other 20 pixels.
void DrawCurve(ReportPainter& painter, const Plot& plot, const GalenicScenario& s,
               const Amount& amount, int duration, Color color, float thickness) {
    float travelled = 0;
    for (int minute = 1; minute <= duration; ++minute) {
        const float x0 = plot.X(static_cast<float>(minute - 1));
        const float y0 = plot.Y(AmountPercent(s, amount.state, static_cast<float>(minute - 1)));
        const float x1 = plot.X(static_cast<float>(minute));
        const float y1 = plot.Y(AmountPercent(s, amount.state, static_cast<float>(minute)));
        travelled += std::hypot(x1 - x0, y1 - y0);
        if (amount.curve == CurveStyle::Solid || static_cast<int>(travelled / 20) % 2 == 0) {
            painter.Line(x0, y0, x1, y1, thickness, color);
        }
    }
}

const Color PlotBackdrop = Color::FromBytes(246, 248, 251);

// An earlier run's colour: the amount's, a third of the way from the plot's backdrop, opaque so
// that the segments of one curve do not darken where they meet.
Color Faded(Color color) {
    constexpr float share = 0.35f;
    return {color.r * share + PlotBackdrop.r * (1 - share),
            color.g * share + PlotBackdrop.g * (1 - share),
            color.b * share + PlotBackdrop.b * (1 - share), 1};
}

// One failed step of a save: the system's words and its errno value.
struct StepError {
    std::string message;
    int code = 0;
};

StepError SystemError(int code) {
    return {std::strerror(code), code};
}

// Writes data to a new temporary file in folder; returns its path, or empty with error set.
std::filesystem::path WriteTemporary(const std::filesystem::path& folder, const std::string& data,
                                     const ReportFileSystem& system, StepError& error) {
    std::string pattern = (folder / ".pharmaco-XXXXXX").string();
    const int file = system.makeTemporary(pattern.data());
    if (file < 0) {
        error = SystemError(errno);
        return {};
    }
    std::size_t written = 0;
    int writeError = 0;
    while (written < data.size()) {
        const ssize_t n = system.write(file, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            writeError = n < 0 && errno != 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const int syncError = writeError == 0 && ::fsync(file) != 0 ? errno : 0;
    const int closeError = ::close(file) != 0 ? errno : 0;
    if (writeError != 0 || syncError != 0 || closeError != 0) {
        error =
            SystemError(writeError != 0 ? writeError : (syncError != 0 ? syncError : closeError));
        ::unlink(pattern.c_str());
        return {};
    }
    ::chmod(pattern.c_str(), 0644);
    return pattern;
}

std::string Transliterated(const std::string& text) {
    static const std::pair<const char*, char> accents[] = {
        {"é", 'e'}, {"è", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"à", 'a'}, {"â", 'a'}, {"ä", 'a'},
        {"î", 'i'}, {"ï", 'i'}, {"ô", 'o'}, {"ö", 'o'}, {"ù", 'u'}, {"û", 'u'}, {"ü", 'u'},
        {"ç", 'c'}, {"É", 'E'}, {"È", 'E'}, {"À", 'A'}, {"Ç", 'C'}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [accent, plain] : accents) {
            const std::size_t n = std::strlen(accent);
            if (text.compare(i, n, accent) == 0) {
                out += plain;
                i += n;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i++];
        }
    }
    return out;
}

enum class Claimed { No, Linked, Renamed };

// Gives the temporary file the name only if the name is free (errno EEXIST when it is not).
// Where link() fails for any other reason (no hard links on a memory stick, EMLINK or ENOSYS on
// other file systems, a browser's), a rename after a check takes its place: it moves the
// temporary file, which an undo then moves back.
Claimed Claim(const std::filesystem::path& temporary, const std::filesystem::path& name,
              const ReportFileSystem& system) {
    if (system.link(temporary.c_str(), name.c_str()) == 0) {
        return Claimed::Linked;
    }
    if (errno == EEXIST) {
        return Claimed::No;
    }
    if (::access(name.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return Claimed::No;
    }
    return ::rename(temporary.c_str(), name.c_str()) == 0 ? Claimed::Renamed : Claimed::No;
}

} // namespace

RgbaImage DrawRunReport(const ReportContent& content) {
    ReportPainter painter(Width, Height, Paper);
    float y = 50;
    y += painter.Text(content.run.title, 60, y, Width - 120, 44, Ink, FontFace::Bold) + 16;
    if (!content.caseLine.empty()) {
        y += painter.Text(content.caseLine, 60, y, Width - 120, 26, Ink, FontFace::Bold) + 8;
    }
    if (!content.verdict.empty()) {
        y += painter.Text(content.verdict, 60, y, Width - 120, 24, Ink) + 20;
    }

    const Plot plot{140, std::max(y + 60, 260.0f), 900, 560, std::max(content.run.duration, 1)};
    painter.Text(content.percentUnit, 60, plot.y - 46, 400, 22, Ink);
    painter.Fill(plot.x, plot.y, plot.width, plot.height, PlotBackdrop);
    for (int i = 0; i <= 4; ++i) {
        const float gy = plot.Y(static_cast<float>(i) * 25);
        painter.Fill(plot.x, gy - 1, plot.width, 2, Grid);
        painter.Text(std::to_string(i * 25), plot.x - 80, gy - 14, 70, 20, Ink, FontFace::Regular,
                     TextAlign::Right);
    }
    for (int hour = 0; hour * 60 <= plot.duration; hour += 3) {
        const float hx = plot.X(static_cast<float>(hour * 60));
        painter.Fill(hx - 1, plot.y + plot.height, 2, 12, Ink);
        painter.Text(std::to_string(hour), hx - 30, plot.y + plot.height + 14, 60, 20, Ink,
                     FontFace::Regular, TextAlign::Center);
    }
    painter.Text(content.hoursUnit, plot.x + plot.width - 300, plot.y + plot.height + 44, 300, 22,
                 Ink, FontFace::Regular, TextAlign::Right);

    const Amount& compared = AmountOf(content.comparedAmount);
    for (const ReportRun& run : content.compared) {
        if (run.scenario != nullptr) {
            DrawCurve(painter, plot, *run.scenario, compared, std::min(run.duration, plot.duration),
                      Faded(compared.paperColor), 4);
        }
    }
    if (content.run.scenario != nullptr) {
        for (const Amount& amount : Amounts) {
            DrawCurve(painter, plot, *content.run.scenario, amount, content.run.duration,
                      amount.paperColor, 4);
        }
    }

    // The legend: each amount's colour and line style, then the compared runs.
    float ly = plot.y;
    const float lx = plot.x + plot.width + 50;
    for (const Amount& amount : Amounts) {
        for (float dx = 0; dx < 60; dx += amount.curve == CurveStyle::Solid ? 60 : 24) {
            painter.Line(lx + dx, ly + 16, lx + dx + (amount.curve == CurveStyle::Solid ? 60 : 12),
                         ly + 16, 5, amount.paperColor);
        }
        painter.Text(content.legend[amount.state], lx + 76, ly, 300, 24, Ink, FontFace::Bold);
        ly += 42;
    }
    if (!content.compared.empty()) {
        ly += 20;
        ly += painter.Text(content.comparedHeading, lx, ly, Width - lx - 40, 22, Ink,
                           FontFace::Bold) +
              8;
        for (const ReportRun& run : content.compared) {
            painter.Line(lx, ly + 14, lx + 60, ly + 14, 5, Faded(compared.paperColor));
            ly += painter.Text(run.title, lx + 76, ly, Width - lx - 116, 20, Ink) + 10;
        }
    }

    float fy = plot.y + plot.height + 100;
    for (const std::string& figure : content.figures) {
        fy += painter.Text(figure, 60, fy, Width - 120, 24, Ink) + 10;
    }
    return painter.Image();
}

namespace {

std::vector<std::string> CommaCells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

// pktable's table as rows of the named columns, in that order.
std::vector<std::vector<std::string>> Columns(const std::string& table,
                                              const std::vector<std::string_view>& names) {
    std::istringstream rows(table);
    std::string row;
    std::getline(rows, row);
    const std::vector<std::string> header = CommaCells(row);
    std::vector<std::size_t> at;
    for (const std::string_view name : names) {
        at.push_back(static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                              header.begin()));
    }
    std::vector<std::vector<std::string>> picked;
    while (std::getline(rows, row)) {
        const std::vector<std::string> cells = CommaCells(row);
        std::vector<std::string>& out = picked.emplace_back();
        for (const std::size_t i : at) {
            out.push_back(i < cells.size() ? cells[i] : std::string());
        }
    }
    return picked;
}

// A number with the decimal comma.
std::string FrenchNumber(std::string number) {
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

std::string FrenchNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return FrenchNumber(std::string(buffer));
}

// A text cell, quoted when it holds a separator, a quote mark or a line break.
std::string TextCell(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string CsvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        row += (i == 0 ? "" : ";") + cells[i];
    }
    return row + "\r\n";
}

} // namespace

std::string RunCurvesCsv(const CurvesCsvTexts& texts, const CurvesCsvRun& run,
                         const GalenicScenario& scenario, int duration,
                         const Quillon::Substance::DrugBlood& drug) {
    std::ostringstream curves;
    std::ostringstream blood;
    Quillon::Substance::WriteCurves(curves, scenario, 0, duration);
    Quillon::Substance::WriteBlood(blood, scenario, duration, run.doseMg, drug, run.weightKg);
    const auto amounts = Columns(
        curves.str(), {"minute", "released_raw", "absorbed_raw", "degraded_raw", "eliminated_raw"});
    const auto inBlood = Columns(blood.str(), {"in_blood", "mg_per_l"});

    std::string out = "\xEF\xBB\xBF";
    out += CsvRow({TextCell(texts.drug), TextCell(run.drug)});
    out += CsvRow({TextCell(texts.form), TextCell(run.form)});
    out += CsvRow({TextCell(texts.dose), FrenchNumber(run.doseMg)});
    out += CsvRow({TextCell(texts.weight), FrenchNumber(run.weightKg)});
    out += CsvRow({TextCell(texts.caseName), TextCell(run.caseTitle)});
    out += "\r\n";
    out += CsvRow({TextCell(texts.minute), TextCell(texts.released), TextCell(texts.absorbed),
                   TextCell(texts.degraded), TextCell(texts.eliminated), TextCell(texts.inBlood),
                   TextCell(texts.concentration)});
    for (std::size_t i = 0; i < amounts.size() && i < inBlood.size(); ++i) {
        std::vector<std::string> cells;
        for (const std::string& cell : amounts[i]) {
            cells.push_back(FrenchNumber(cell));
        }
        for (const std::string& cell : inBlood[i]) {
            cells.push_back(FrenchNumber(cell));
        }
        out += CsvRow(cells);
    }
    return out;
}

std::filesystem::path PicturesFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path dirs =
        (config != nullptr && *config == '/' ? std::filesystem::path(config)
                                             : std::filesystem::path(home) / ".config") /
        "user-dirs.dirs";
    std::ifstream in(dirs);
    for (std::string line; std::getline(in, line);) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The file names "$HOME/..." or an absolute path, nothing else.
        if (value.starts_with("$HOME")) {
            value = home + value.substr(5);
        }
        std::error_code error;
        if (!value.empty() && value.front() == '/' && std::filesystem::is_directory(value, error)) {
            return value;
        }
    }
    return home;
}

std::string ReportStem(const std::string& title, std::time_t when) {
    std::string stem = "pharmaco-";
    bool dash = false;
    for (const char c : Transliterated(title)) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (kept) {
            if (dash && stem.back() != '-') {
                stem += '-';
            }
            stem += c;
            dash = false;
        } else {
            dash = true;
        }
        if (stem.size() > 80) {
            break;
        }
    }
    std::tm local{};
    localtime_r(&when, &local);
    char time[32];
    std::strftime(time, sizeof time, "-%Y-%m-%d-%H%M%S", &local);
    return stem + time;
}

namespace {

// One file of a report: its extension, what it is for the log, its bytes.
struct ReportFile {
    std::string extension;
    std::string what;
    std::string bytes;
};

// The report's files under one name: the first free one of stem, stem-2, stem-3...
SavedReport SaveAll(const std::filesystem::path& folder, const std::string& stem,
                    const std::vector<ReportFile>& files, const ReportFileSystem& system) {
    SavedReport saved;
    const auto fail = [&saved](const StepError& error) {
        saved.error = error.message;
        saved.errorCode = error.code;
        return saved;
    };
    if (folder.empty()) {
        return fail({"no home folder (HOME is not set)", 0});
    }
    std::vector<std::filesystem::path> temporaries;
    const auto dropTemporaries = [&temporaries] {
        for (const std::filesystem::path& temporary : temporaries) {
            ::unlink(temporary.c_str());
        }
    };
    for (const ReportFile& file : files) {
        StepError error;
        const std::filesystem::path temporary = WriteTemporary(folder, file.bytes, system, error);
        if (temporary.empty()) {
            dropTemporaries();
            return fail({file.what + ": " + error.message, error.code});
        }
        temporaries.push_back(temporary);
    }
    // link() gives each file its name only if the name is free: an older report stays. A name
    // taken for one file gives the files named before it back, and the next name is tried.
    for (int attempt = 1; attempt <= 100 && !saved.ok; ++attempt) {
        const std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        std::vector<std::filesystem::path> named;
        std::vector<Claimed> claims;
        int code = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::filesystem::path path = folder / (name + files[i].extension);
            const Claimed claimed = Claim(temporaries[i], path, system);
            if (claimed == Claimed::No) {
                code = errno;
                break;
            }
            named.push_back(path);
            claims.push_back(claimed);
        }
        if (named.size() == files.size()) {
            saved.ok = true;
            saved.files = named;
            break;
        }
        for (std::size_t i = 0; i < named.size(); ++i) {
            if (claims[i] == Claimed::Renamed) {
                ::rename(named[i].c_str(), temporaries[i].c_str());
            } else {
                ::unlink(named[i].c_str());
            }
        }
        if (code != EEXIST) {
            fail(SystemError(code));
            break;
        }
    }
    if (!saved.ok && saved.error.empty()) {
        fail({"every name is taken", EEXIST});
    }
    dropTemporaries();
    return saved;
}

} // namespace

SavedReport SaveRunReport(const std::filesystem::path& folder, const std::string& stem,
                          const RgbaImage& png, const std::string& csv,
                          const ReportFileSystem& system) {
    return SaveRunReport(folder, stem, png, csv, std::nullopt, system);
}

SavedReport SaveRunReport(const std::filesystem::path& folder, const std::string& stem,
                          const RgbaImage& png, const std::string& csv,
                          const std::optional<std::string>& pdf, const ReportFileSystem& system) {
    std::string pngBytes;
    std::string encodeError;
    if (!folder.empty() && !EncodePng(png, pngBytes, encodeError)) {
        SavedReport saved;
        saved.error = encodeError;
        return saved;
    }
    std::vector<ReportFile> files{{".png", "the picture", std::move(pngBytes)},
                                  {".csv", "the curves", csv}};
    if (pdf) {
        files.push_back({".pdf", "the sheet", *pdf});
    }
    SavedReport saved = SaveAll(folder, stem, files, system);
    if (saved.ok) {
        saved.png = saved.files[0];
        saved.csv = saved.files[1];
        if (pdf) {
            saved.pdf = saved.files[2];
        }
    }
    return saved;
}
