#pragma once

#include "platform/gfx/PngFile.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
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
