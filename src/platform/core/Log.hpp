#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// The info and error log. Parts are streamed and joined: Log::Info("Set objective : ", form).
// The default sink writes warnings and errors to stderr, and the info lines, which are for
// developers, to stdout only once ShowInfo(true) has asked for them.
class Log {
public:
    template <class... Parts> static void Info(const Parts&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <class... Parts> static void Warning(const Parts&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <class... Parts> static void Error(const Parts&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }
    // A warning written only the first time this exact text reaches the current sink (a
    // facility a back end lacks says so once).
    static void WarningOnce(std::string_view message);
    // The same for an error (a configuration fault met on every frame is told once).
    static void ErrorOnce(std::string_view message);

    static void Write(LogLevel level, std::string_view message);
    // Whether the default sink writes the info lines (off at start).
    static void ShowInfo(bool shown);
    // Replaces the sink and returns the previous one; an empty sink restores the default.
    static LogSink SetSink(LogSink sink);

private:
    static void WriteOnce(LogLevel level, std::string_view message);
    template <class... Parts> static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

// Captures every log line while it lives, then puts the previous sink back.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Infos() const { return _infos; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    const std::vector<std::string>& Errors() const { return _errors; }
    void Clear();

private:
    LogSink _previous;
    std::vector<std::string> _infos;
    std::vector<std::string> _warnings;
    std::vector<std::string> _errors;
};

} // namespace platform
