/*
 * Routes log lines through one replaceable sink shared by the whole process. Once-only writes
 * first pass a set of level and text pairs, emptied whenever the sink is set. A capture installs
 * itself as the sink and puts the previous one back when destroyed, so nested captures must end in
 * reverse order.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <set>
#include <utility>

namespace platform {
namespace {
bool& InfoShown() {
    static bool shown = false;
    return shown;
}

void DefaultSink(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !InfoShown()) {
        return;
    }
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix =
        level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    std::fflush(out);
}

LogSink& Sink() {
    static LogSink sink = DefaultSink;
    return sink;
}

// What the current sink has been told once, by level.
std::set<std::pair<LogLevel, std::string>>& ToldOnce() {
    static std::set<std::pair<LogLevel, std::string>> told;
    return told;
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sink()(level, message);
}

void Log::WarningOnce(std::string_view message) {
    WriteOnce(LogLevel::Warning, message);
}

void Log::ErrorOnce(std::string_view message) {
    WriteOnce(LogLevel::Error, message);
}

void Log::WriteOnce(LogLevel level, std::string_view message) {
    // The level is part of the key: one text sent as a warning, then as an error, is written
    // twice.
    if (ToldOnce().emplace(level, std::string(message)).second) {
        Write(level, message);
    }
}

void Log::ShowInfo(bool shown) {
    InfoShown() = shown;
}

LogSink Log::SetSink(LogSink sink) {
    // A new sink has not been told anything yet.
    ToldOnce().clear();
    LogSink previous = std::move(Sink());
    Sink() = sink ? std::move(sink) : LogSink(DefaultSink);
    return previous;
}

LogCapture::LogCapture(bool echo) {
    _previous = Log::SetSink([this, echo](LogLevel level, std::string_view message) {
        auto& lines = level == LogLevel::Info      ? _infos
                      : level == LogLevel::Warning ? _warnings
                                                   : _errors;
        lines.emplace_back(message);
        if (echo) {
            // Echo bypasses the previous sink, and info lines still need ShowInfo(true) to appear.
            DefaultSink(level, message);
        }
    });
}

LogCapture::~LogCapture() {
    // This also empties the once-only set, so a text told before the capture can be told again.
    Log::SetSink(std::move(_previous));
}

void LogCapture::Clear() {
    _infos.clear();
    _warnings.clear();
    _errors.clear();
}

} // namespace platform
