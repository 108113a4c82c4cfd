// A home folder of the test's own for its life: HOME points at a fresh temporary folder, and no
// XDG configuration is read, so that whatever the app is made to keep (random clicks may press
// "Enregistrer") lands there and goes with it, never in the user's own folders.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TestHome {
public:
    TestHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pharmaco-test-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
        Keep("HOME", _home);
        Keep("XDG_CONFIG_HOME", _config);
        ::setenv("HOME", path.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~TestHome() {
        Restore("HOME", _home);
        Restore("XDG_CONFIG_HOME", _config);
        std::error_code ignored;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ignored);
        }
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    std::filesystem::path path;

private:
    static void Keep(const char* name, std::optional<std::string>& into) {
        if (const char* value = std::getenv(name)) {
            into = value;
        }
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::optional<std::string> _home;
    std::optional<std::string> _config;
};
