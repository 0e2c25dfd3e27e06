// The engine's one log sink. Lines carry a level; a global threshold filters them and a
// replaceable writer decides where they go (stderr by default, a buffer in tests).
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2 };

class Log {
public:
    using Writer = std::function<void(LogLevel, std::string_view)>;

    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Write(LogLevel level, std::string_view line);

    // Lines above this level are dropped before they reach the writer.
    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();
    static bool Enabled(LogLevel level) { return level <= Threshold(); }

    // Replaces the writer; an empty function restores the default stderr writer.
    static void SetWriter(Writer writer);
    static const char* LevelName(LogLevel level);

    // An exception caught at the edge of a frame phase (a component hook, a routine, a frame
    // hook, a tween or request callback) so that the frame goes on: written as the error line,
    // then handed to the exception handler with its condition ("Type: message") and where it
    // was caught.
    using ExceptionHandler =
        std::function<void(std::string_view condition, std::string_view where)>;
    static void Exception(std::string_view line, std::string_view condition,
                          std::string_view where);
    // Replaces the handler; an empty function removes it.
    static void SetExceptionHandler(ExceptionHandler handler);
    // "Type: message" of an exception (the type name demangled).
    static std::string Condition(const std::exception& e);
};

// Collects log lines while it lives (tests); restores the previous writer when destroyed.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines of the given level whose text contains the fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Writer previous_;
    LogLevel previousThreshold_;
};

}  // namespace engine
