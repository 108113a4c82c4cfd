// Both programs' command lines, run as a user runs them and without any display: a refused
// command line says why in one line naming the word at fault, then the usage, with status 2
// and before any window (a run that got as far would fail with "no display" instead); --help
// prints the usage on standard output; a table or a picture that could not be written is a
// failure, said as such.
#include "RunProgram.hpp"
#include "TextLines.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Refusal {
    std::vector<std::string> args;
    // A piece of the first line of the error output: the word at fault.
    std::string word;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    for (const std::string& arg : c.args) {
        *out << arg << ' ';
    }
}

// A folder of the test's own, removed with what it holds at the end.
class Scratch {
public:
    Scratch() : _path(fs::temp_directory_path() / ("pharmaco-cli-" + std::to_string(::getpid()))) {
        fs::create_directories(_path);
    }
    ~Scratch() {
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(_path);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    fs::path _path;
};

void ExpectRefused(const std::string& program, const std::string& name, const Refusal& c) {
    SCOPED_TRACE(::testing::PrintToString(c));
    const ProgramRun run = RunWithoutDisplay(program, c.args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_GE(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind(name + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.word), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("usage: " + name + " ", 0), 0u) << lines[1];
}

void ExpectHelp(const std::string& program, const std::string& name,
                const std::vector<std::string>& args) {
    const ProgramRun run = RunWithoutDisplay(program, args);
    EXPECT_EQ(run.status, 0) << args.front();
    EXPECT_EQ(run.out.rfind("usage: " + name + " ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(PharmacoCommandLine, BadWordsAreRefusedInOneLineBeforeAnyWindow) {
    Scratch scratch;
    const std::string shot = scratch.File("shot.png");
    std::vector<Refusal> cases = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"-x"}, "'-x'"},
        {{"board"}, "'board'"},
        {{"--size"}, "'--size' needs a value"},
        {{"--screenshot"}, "'--screenshot' needs a value"},
        {{"--screenshot", "--frames", "2"}, "'--screenshot' needs a value"},
        {{"--scene"}, "'--scene' needs a value"},
        {{"--size", "0x0"}, "'0x0'"},
        {{"--size", "99999x99999"}, "'99999x99999'"},
        {{"--size", "abc"}, "'abc'"},
        {{"--size", "800x"}, "'800x'"},
        {{"--size", "800x600x2"}, "'800x600x2'"},
        {{"--screenshot", shot, "--frames", "-1"}, "'-1'"},
        {{"--screenshot", shot, "--frames", "0"}, "'0'"},
        {{"--screenshot", shot, "--frames", "1e3"}, "'1e3'"},
        {{"--speed", "-5"}, "'-5'"},
        {{"--speed", "nan"}, "'nan'"},
        {{"--speed", "0"}, "'0'"},
        {{"--speed", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--text-size", "120"}, "'120'"},
        {{"--text-size", "1.5"}, "'1.5'"},
        {{"--text-size"}, "'--text-size' needs a value"},
        {{"--scene", "nowhere"}, "'nowhere'"},
        {{"--screen", "nowhere"}, "'nowhere'"},
        {{"--dose", "150"}, "'150'"},
        {{"--dose", "0"}, "'0'"},
        {{"--dose", "2100"}, "'2100'"},
        {{"--dose", "1000mg"}, "'1000mg'"},
        {{"--scene", "demo", "--dose", "500"}, "'--dose' goes with the app scene"},
        {{"--scene", "demo", "--free"}, "'--free' goes with the app scene"},
        // Given twice, or where they do not go together.
        {{"--size", "800x600", "--size", "1024x768"}, "'--size' is given twice"},
        {{"--overlay", "--overlay"}, "'--overlay' is given twice"},
        {{"--speed", "60", "--speed", "60"}, "'--speed' is given twice"},
        {{"--summary", "--screen", "board"}, "'--summary' goes alone, not with '--screen'"},
        {{"--scene", "demo", "--summary"}, "not with '--scene'"},
        {{"--summary", "--screenshot", shot}, "not with '--screenshot'"},
        {{"--scene", "demo", "--screen", "board"}, "'--screen' goes with the app scene"},
        {{"--scene", "gallery", "--speed", "100"}, "'--speed' goes with the app scene"},
        {{"--scene", "demo", "--text-size", "150"}, "'--text-size' goes with the app scene"},
        {{"--frames", "3"}, "'--frames' goes with '--screenshot'"},
    };
    for (const Refusal& c : cases) {
        ExpectRefused(PHARMACO_PROGRAM, "pharmaco", c);
    }
    // A refused command line leaves no file behind where its picture would have gone.
    EXPECT_FALSE(fs::exists(shot));
}

// Words it takes but cannot carry out are a failure, status 1, said in one line naming what it
// could not do, before any window: a picture that cannot be made where it is asked for.
TEST(PharmacoCommandLine, AScreenshotThatCannotBeMadeEndsWithStatusOne) {
    Scratch scratch;
    std::vector<Refusal> cases = {
        {{"--screenshot", "/nonexistent-directory/shot.png"}, "'/nonexistent-directory/shot.png'"},
        {{"--screenshot", "/proc/shot.png"}, "'/proc/shot.png'"},
        {{"--screenshot", scratch.File("")}, "Is a directory"},
    };
    // The superuser writes into any folder whatever its modes.
    const std::string readOnly = scratch.File("read-only");
    if (::geteuid() != 0) {
        fs::create_directory(readOnly);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({{"--screenshot", readOnly + "/shot.png"}, "Permission denied"});
    }
    for (const Refusal& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        const ProgramRun run = RunWithoutDisplay(PHARMACO_PROGRAM, c.args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("pharmaco: --screenshot cannot make the file ", 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find(c.word), std::string::npos) << lines[0];
    }
}

// A window the OpenGL cannot draw at its size, or no OpenGL at all, is said in one line in the
// program's words, with status 1, at once.
TEST(PharmacoCommandLine, AWindowTheOpenGlCannotDrawIsRefusedInOneLine) {
    Scratch scratch;
    const std::string shot = scratch.File("huge.png");
    const ProgramRun huge = RunWithoutDisplay(
        PHARMACO_PROGRAM, {"--size", "16384x16384", "--screenshot", shot, "--frames", "1"},
        {.environment = {"SDL_VIDEODRIVER=offscreen"}});
    if (huge.status == 0) {
        GTEST_SKIP() << "this OpenGL draws 16384x16384 pixels";
    }
    EXPECT_EQ(huge.status, 1);
    std::vector<std::string> lines = Lines(huge.err);
    ASSERT_EQ(lines.size(), 1u) << huge.err;
    EXPECT_EQ(lines[0].rfind("pharmaco: the window of 16384x16384 pixels is ", 0), 0u) << lines[0];
    EXPECT_FALSE(fs::exists(shot));

    const ProgramRun dummy =
        RunWithoutDisplay(PHARMACO_PROGRAM, {"--screenshot", shot, "--frames", "1"},
                          {.environment = {"SDL_VIDEODRIVER=dummy"}});
    EXPECT_EQ(dummy.status, 1);
    lines = Lines(dummy.err);
    ASSERT_EQ(lines.size(), 1u) << dummy.err;
    EXPECT_EQ(lines[0].rfind("pharmaco: no OpenGL: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << lines[0];
}

TEST(PharmacoCommandLine, HelpIsTheUsageOnStandardOutput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--size", "800x600", "--help"}}) {
        ExpectHelp(PHARMACO_PROGRAM, "pharmaco", args);
    }
    const ProgramRun lost =
        RunWithoutDisplay(PHARMACO_PROGRAM, {"--help"}, {.stdoutFile = "/dev/full"});
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.err, "pharmaco: the usage could not be written\n");
    const ProgramRun run = RunWithoutDisplay(PHARMACO_PROGRAM, {"--help"});
    for (const char* option :
         {"--size", "--no-scattering", "--overlay", "--no-vsync", "--gles", "--screenshot",
          "--frames", "--scene", "--screen", "--free", "--dose", "--speed", "--summary"}) {
        EXPECT_NE(run.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
}

TEST(PharmacoCommandLine, TheSummaryIsWrittenOrTheFailureSaid) {
    const ProgramRun run = RunWithoutDisplay(PHARMACO_PROGRAM, {"--summary"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u) << run.out;
    EXPECT_EQ(lines[0].rfind("form,drug,duration,", 0), 0u);

    const ProgramRun full =
        RunWithoutDisplay(PHARMACO_PROGRAM, {"--summary"}, {.stdoutFile = "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "pharmaco: the summary could not be written\n");
}

// Only a screenshot may run where no window can be seen; anything else says there is no
// display, in one line.
TEST(PharmacoCommandLine, WithoutADisplayOnlyAScreenshotRuns) {
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{}, {"SDL_VIDEODRIVER=offscreen"}, {"SDL_VIDEODRIVER=dummy"}}) {
        const std::string driver = environment.empty() ? "none" : environment.front();
        const ProgramRun run =
            RunWithoutDisplay(PHARMACO_PROGRAM, {}, {.environment = environment});
        EXPECT_EQ(run.status, 1) << driver;
        EXPECT_EQ(run.out, "") << driver;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << driver << ": " << run.err;
        EXPECT_EQ(lines[0].rfind("pharmaco: no display: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("xvfb-run"), std::string::npos) << lines[0];
    }
    Scratch scratch;
    const std::string shot = scratch.File("offscreen.png");
    const ProgramRun saved =
        RunWithoutDisplay(PHARMACO_PROGRAM, {"--scene", "gallery", "--size", "320x180",
                                             "--screenshot", shot, "--frames", "1"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    platform::RgbaImage image;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(shot, image, error)) << error;
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
    // A picture that cannot be written in full is no saved picture.
    const ProgramRun full =
        RunWithoutDisplay(PHARMACO_PROGRAM, {"--scene", "gallery", "--size", "320x180",
                                             "--screenshot", "/dev/full", "--frames", "1"});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    EXPECT_EQ(full.out.find("Screenshot saved"), std::string::npos) << full.out;
}

// A screenshot at a presentation size shows the texts larger: the entry screen at 150 % is not
// the picture at 100 %, and 100 % is the picture without the option.
TEST(PharmacoCommandLine, TheTextSizeOptionEnlargesTheTextsFromTheStart) {
    Scratch scratch;
    auto shoot = [&](const std::string& name, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--screen", "entry", "--size", "640x360", "--screenshot",
                                         scratch.File(name), "--frames", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = RunWithoutDisplay(PHARMACO_PROGRAM, args);
        EXPECT_EQ(run.status, 0) << run.err;
        platform::RgbaImage image;
        std::string error;
        EXPECT_TRUE(platform::ReadPng(scratch.File(name), image, error)) << error;
        return image.pixels;
    };
    const auto plain = shoot("plain.png", {});
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(shoot("hundred.png", {"--text-size", "100"}), plain);
    EXPECT_NE(shoot("larger.png", {"--text-size", "150"}), plain);
}

// The developers' info lines (the form chosen, the particle counts) are written only when asked
// for, word for word, and never into the warnings.
TEST(PharmacoCommandLine, InfoLinesOnlyWithVerbose) {
    Scratch scratch;
    const std::string shot = scratch.File("run.png");
    const std::vector<std::string> run = {"--screen",     "simulation", "--size",   "320x180",
                                          "--screenshot", shot,         "--frames", "2"};
    const ProgramRun quiet = RunWithoutDisplay(PHARMACO_PROGRAM, run);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err.find("count : "), std::string::npos) << quiet.err;
    std::vector<std::string> verbose = run;
    verbose.emplace_back("--verbose");
    const ProgramRun told = RunWithoutDisplay(PHARMACO_PROGRAM, verbose);
    EXPECT_EQ(told.status, 0) << told.err;
    for (const char* line :
         {"Set objective : Tablet\n", "\nCirculation count : ", "\nScreenshot saved to "}) {
        EXPECT_NE(told.out.find(line), std::string::npos) << line << " in:\n" << told.out;
    }
    EXPECT_EQ(told.err.find("count : "), std::string::npos) << told.err;
}

TEST(PktableCommandLine, BadWordsAreRefusedInOneLine) {
    const Refusal cases[] = {
        {{}, "missing command"},
        {{"graph"}, "'graph'"},
        {{"--from"}, "'--from'"},
        {{"curves", "pill", "phormine"}, "'pill'"},
        {{"curves", "tablet", "aspirin"}, "'aspirin'"},
        {{"curves", "tablet"}, "missing DRUG"},
        {{"curves", "tablet", "phormine", "--bogus", "1"}, "'--bogus'"},
        {{"curves", "tablet", "phormine", "--from"}, "--from needs a value"},
        {{"curves", "tablet", "phormine", "--from", "abc"}, "'abc'"},
        {{"curves", "tablet", "phormine", "--from", "nan"}, "'nan'"},
        {{"curves", "tablet", "phormine", "--from", "-5"}, "--from -5 is outside"},
        {{"curves", "tablet", "phormine", "--from", "20", "--to", "10"},
         "--from 20 is after --to 10"},
        {{"curves", "tablet", "phormine", "--to", "10", "--to", "20"}, "'--to' is given twice"},
        {{"itineraries", "tablet", "phormine", "--duration", "100001"},
         "--duration 100001 is outside"},
        {{"itineraries", "tablet", "phormine", "--duration", "99999999999999999999"},
         "--duration 99999999999999999999 is outside"},
        {{"itineraries", "tablet", "phormine", "--duration", "1", "--duration", "2"},
         "'--duration' is given twice"},
        {{"summary", "now"}, "'now'"},
    };
    for (const Refusal& c : cases) {
        ExpectRefused(PKTABLE_PROGRAM, "pktable", c);
    }
}

TEST(PktableCommandLine, HelpIsTheUsageAndALostTableAFailure) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"curves", "tablet", "--help"}}) {
        ExpectHelp(PKTABLE_PROGRAM, "pktable", args);
    }
    // The longest run there is: every minute of the longest duration.
    const ProgramRun longest = RunWithoutDisplay(
        PKTABLE_PROGRAM, {"curves", "intravenous_injection", "phormine", "--to", "100000"});
    EXPECT_EQ(longest.status, 0);
    EXPECT_EQ(Lines(longest.out).size(), 100002u);
    const ProgramRun full =
        RunWithoutDisplay(PKTABLE_PROGRAM, {"summary"}, {.stdoutFile = "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "pktable: the table could not be written\n");
    const ProgramRun lost =
        RunWithoutDisplay(PKTABLE_PROGRAM, {"--help"}, {.stdoutFile = "/dev/full"});
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.err, "pktable: the usage could not be written\n");
}

} // namespace
