// pharmaco's command line: what each option sets, which go together, and the usage.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

enum class SceneChoice { Demo, Gallery, Widgets, Formula, App };

struct CommandLine {
    // --help or -h: the usage on standard output, nothing else done.
    bool help = false;
    bool summary = false;
    std::optional<std::string> screenshot;
    long frames = 5;
    int width = 1280;
    int height = 720;
    bool scattering = true;
    bool overlay = false;
    // The developers' info lines on standard output.
    bool verbose = false;
    bool vsync = true;
    bool openGlEs = false;
    SceneChoice scene = SceneChoice::App;
    std::string screen = "entry";
    // The screens before it passed in free access, and with this dose of case 2's drug.
    bool free = false;
    long doseMg = 1000;
    // Simulated seconds per real second of every run; 0 keeps the simulation screen's own.
    long speed = 0;
    // The texts' size in percent from the start (100, 125 or 150).
    int textSize = 100;
    // Pixels from the window's top-left corner: where the pointer rests from the start, and where
    // the program clicks by itself, ten frames before the screenshot's (after ten frames without
    // one), for screenshots of what hovering and clicking show.
    std::optional<std::pair<int, int>> pointer;
    std::optional<std::pair<int, int>> click;
};

// The options of the arguments (without the program name), or the one line that says why they
// are refused, naming the word at fault: an unknown option, a missing or bad value, an option
// given twice, options that do not go together. Judged from the words alone: what the system
// then cannot do (a file it cannot make, a window too large) is a failure, not a refusal.
std::variant<CommandLine, std::string> ParseCommandLine(std::span<const std::string_view> args);

// Why no file can be written at path (a missing or read-only folder, a folder of that name),
// empty when one can.
std::string WhyNoFileAt(const std::string& path);

// The synopsis, printed after a refusal.
extern const char* const CommandLineUsage;
// What each option does: --help prints it after the synopsis.
extern const char* const CommandLineOptions;
