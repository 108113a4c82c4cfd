// The result of a run kept on disk at the learner's request: a one-page PNG report (the run's
// title, its case and verdict, the graph with its legend and the compared runs, the key figures)
// and the run's minutes as CSV for a French spreadsheet, with the student's sheet as a PDF where
// the program makes one. Written into the user's pictures folder; each file is written whole under
// a temporary name and then given its own, so that a failure leaves nothing half-written and never
// replaces an older file.
#pragma once

#include "substance/DrugBlood.hpp"

#include "app/tools/RunComparisonLines.hpp"

#include "platform/gfx/PngFile.hpp"
#include "simulation/Amounts.hpp"
#include "substance/GalenicScenario.hpp"

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ReportRun {
    std::string title;
    const Quillon::Substance::GalenicScenario* scenario = nullptr;
    int duration = 0;
};

// An earlier run on the report: at its curve's end its form and dose, and its line's pattern.
struct ReportCompared {
    ReportRun run;
    std::string curveLabel;
    LinePattern pattern = LinePattern::LongDash;
};

struct ReportContent {
    ReportRun run;
    std::string caseLine;
    std::string verdict;
    // The key figures, plain text.
    std::vector<std::string> figures;
    // The amounts' names, plain, and the graph's axis units.
    PerAmount<std::string> legend;
    std::string percentUnit;
    std::string hoursUnit;
    // Earlier runs drawn faded under this one, for one amount, each in its pattern; the current
    // run's name in the legend beside them.
    std::vector<ReportCompared> compared;
    Quillon::Substance::ParticleState comparedAmount = Quillon::Substance::ParticleState::Absorbed;
    std::string comparedHeading;
    // The current run's label at its curve's end, and its name in the legend.
    std::string currentLabel;
    std::string currentName;
};

// Where the report put its plot and the labels at the compared curves' ends, in its pixels.
struct ReportLabel {
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
    bool current = false;
};
struct ReportLayout {
    float plotX = 0, plotY = 0, plotWidth = 0, plotHeight = 0;
    std::vector<ReportLabel> labels;
};

platform::RgbaImage DrawRunReport(const ReportContent& content, ReportLayout* layout = nullptr);
// The saved CSV's words: the opening rows' labels, then the columns' headings with their units.
struct CurvesCsvTexts {
    std::string drug, form, dose, weight, caseName;
    std::string minute, released, absorbed, degraded, eliminated, inBlood, concentration;
};

// What the opening rows name.
struct CurvesCsvRun {
    std::string drug, form, caseTitle;
    float doseMg = 0;
    float weightKg = 0;
};

// The run's minutes 0 to its duration for a French spreadsheet: UTF-8 with a byte-order mark,
// ";" between cells, "," as decimal mark. Opening rows name the drug, the form, the dose, the
// patient's weight and the case; then, a minute a row, the four amounts' exact percents of
// `pktable curves` and the drug in the blood of `pktable blood` for the run's dose, drug and
// patient's weight. Particle counts are left to pktable.
std::string RunCurvesCsv(const CurvesCsvTexts& texts, const CurvesCsvRun& run,
                         const Quillon::Substance::GalenicScenario& scenario, int duration,
                         const Quillon::Substance::DrugBlood& drug);

// The user's pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs) when it names a folder that exists, else the home folder; empty when
// there is no home.
std::filesystem::path PicturesFolder();

// A file name's stem from the run's title and the time: "pharmaco-Pataremacol-1000-mg-comprime-
// 2026-12-24-1503", ASCII letters, digits and dashes only.
std::string ReportStem(const std::string& title, std::time_t when);

struct SavedReport {
    bool ok = false;
    std::filesystem::path png;
    std::filesystem::path csv;
    // Empty when no sheet was asked for.
    std::filesystem::path pdf;
    // Every file written, in that order.
    std::vector<std::filesystem::path> files;
    // Why nothing was written, in the system's words, and its errno value (0 when the system
    // did not refuse: no folder, an empty picture).
    std::string error;
    int errorCode = 0;
};

// The system calls a save writes its files with; tests put failures in them.
struct ReportFileSystem {
    std::function<int(char* pattern)> makeTemporary = ::mkstemp;
    std::function<ssize_t(int file, const void* data, std::size_t size)> write = ::write;
    std::function<int(const char* from, const char* to)> link = ::link;
};

// Writes stem.png and stem.csv into folder (stem-2, stem-3... when taken), both or neither.
// A failure carries the errno value of the step that failed (0 without a folder).
SavedReport SaveRunReport(const std::filesystem::path& folder, const std::string& stem,
                          const platform::RgbaImage& png, const std::string& csv,
                          const ReportFileSystem& system = {});
// The same with the student's sheet, stem.pdf, when there is one: all three files or none, under
// one name.
SavedReport SaveRunReport(const std::filesystem::path& folder, const std::string& stem,
                          const platform::RgbaImage& png, const std::string& csv,
                          const std::optional<std::string>& pdf,
                          const ReportFileSystem& system = {});
