/*
 * Filters log lines by one global threshold and passes the rest to a replaceable writer. Caught
 * exceptions take the same path as error lines and then go to an optional handler. LogCapture
 * swaps in its own writer and threshold for its lifetime and puts the former ones back.
 */
#include "engine/base/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

LogLevel g_threshold = LogLevel::Info;

void DefaultWriter(LogLevel level, std::string_view line) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", Log::LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

Log::Writer& CurrentWriter() {
    // Created on first call, so code running during static initialisation can already log.
    static Log::Writer writer = DefaultWriter;
    return writer;
}

Log::ExceptionHandler& CurrentExceptionHandler() {
    static Log::ExceptionHandler handler;
    return handler;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (!Enabled(level)) {
        return;
    }
    CurrentWriter()(level, line);
}

void Log::SetThreshold(LogLevel level) { g_threshold = level; }

LogLevel Log::Threshold() { return g_threshold; }

void Log::SetWriter(Writer writer) {
    CurrentWriter() = writer ? std::move(writer) : Writer(DefaultWriter);
}

void Log::Exception(std::string_view line, std::string_view condition, std::string_view where) {
    Error(line);
    // A copy: the handler may replace itself.
    ExceptionHandler handler = CurrentExceptionHandler();
    if (!handler) {
        return;
    }
    // Whatever the handler throws ends here as another error line, so reporting an exception never
    // raises a new one from the handler.
    try {
        handler(condition, where);
    } catch (const std::exception& e) {
        Error(std::string("[Log] the exception handler threw: ") + e.what());
    } catch (...) {
        Error("[Log] the exception handler threw an unknown exception");
    }
}

void Log::SetExceptionHandler(ExceptionHandler handler) {
    CurrentExceptionHandler() = std::move(handler);
}

std::string Log::Condition(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence free as the deleter; if it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string type = status == 0 && demangled ? demangled.get() : mangled;
    return type + ": " + e.what();
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
    }
    return "log";
}

// The former writer and threshold are saved before the body replaces them. Info is the highest
// level, so every level is captured.
LogCapture::LogCapture() : previous_(CurrentWriter()), previousThreshold_(Log::Threshold()) {
    Log::SetThreshold(LogLevel::Info);
    // The writer holds this object's address, so nested captures must end in reverse order of
    // creation.
    Log::SetWriter([this](LogLevel level, std::string_view line) {
        lines_.push_back(Line{level, std::string(line)});
    });
}

LogCapture::~LogCapture() {
    Log::SetWriter(previous_);
    Log::SetThreshold(previousThreshold_);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_) {
        // An empty fragment is found in any text, so the default counts all lines of the level.
        if (l.level == level && l.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_) {
        if (l.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
