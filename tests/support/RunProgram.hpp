#pragma once

#include "platform/gfx/PngFile.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

// Runs the program the test target is built against (PHARMACO_PROGRAM) with the arguments and
// waits for it: its exit status, or -1 when it could not start or did not exit normally.
inline int RunProgram(std::vector<std::string> arguments) {
    std::string program = PHARMACO_PROGRAM;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program with the arguments and a screenshot to a file of its own (name tells the
// file apart), and reads back the frame it saved into shot; the file is removed. An empty text
// on success, else what went wrong.
inline std::string ShootProgram(const std::string& name, std::vector<std::string> arguments,
                                platform::RgbaImage& shot) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("pharmaco-" + name + "-" + std::to_string(::getpid()) + ".png");
    arguments.push_back("--screenshot");
    arguments.push_back(file.string());
    const int status = RunProgram(arguments);
    if (status != 0) {
        return "the program ended with status " + std::to_string(status) +
               " (this test needs a display: run it under 'xvfb-run -a')";
    }
    std::string error;
    const bool read = platform::ReadPng(file.string(), shot, error);
    std::filesystem::remove(file);
    return read ? std::string() : "cannot read back the screenshot: " + error;
}

// What a program run said and how it ended.
struct ProgramRun {
    // The exit status, or -1 when it could not start or did not exit normally.
    int status = -1;
    std::string out;
    std::string err;
};

// Where a run's standard output goes (a file of its own, read back, when empty) and what is
// added to its environment ("NAME=value").
struct RunSettings {
    std::string stdoutFile = {};
    std::vector<std::string> environment = {};
};

// Runs program with the arguments, standard output and error each caught in a file, in this
// process's environment without any display (DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER): a run
// that tried to open a window fails with "no display".
inline ProgramRun RunWithoutDisplay(std::string program, std::vector<std::string> arguments,
                                    RunSettings settings = {}) {
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("SDL_VIDEODRIVER=")) {
            env.push_back(*e);
        }
    }
    for (std::string& entry : settings.environment) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("pharmaco-run-" + std::to_string(::getpid()));
    const bool catchOut = settings.stdoutFile.empty();
    const std::string outFile = catchOut ? base.string() + ".out" : settings.stdoutFile;
    const std::string errFile = base.string() + ".err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    auto slurp = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::filesystem::remove(file);
        return text;
    };
    if (catchOut) {
        run.out = slurp(outFile);
    }
    run.err = slurp(errFile);
    return run;
}
