// The game's log level in front of the engine's sink. Game lines are filtered by this level
// first (None 0 ... Max 5) and then handed to engine::Log as info, warning or error lines.
#pragma once

#include <string_view>

namespace hx {

enum class GameLogLevel { None = 0, Exception = 1, Error = 2, Warning = 3, Normal = 4, Max = 5 };

class GameLog {
  public:
    // Start-up sets Error; the default (and Reset) is Max so tests see every line. Reset also
    // forgets the causes reported once.
    static void SetLevel(GameLogLevel level);
    static GameLogLevel Level();
    static void Reset();
    static bool Enabled(GameLogLevel needed) {
        return static_cast<int>(Level()) >= static_cast<int>(needed);
    }

    // "[" + className + "] " + message, when the level allows it.
    static void Info(std::string_view className, std::string_view message);
    static void Warning(std::string_view className, std::string_view message);
    static void Error(std::string_view className, std::string_view message);

    // True the first time the cause is named in this run: an ordinary state that many workers
    // meet many times a second is reported once, not every time it happens.
    static bool FirstTime(std::string_view cause);
};

}  // namespace hx
