/*
 * Turns a finished run into a page image, a CSV text and a set of files on disk. DrawRunReport
 * maps minutes and percents to pixels through one Plot, which the curves, grid and end labels
 * share, so they stay aligned. RunCurvesCsv has the pktable writers print their tables into
 * strings, then picks columns by name and rewrites them for the spreadsheet. SaveRunReport encodes
 * the picture and hands the bytes to SaveAll, which writes all the temporaries before it claims a
 * name and undoes a partly claimed set. Errors travel as errno values, so each must be read before
 * another system call can change it.
 */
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
#include <optional>
#include <sstream>
#include <string_view>

using namespace platform;
using Quillon::Substance::GalenicScenario;
using Quillon::Substance::ParticleState;

namespace {

constexpr int Width = 1600;
constexpr int Height = 1200;
const Color Paper = Color::White();
const Color Ink = AppStyle::DarkInk;
const Color Grid = Color::FromBytes(214, 220, 230);

// Maps run time and percent to page pixels; duration must not be zero, since X divides by it.
// Pixel y grows downwards, so Y subtracts from the bottom edge: with y 260 and height 560, 25
// percent lands at 260 + 560 - 140 = 680. Percents outside 0 to 100 are held at the plot's edges,
// while X does not clamp, so callers limit the minutes themselves.
struct Plot {
    float x, y, width, height;
    int duration;
    float X(float minute) const { return x + minute / static_cast<float>(duration) * width; }
    float Y(float percent) const {
        return y + height - std::clamp(percent, 0.0f, 100.0f) / 100 * height;
    }
};

// An inked stretch of a line; a dot is round, as wide as the line, in the stretch's middle: the
// line's round ends would make a short stretch a dash.
void DrawStretch(ReportPainter& painter, const std::vector<Vector2>& stretch, bool dot,
                 float thickness, Color color) {
    // The stretch must hold at least one point here, since front() and back() are read. The line
    // drawn has no length: its round ends alone make the dot.
    if (dot) {
        const Vector2 middle = (stretch.front() + stretch.back()) * 0.5f;
        painter.Line(middle.x, middle.y, middle.x, middle.y, thickness + 1, color);
        return;
    }
    // Starting at 1 lets an empty or one-point stretch draw nothing.
    for (std::size_t i = 1; i < stretch.size(); ++i) {
        painter.Line(stretch[i - 1].x, stretch[i - 1].y, stretch[i].x, stretch[i].y, thickness,
                     color);
    }
}

// One amount's curve minute by minute: solid or dashed as the simulation draws it (every other 20
// pixels), or in a compared run's pattern, its lengths doubled for the paper's pixels.
void DrawCurve(ReportPainter& painter, const Plot& plot, const GalenicScenario& s,
               const Amount& amount, int duration, Color color, float thickness,
               std::optional<LinePattern> pattern = std::nullopt) {
    // One point a minute with both ends included, so a duration of 600 gives 601 points.
    std::vector<Vector2> path;
    for (int minute = 0; minute <= duration; ++minute) {
        const auto t = static_cast<float>(minute);
        path.push_back({plot.X(t), plot.Y(AmountPercent(s, amount.state, t))});
    }
    const LinePattern own =
        amount.curve == CurveStyle::Solid ? LinePattern::Solid : LinePattern::EvenDash;
    // Without a pattern the amount's own style is used at single length. An empty optional equals
    // no pattern, so the dot branch is taken only for a compared run that is dotted.
    for (const std::vector<Vector2>& stretch :
         InkedStretches(path, pattern.value_or(own), {1, 1}, pattern ? 2.0f : 1.0f)) {
        DrawStretch(painter, stretch, pattern == LinePattern::Dotted, thickness, color);
    }
}

// A line's sample in the legend, 60 pixels long.
void DrawSample(ReportPainter& painter, float x, float y, LinePattern pattern, Color color,
                float thickness) {
    for (const std::vector<Vector2>& stretch :
         InkedStretches({{x, y}, {x + 60, y}}, pattern, {1, 1}, 2)) {
        DrawStretch(painter, stretch, pattern == LinePattern::Dotted, thickness, color);
    }
}

const Color PlotBackdrop = Color::FromBytes(246, 248, 251);

// An earlier run's colour: the amount's, a third of the way from the plot's backdrop, opaque so
// that the segments of one curve do not darken where they meet.
Color Faded(Color color) {
    // Each channel keeps 0.35 of its value and takes 0.65 of the backdrop's: a red of 0 over the
    // backdrop's 246 becomes about 160. The result matches a see-through line only over
    // PlotBackdrop, so the plot must be filled with that same colour.
    constexpr float share = 0.35f;
    return {color.r * share + PlotBackdrop.r * (1 - share),
            color.g * share + PlotBackdrop.g * (1 - share),
            color.b * share + PlotBackdrop.b * (1 - share), 1};
}

constexpr float LabelSize = 20;
constexpr float LabelHeight = 30;
constexpr float LabelWidth = 460;
constexpr float LabelClearance = 6;

// The labels at the ends of the compared amount's curves, the current run's first: each just
// above its curve's end (under it at the plot's top), right-aligned on it, stacked inside the
// plot.
std::vector<ReportLabel> CurveLabels(const ReportContent& content, const Plot& plot) {
    std::vector<ReportLabel> labels;
    // The wanted tops run parallel to labels: add pushes to both or to neither, so one index
    // serves both when the stacked tops are copied back.
    std::vector<float> wanted;
    const ParticleState amount = AmountOf(content.comparedAmount).state;
    const auto add = [&](const ReportRun& run, const std::string& text, int last, bool current) {
        if (run.scenario == nullptr || text.empty()) {
            return;
        }
        const auto t = static_cast<float>(last);
        // x is the label's right edge. In a plot at 140 and 900 wide it is held between 606 and
        // 1034, so a curve that ends early still leaves the 460 pixel box inside the plot's left
        // edge.
        const float x = std::clamp(plot.X(t) - LabelClearance, plot.x + LabelWidth + LabelClearance,
                                   plot.x + plot.width - LabelClearance);
        const float y = plot.Y(AmountPercent(*run.scenario, amount, t));
        const float above = y - LabelClearance - LabelHeight;
        // With the plot's top at 260, a curve ending at 50 percent has y 540 and its label top at
        // 504. One ending at 95 percent has y 288; the label would start at 252, above the limit
        // of 266, so it goes under the curve at 294.
        wanted.push_back(above >= plot.y + LabelClearance ? above : y + LabelClearance);
        labels.push_back({text, x - LabelWidth, 0, LabelWidth, LabelHeight, current});
    };
    // A run shown alone gets no end label, not even its own, as there is nothing to tell it apart
    // from.
    if (content.compared.empty()) {
        return labels;
    }
    add(content.run, content.currentLabel, content.run.duration, true);
    // The label sits at the last minute drawn: a compared run longer than the current one is cut
    // at the plot's right edge, and DrawRunReport cuts its curve with the same min.
    for (const ReportCompared& compared : content.compared) {
        add(compared.run, compared.curveLabel, std::min(compared.run.duration, plot.duration),
            false);
    }
    // The wanted tops may overlap, as when two curves end close together. StackLabels settles the
    // final ones, and until then each label's y is the placeholder 0.
    const std::vector<float> tops =
        StackLabels(wanted, LabelHeight, LabelClearance / 2, plot.y + LabelClearance,
                    plot.y + plot.height - LabelClearance);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i].y = tops[i];
    }
    return labels;
}

// One failed step of a save: the system's words and its errno value.
struct StepError {
    std::string message;
    int code = 0;
};

// Takes the code as an argument, so that the caller fixes which errno is meant before any clean-up
// call can overwrite it.
StepError SystemError(int code) {
    return {std::strerror(code), code};
}

// Writes data to a new temporary file in folder; returns its path, or empty with error set.
std::filesystem::path WriteTemporary(const std::filesystem::path& folder, const std::string& data,
                                     const ReportFileSystem& system, StepError& error) {
    // The temporary is made in the target folder itself, since link() and rename() cannot cross
    // file systems. mkstemp replaces the X's in the string's own buffer, so pattern holds the real
    // path afterwards.
    std::string pattern = (folder / ".pharmaco-XXXXXX").string();
    const int file = system.makeTemporary(pattern.data());
    if (file < 0) {
        error = SystemError(errno);
        return {};
    }
    std::size_t written = 0;
    int writeError = 0;
    // write() may take only part of the data, so the loop goes on from the count already written.
    // An interrupted call is repeated unchanged.
    while (written < data.size()) {
        const ssize_t n = system.write(file, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 counts as an error too, reported as EIO when errno says nothing; otherwise
        // the loop could spin without progress.
        if (n <= 0) {
            writeError = n < 0 && errno != 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The disk may report a failed write only at fsync or close, so both results count. fsync is
    // skipped after a failed write, but close runs in every case to release the descriptor. The
    // earliest failure is the one reported.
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

// Works on UTF-8 bytes: an accented letter spans several, so i moves on by the whole match and one
// plain letter is added. Bytes that match no entry are copied as they are; ReportStem later turns
// the non-ASCII ones into dashes.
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

// How a name was obtained decides how it is undone: after Linked the temporary still exists beside
// the new name, after Renamed it has moved there. With No, errno holds the reason.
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
    // rename() would silently replace an existing file, so the name is checked first. Setting
    // EEXIST makes this look like a refused link() to SaveAll, which then tries the next name.
    if (::access(name.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return Claimed::No;
    }
    return ::rename(temporary.c_str(), name.c_str()) == 0 ? Claimed::Renamed : Claimed::No;
}

} // namespace

// Lays the page out from top to bottom: painter.Text returns the height it used, and y moves down
// by that plus a gap. An empty case line or verdict therefore takes no room.
RgbaImage DrawRunReport(const ReportContent& content, ReportLayout* layout) {
    ReportPainter painter(Width, Height, Paper);
    float y = 50;
    y += painter.Text(content.run.title, 60, y, Width - 120, 44, Ink, FontFace::Bold) + 16;
    if (!content.caseLine.empty()) {
        y += painter.Text(content.caseLine, 60, y, Width - 120, 26, Ink, FontFace::Bold) + 8;
    }
    if (!content.verdict.empty()) {
        y += painter.Text(content.verdict, 60, y, Width - 120, 24, Ink) + 20;
    }

    // The plot starts at 260 unless the heading needs more: text ending at y 150 leaves it at 260,
    // text ending at 230 pushes it to 290. A duration of at least 1 keeps Plot::X from dividing by
    // zero.
    const Plot plot{140, std::max(y + 60, 260.0f), 900, 560, std::max(content.run.duration, 1)};
    painter.Text(content.percentUnit, 60, plot.y - 46, 400, 22, Ink);
    painter.Fill(plot.x, plot.y, plot.width, plot.height, PlotBackdrop);
    for (int i = 0; i <= 4; ++i) {
        const float gy = plot.Y(static_cast<float>(i) * 25);
        painter.Fill(plot.x, gy - 1, plot.width, 2, Grid);
        painter.Text(std::to_string(i * 25), plot.x - 80, gy - 14, 70, 20, Ink, FontFace::Regular,
                     TextAlign::Right);
    }
    // The time scale follows the current run, with a mark every three hours: 600 minutes gives 0,
    // 3, 6 and 9, since 12 hours would be minute 720.
    for (int hour = 0; hour * 60 <= plot.duration; hour += 3) {
        const float hx = plot.X(static_cast<float>(hour * 60));
        painter.Fill(hx - 1, plot.y + plot.height, 2, 12, Ink);
        painter.Text(std::to_string(hour), hx - 30, plot.y + plot.height + 14, 60, 20, Ink,
                     FontFace::Regular, TextAlign::Center);
    }
    painter.Text(content.hoursUnit, plot.x + plot.width - 300, plot.y + plot.height + 44, 300, 22,
                 Ink, FontFace::Regular, TextAlign::Right);

    // The compared runs under the current one, which is drawn last, on top.
    const Amount& compared = AmountOf(content.comparedAmount);
    for (const ReportCompared& earlier : content.compared) {
        if (earlier.run.scenario != nullptr) {
            DrawCurve(painter, plot, *earlier.run.scenario, compared,
                      std::min(earlier.run.duration, plot.duration), Faded(compared.paperColor), 4,
                      earlier.pattern);
        }
    }
    // A run without a scenario still gets its grid, legend and figures; only its curves are left
    // out.
    if (content.run.scenario != nullptr) {
        for (const Amount& amount : Amounts) {
            DrawCurve(painter, plot, *content.run.scenario, amount, content.run.duration,
                      amount.paperColor, 4);
        }
    }
    const std::vector<ReportLabel> labels = CurveLabels(content, plot);
    for (const ReportLabel& label : labels) {
        painter.Text(label.text, label.x, label.y, label.width, LabelSize, Ink,
                     label.current ? FontFace::Bold : FontFace::Regular, TextAlign::Right);
    }
    if (layout != nullptr) {
        *layout = {plot.x, plot.y, plot.width, plot.height, labels};
    }

    // The legend beside the plot: each amount's colour and line style, then the runs compared,
    // each with its line.
    float ly = plot.y;
    // The legend starts at 140 + 900 + 50 = 1090. Names start 76 pixels further on, past the 60
    // pixel sample, and their width of Width - lx - 116 ends them at 1560, level with the heading
    // above them.
    const float lx = plot.x + plot.width + 50;
    for (const Amount& amount : Amounts) {
        DrawSample(painter, lx, ly + 16,
                   amount.curve == CurveStyle::Solid ? LinePattern::Solid : LinePattern::EvenDash,
                   amount.paperColor, 5);
        painter.Text(content.legend[amount.state], lx + 76, ly, 300, 24, Ink, FontFace::Bold);
        ly += 42;
    }
    if (!content.compared.empty()) {
        ly += 20;
        ly += painter.Text(content.comparedHeading, lx, ly, Width - lx - 40, 22, Ink,
                           FontFace::Bold) +
              8;
        DrawSample(painter, lx, ly + 14, LinePattern::Solid, compared.paperColor, 4);
        ly += painter.Text(content.currentName, lx + 76, ly, Width - lx - 116, 20, Ink) + 10;
        for (const ReportCompared& earlier : content.compared) {
            DrawSample(painter, lx, ly + 14, earlier.pattern, Faded(compared.paperColor), 4);
            ly += painter.Text(earlier.run.title, lx + 76, ly, Width - lx - 116, 20, Ink) + 10;
        }
    }

    // The figures hang off the plot's bottom, so a taller heading moves them down too: with the
    // plot at 260 they start at 920.
    float fy = plot.y + plot.height + 100;
    for (const std::string& figure : content.figures) {
        fy += painter.Text(figure, 60, fy, Width - 120, 24, Ink) + 10;
    }
    return painter.Image();
}

namespace {

// Splits plainly, without handling quotes. getline yields no cell after a final comma, so "a,b,"
// gives two cells; Columns fills the gap with an empty one.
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
        // A name absent from the header gets the index header.size(), so rows no longer than the
        // header give it an empty cell and the other columns keep their places.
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
    // Nine significant digits are enough to read back the same float. 62.5 gives 62,5, while 0.1
    // shows its stored value, 0,100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return FrenchNumber(std::string(buffer));
}

// A text cell, quoted when it holds a separator, a quote mark or a line break.
std::string TextCell(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    // A quote mark inside the cell is doubled, as CSV readers expect: a"b becomes "a""b".
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// Joins the cells as they are, so text must have gone through TextCell first; a bare semicolon
// would shift the columns after it.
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
    // The order of names here and in the blood table below must match the heading row further
    // down, because the cells are written in this order with no further check.
    const auto amounts = Columns(
        curves.str(), {"minute", "released_raw", "absorbed_raw", "degraded_raw", "eliminated_raw"});
    const auto inBlood = Columns(blood.str(), {"in_blood", "mg_per_l"});

    // The UTF-8 byte-order mark must be the very first bytes; it tells spreadsheets the encoding,
    // so accented headings read correctly.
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
    // The two tables are joined by row position, not by minute, which relies on both starting at
    // the same minute with one row each. The shorter one ends the output.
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

// A missing or unreadable settings file leaves the stream failed, so the loop does not run and the
// home folder is returned. The first entry naming an existing folder wins.
std::filesystem::path PicturesFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config, as it would depend on the
    // current directory.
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
        // With HOME set to /home/u, the line's value "$HOME/Images" loses its quotes, then its
        // first five characters, and becomes /home/u/Images.
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The file names "$HOME/..." or an absolute path, nothing else.
        if (value.starts_with("$HOME")) {
            value = home + value.substr(5);
        }
        // The error_code form keeps is_directory from throwing when the folder cannot be looked
        // up; the entry is then passed over.
        std::error_code error;
        if (!value.empty() && value.front() == '/' && std::filesystem::is_directory(value, error)) {
            return value;
        }
    }
    return home;
}

std::string ReportStem(const std::string& title, std::time_t when) {
    std::string stem = "pharmaco-";
    // A dash is only remembered here and written before the next kept character, so a run of
    // spaces and signs gives one dash and none trails: "1000 mg, comprimé" becomes
    // 1000-mg-comprime. The look at stem.back() avoids a second dash after the prefix.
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
        // Checked after each character, which can add a dash and a letter, so the part before the
        // time is at most 82 characters long.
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
    // Fills in saved and also returns a copy, so it serves both as an early return and, inside the
    // loop, as a plain record of the error. ok stays false.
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
    // Every file is written in full before any name is claimed, so a full disk shows up while
    // there are only temporaries to delete.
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
                // Read at once: the undo below makes system calls that may change errno.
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
        // Each name claimed in this attempt is given up, so files of one report never end up under
        // different numbers. A renamed file goes back to its temporary path because the next
        // attempt needs it there; a linked one just loses its extra name.
        for (std::size_t i = 0; i < named.size(); ++i) {
            if (claims[i] == Claimed::Renamed) {
                ::rename(named[i].c_str(), temporaries[i].c_str());
            } else {
                ::unlink(named[i].c_str());
            }
        }
        // Only a taken name is worth another attempt. Any other failure would likely meet the next
        // name too, so it is reported at once.
        if (code != EEXIST) {
            fail(SystemError(code));
            break;
        }
    }
    // Reached with no error recorded only when all 100 names, stem to stem-100, were taken.
    if (!saved.ok && saved.error.empty()) {
        fail({"every name is taken", EEXIST});
    }
    // Needed after success as well: a linked file has two names until its temporary one is
    // removed. A renamed file has no temporary left, so the unlink finds nothing.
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
    // Encoding comes first, so a picture that cannot be encoded leaves the folder untouched, with
    // errorCode 0. With no folder it is skipped, and SaveAll reports the missing home instead.
    if (!folder.empty() && !EncodePng(png, pngBytes, encodeError)) {
        SavedReport saved;
        saved.error = encodeError;
        return saved;
    }
    // The order matters: SaveAll returns the paths in the order of this list, and they are read
    // back below by position, 0 for the picture, 1 for the curves and 2 for the sheet.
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
