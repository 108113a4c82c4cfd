/*
 * Turns the program's arguments into a CommandLine, or into one line of text saying why they are
 * refused. ParseCommandLine looks each word up in the Options table, whose entries check their
 * value and write it into the CommandLine being filled; an empty string from an entry means the
 * value is taken, and the first refusal ends the parse. The names given are kept beside the
 * values, because rules between options are checked only after the last word, whatever order they
 * came in. WhyNoFileAt stands apart from the parse and does touch the disk: it finds out by
 * opening the path.
 */
#include "app/CommandLine.hpp"

#include "app/AppScene.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

// The names, choices and ranges in these two texts are written by hand and repeat those of the
// Options table, so an option added or a range changed there has to be changed here too.
const char* const CommandLineUsage =
    "usage: pharmaco [--size WIDTHxHEIGHT] [--no-scattering] [--overlay] [--no-vsync] [--gles]\n"
    "                [--screenshot FILE.png [--frames N]]\n"
    "                [--scene demo|gallery|widgets|formula|app]\n"
    "                [--screen entry|objective|board|summary|simulation|evaluation|end]\n"
    "                [--free] [--dose MG] [--speed N] [--text-size 100|125|150]\n"
    "                [--pointer X,Y] [--click X,Y] [--verbose]\n"
    "       pharmaco --summary\n"
    "       pharmaco --help\n";

const char* const CommandLineOptions =
    "Opens the window on the app's screens (F11 full screen, F12 debug overlay).\n"
    "  --size WIDTHxHEIGHT  the window's size in pixels, 64 to 16384 each (1280x720)\n"
    "  --no-scattering      the organs without their translucent look\n"
    "  --overlay            the debug overlay shown from the start\n"
    "  --no-vsync           frames as fast as they come\n"
    "  --gles               an OpenGL ES 3.0 context, as on phones\n"
    "  --screenshot FILE    renders N frames of 1/60 s each, however fast they are drawn\n"
    "                       (the same command, the same picture), saves the last as PNG\n"
    "                       and quits; the only way to run without a display\n"
    "  --frames N           the frame saved, 1 to 100000 (5)\n"
    "  --scene NAME         demo (organs, curves, French text), gallery (the interface\n"
    "                       toolkit), widgets (the interface widgets), formula (the eight\n"
    "                       scenarios' values, in 1920x1080 unless --size is given) or app\n"
    "  --screen NAME        the app's screen to start on; the screens before it are passed\n"
    "                       with case 2's answer\n"
    "  --free               those screens passed in free access, not in class\n"
    "  --dose MG            those screens passed with this dose of Patarémacol, 100 to\n"
    "                       2000 in steps of 100 (1000), an overdose given all the same\n"
    "  --speed N            every run of the app at N simulated seconds per real second,\n"
    "                       1 to 1000000\n"
    "  --text-size PERCENT  the app's texts at 100, 125 or 150 %, as F10 sets them\n"
    "  --pointer X,Y        the app's pointer rests at that pixel from the start\n"
    "  --click X,Y          the app clicks there ten frames before the screenshot's\n"
    "  --verbose            the developers' info lines on standard output (the chosen\n"
    "                       form, the particle counts, the OpenGL version, each screenshot)\n"
    "  --summary            the eight runs' summary table as CSV, no window\n"
    "  --help, -h           this text\n";

namespace {

// The match is exact, case included. The same five names are spelled out again in the --scene
// entry's value and refusal.
constexpr std::pair<std::string_view, SceneChoice> SceneNames[] = {
    {"demo", SceneChoice::Demo},
    {"gallery", SceneChoice::Gallery},
    {"widgets", SceneChoice::Widgets},
    {"formula", SceneChoice::Formula},
    {"app", SceneChoice::App}};

std::string Quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

// The whole text has to be the number: from_chars takes no leading space or plus sign, and the
// check on end refuses what it leaves behind, so "12px" stops at the p and gives nothing. Empty
// text and a number too large for a long come back as an error. Both bounds are included.
std::optional<long> WholeNumber(std::string_view text, long min, long max) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Shaped to be returned straight from an option's apply: empty when the number is taken, and on a
// refusal `into` keeps the value it had.
std::string Count(std::string_view option, std::string_view text, long min, long max, long& into) {
    const std::optional<long> count = WholeNumber(text, min, max);
    if (!count) {
        return std::string(option) + " wants a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not " + Quoted(text);
    }
    into = *count;
    return {};
}

// "X,Y" in pixels, into `into`.
std::string Point(std::string_view option, std::string_view text,
                  std::optional<std::pair<int, int>>& into) {
    // Only the first comma splits, so in "10,20,30" the second part is "20,30" and is refused.
    // Without the npos tests a lone "50" would pass as 50,50: substr(0, npos) is the whole text,
    // and npos + 1 wraps to 0.
    const std::size_t comma = text.find(',');
    const auto x = comma == std::string_view::npos ? std::nullopt
                                                   : WholeNumber(text.substr(0, comma), 0, 16384);
    const auto y = comma == std::string_view::npos ? std::nullopt
                                                   : WholeNumber(text.substr(comma + 1), 0, 16384);
    if (!x || !y) {
        return std::string(option) + " wants X,Y in pixels (0 to 16384), not " + Quoted(text);
    }
    into = std::pair{static_cast<int>(*x), static_cast<int>(*y)};
    return {};
}

// One option: its name, what its value is (empty for a flag), and what it sets. `apply`
// returns why the value is refused, empty when it is taken.
struct Option {
    std::string_view name;
    // Also tells the parser whether to take the next word, and is quoted in the message when that
    // word is missing.
    std::string_view value;
    // A plain function pointer, so the lambdas of the table can capture nothing and reach the
    // result only through their first parameter.
    std::string (*apply)(CommandLine&, std::string_view value);
};

// Makes one function per flag and value, of the type apply needs. The value text is ignored, and
// the --no- options use it to store false.
template <bool CommandLine::*Flag, bool Value>
std::string Set(CommandLine& line, std::string_view) {
    line.*Flag = Value;
    return {};
}

constexpr Option Options[] = {
    {"--summary", "", Set<&CommandLine::summary, true>},
    {"--no-scattering", "", Set<&CommandLine::scattering, false>},
    {"--overlay", "", Set<&CommandLine::overlay, true>},
    {"--verbose", "", Set<&CommandLine::verbose, true>},
    {"--free", "", Set<&CommandLine::free, true>},
    {"--dose", "MG",
     [](CommandLine& line, std::string_view text) {
         const std::optional<long> dose = WholeNumber(text, 100, 2000);
         // 250 is in range but leaves 50 over a hundred, so it is refused like 2100.
         if (!dose || *dose % 100 != 0) {
             return "--dose wants milligrams from 100 to 2000 in steps of 100, not " + Quoted(text);
         }
         line.doseMg = *dose;
         // Spelled out rather than {}, since a lambda without a declared return type needs the
         // same type from each return.
         return std::string();
     }},
    {"--no-vsync", "", Set<&CommandLine::vsync, false>},
    {"--gles", "", Set<&CommandLine::openGlEs, true>},
    {"--screenshot", "FILE.png",
     [](CommandLine& line, std::string_view file) {
         line.screenshot = std::string(file);
         return std::string();
     }},
    {"--frames", "N",
     [](CommandLine& line, std::string_view text) {
         return Count("--frames", text, 1, 100000, line.frames);
     }},
    {"--speed", "N",
     [](CommandLine& line, std::string_view text) {
         return Count("--speed", text, 1, 1000000, line.speed);
     }},
    {"--text-size", "100, 125 or 150",
     [](CommandLine& line, std::string_view text) {
         for (const int percent : {100, 125, 150}) {
             // Compared as text, so "0100" is refused here although WholeNumber would read it as
             // 100.
             if (text == std::to_string(percent)) {
                 line.textSize = percent;
                 return std::string();
             }
         }
         return "--text-size wants 100, 125 or 150, not " + Quoted(text);
     }},
    {"--pointer", "X,Y",
     [](CommandLine& line, std::string_view text) {
         return Point("--pointer", text, line.pointer);
     }},
    {"--click", "X,Y",
     [](CommandLine& line, std::string_view text) { return Point("--click", text, line.click); }},
    {"--size", "WIDTHxHEIGHT",
     [](CommandLine& line, std::string_view text) {
         // "1280x720" splits at index 4 into 1280 and 720. Only a small x separates them, and a
         // second one ends up in the height, which then fails as a number.
         const std::size_t x = text.find('x');
         const auto w =
             x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(0, x), 64, 16384);
         const auto h = x == std::string_view::npos ? std::nullopt
                                                    : WholeNumber(text.substr(x + 1), 64, 16384);
         if (!w || !h) {
             return "--size wants WIDTHxHEIGHT in pixels (64 to 16384), not " + Quoted(text);
         }
         line.width = static_cast<int>(*w);
         line.height = static_cast<int>(*h);
         return std::string();
     }},
    {"--scene", "demo, gallery, widgets, formula or app",
     [](CommandLine& line, std::string_view name) {
         const auto named = std::find_if(std::begin(SceneNames), std::end(SceneNames),
                                         [&](const auto& entry) { return entry.first == name; });
         if (named == std::end(SceneNames)) {
             return "--scene wants demo, gallery, widgets, formula or app, not " + Quoted(name);
         }
         line.scene = named->second;
         return std::string();
     }},
    {"--screen", "entry, objective, board, summary, simulation, evaluation or end",
     [](CommandLine& line, std::string_view name) {
         // What is accepted comes from the app scene's own list; the names in the refusal below
         // are written by hand and have to follow it.
         const auto& screens = AppStartScreens();
         if (std::find(screens.begin(), screens.end(), name) == screens.end()) {
             return "--screen wants entry, objective, board, summary, simulation, evaluation or "
                    "end, not " +
                    Quoted(name);
         }
         line.screen = std::string(name);
         return std::string();
     }},
};

// The first option given that does not go with the one named, or nullptr.
const std::string_view* OtherThan(const std::vector<std::string_view>& given,
                                  std::string_view name) {
    // The pointer returned leads into `given`, so it holds only as long as that vector is
    // unchanged.
    const auto other =
        std::find_if(given.begin(), given.end(), [&](std::string_view g) { return g != name; });
    return other == given.end() ? nullptr : &*other;
}

} // namespace

std::variant<CommandLine, std::string> ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    // The names of the options met so far. They view the table's own literals, not the arguments.
    std::vector<std::string_view> given;
    auto wasGiven = [&given](std::string_view name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Answers at once with a fresh CommandLine: options already read are dropped and later
        // words are not looked at. A bad word before it has already been refused, though.
        if (arg == "--help" || arg == "-h") {
            CommandLine help;
            help.help = true;
            return help;
        }
        const auto option = std::find_if(std::begin(Options), std::end(Options),
                                         [arg](const Option& o) { return o.name == arg; });
        if (option == std::end(Options)) {
            return "unknown argument " + Quoted(arg);
        }
        // Tested before the value is read, so a repeat is refused even when both values agree.
        if (wasGiven(option->name)) {
            return Quoted(arg) + " is given twice";
        }
        given.push_back(option->name);
        std::string_view value;
        if (!option->value.empty()) {
            // An option where its value should be means the value is missing.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return Quoted(arg) + " needs a value (" + std::string(option->value) + ")";
            }
            // Stepping i here keeps the loop from reading the value as an option. A value such as
            // -5 gets this far, having a single dash, and is left to the option's own range check.
            value = args[++i];
        }
        if (std::string refused = option->apply(line, value); !refused.empty()) {
            return refused;
        }
    }
    if (line.summary) {
        if (const std::string_view* other = OtherThan(given, "--summary")) {
            return "'--summary' goes alone, not with " + Quoted(*other);
        }
    }
    // Done after the loop because --scene may come after the options it rules out: "--dose 500
    // --scene demo" is refused in either order.
    if (line.scene != SceneChoice::App) {
        for (const std::string_view appOnly :
             {"--screen", "--speed", "--text-size", "--pointer", "--click", "--free", "--dose"}) {
            // Asks what was given, not what was set, so "--dose 1000" is refused as well although
            // it equals the default.
            if (wasGiven(appOnly)) {
                return Quoted(appOnly) + " goes with the app scene only";
            }
        }
    }
    // The frame count alone cannot tell, as it is 5 both by default and when asked for.
    if (wasGiven("--frames") && !line.screenshot) {
        return std::string("'--frames' goes with '--screenshot'");
    }
    // The overlay's eight blocks are laid out in pixels for a full-HD screen.
    if (line.scene == SceneChoice::Formula && !wasGiven("--size")) {
        line.width = 1920;
        line.height = 1080;
    }
    return line;
}

std::string WhyNoFileAt(const std::string& path) {
    // A file made only to find out is removed again.
    std::error_code ignored;
    // Has to be asked before the open, which creates the file and would make the answer always
    // yes.
    const bool existed = std::filesystem::exists(path, ignored);
    // Without O_TRUNC the content of a file already there survives the test. O_NONBLOCK makes a
    // named pipe that nobody reads fail at once instead of hanging the program.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0) {
        return std::strerror(errno);
    }
    ::close(file);
    if (!existed) {
        std::filesystem::remove(path, ignored);
    }
    return {};
}
