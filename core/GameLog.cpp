/*
 * Filters the game's log lines by one level shared by the whole process and tags those that pass
 * with their class name. FirstTime works apart from the level: it only remembers causes, and the
 * caller decides whether to log.
 */
#include "core/GameLog.h"

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace hx {
namespace {

GameLogLevel g_level = GameLogLevel::Max;
std::set<std::string, std::less<>> g_reported;

std::string Tagged(std::string_view className, std::string_view message) {
    std::string line;
    // The 3 covers the bracket pair and the space.
    line.reserve(className.size() + message.size() + 3);
    line += '[';
    line += className;
    line += "] ";
    line += message;
    return line;
}

}  // namespace

void GameLog::SetLevel(GameLogLevel level) {
    g_level = level;
}

GameLogLevel GameLog::Level() {
    return g_level;
}

void GameLog::Reset() {
    SetLevel(GameLogLevel::Max);
    g_reported.clear();
}

// The transparent comparison looks up the view without building a string; emplace then stores a
// copy, so the caller's text may go away.
bool GameLog::FirstTime(std::string_view cause) {
    if (g_reported.find(cause) != g_reported.end()) {
        return false;
    }
    g_reported.emplace(cause);
    return true;
}

void GameLog::Info(std::string_view className, std::string_view message) {
    // At level Error (2), Normal (4) and Warning (3) lines are dropped before any text is built.
    if (Enabled(GameLogLevel::Normal)) {
        engine::Log::Info(Tagged(className, message));
    }
}

void GameLog::Warning(std::string_view className, std::string_view message) {
    if (Enabled(GameLogLevel::Warning)) {
        engine::Log::Warning(Tagged(className, message));
    }
}

void GameLog::Error(std::string_view className, std::string_view message) {
    if (Enabled(GameLogLevel::Error)) {
        engine::Log::Error(Tagged(className, message));
    }
}

}  // namespace hx
