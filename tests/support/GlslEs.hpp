#pragma once
// Checks a shader body (no version line) as GLSL ES 3.00 with glslangValidator, the way the
// system's shaders must stay: what OpenGL 3.3 core accepts and GL ES 3.0 would too.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace glsl_es {

// Empty when the source is valid; otherwise the validator's report.
inline std::string Check(const std::string& body, bool vertex) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string stem = "pharmaco-glsl-" + std::to_string(::getpid());
    const std::filesystem::path source = dir / (stem + (vertex ? ".vert" : ".frag"));
    const std::filesystem::path report = dir / (stem + ".log");
    {
        std::ofstream out(source);
        out << "#version 300 es\nprecision highp float;\nprecision highp int;\n" << body;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string program = "glslangValidator";
    std::string path = source.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::filesystem::remove(source);
        return "glslangValidator cannot run: install the Debian package glslang-tools";
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(source);
    std::filesystem::remove(report);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ok ? std::string() : (text.str().empty() ? "invalid" : text.str());
}

} // namespace glsl_es
