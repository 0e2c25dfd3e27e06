// The command line of an engine executable. The built-in flags fill AppOptions; other modules
// register their own flags (AddFlag) before parsing and read them from AppOptions::extra.
// Unknown flags and bad values (a value that starts with "--" among them) are errors; the
// caller prints the error and the usage.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;  // --frames N: stop after N frames
    std::optional<double> seconds;       // --seconds S: stop after S seconds of frame time
    bool realtime = false;               // --realtime: wall clock instead of the simulated one
    std::string dataDir;                 // --data-dir DIR (empty: the XDG default)
    std::string assetsDir;               // --assets DIR (empty: assets/ next to the executable)
    bool verbose = false;                // --verbose: info lines too
    bool help = false;                   // --help
    // Registered extra flags that were given: name ("--screenshot") -> value ("" for a switch).
    std::map<std::string, std::string, std::less<>> extra;

    bool Has(std::string_view flag) const { return extra.find(flag) != extra.end(); }
    // The value of an extra flag, or nullptr when it was not given.
    const std::string* Extra(std::string_view flag) const;
    // Warnings and errors by default; info lines too with --verbose.
    LogLevel LogThreshold() const { return verbose ? LogLevel::Info : LogLevel::Warning; }
};

class CommandLine {
  public:
    struct Result {
        bool ok = false;
        AppOptions options;
        std::string error;
    };

    CommandLine();

    // Adds a flag ("--screenshot"); valueName ("FILE") empty makes it a switch without value.
    // A name in use already is refused (false).
    bool AddFlag(std::string name, std::string valueName, std::string help);

    // Flags as "--name value" or "--name=value"; argv[0] is the program and is skipped.
    Result Parse(int argc, const char* const* argv) const;
    Result Parse(const std::vector<std::string>& args) const;

    std::string Usage(std::string_view program) const;

  private:
    struct Flag {
        std::string name;
        std::string valueName;
        std::string help;
        bool builtIn = false;
    };
    const Flag* FindFlag(std::string_view name) const;
    std::vector<Flag> flags_;
};

}  // namespace engine
