/*
 * Turns command-line arguments into AppOptions, guided by one table of flags. The constructor
 * fills in the built-in flags and AddFlag appends the game's own, which has to happen before Parse
 * for them to be recognised. Parse looks up each argument in the table, settles its value, then
 * stores it in a named option or, for added flags, in the extra map that Extra reads. It stops at
 * the first error. Usage prints the same table, so added flags show up in the help too.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

// Null means the flag was not given. A flag that takes no value is stored with an empty string, so
// test the pointer, not the text.
const std::string* AppOptions::Extra(std::string_view flag) const {
    auto it = extra.find(flag);
    return it != extra.end() ? &it->second : nullptr;
}

CommandLine::CommandLine() {
    flags_ = {
        {"--headless", "", "run without a window", true},
        {"--frames", "N", "stop after N frames", true},
        {"--seconds", "S", "stop after S seconds of frame time (simulated unless --realtime)",
         true},
        {"--realtime", "", "use the wall clock instead of the simulated 1/30 s frames", true},
        {"--data-dir", "DIR", "the player's data folder (default $XDG_DATA_HOME/halvornix)", true},
        {"--assets", "DIR", "the shipped assets (default: assets/ next to the executable)", true},
        {"--verbose", "", "write info lines too (default: warnings and errors)", true},
        {"--help", "", "print this help and exit", true},
    };
}

// A name needs the two dashes and at least one more character, as in "--x". An equals sign is
// refused because Parse cuts the argument there and could never match such a name. Built-in names
// are in the same table, so they cannot be taken over.
bool CommandLine::AddFlag(std::string name, std::string valueName, std::string help) {
    if (name.size() < 3 || name.rfind("--", 0) != 0 || name.find('=') != std::string::npos ||
        FindFlag(name) != nullptr) {
        Log::Error("[CommandLine] AddFlag: refused flag name \"" + name + "\"");
        return false;
    }
    flags_.push_back({std::move(name), std::move(valueName), std::move(help), false});
    return true;
}

// The pointer goes into the vector, so a later AddFlag may invalidate it.
const CommandLine::Flag* CommandLine::FindFlag(std::string_view name) const {
    for (const auto& f : flags_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) const {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

namespace {
// The whole text must be the number: "12" passes, while "12x" stops early, "-5" is negative, and
// an empty or overflowing text sets ec.
bool ParseCount(const std::string& text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
// Reaching the end of the text is part of the test, so "2.5" passes and "2.5s" does not.
bool ParseSeconds(const std::string& text, double& out) {
    std::istringstream in(text);
    in >> out;
    return !in.fail() && in.eof() && std::isfinite(out) && out >= 0;
}
}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) const {
    Result r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Only arguments that begin with two dashes are split, at the first equals sign:
        // "--assets=a=b" gives the value "a=b". A plain "a=b" stays whole for the error message.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Flag* flag = FindFlag(name);
        if (flag == nullptr) {
            r.error = arg.rfind("-", 0) == 0 ? "unknown flag " + name
                                             : "unexpected argument \"" + arg + "\"";
            return r;
        }
        if (flag->valueName.empty()) {
            if (value) {
                r.error = name + " takes no value";
                return r;
            }
        } else if (!value) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value " + flag->valueName;
                return r;
            }
            // Moves i on as well, so the loop does not read the value again as an argument:
            // "--frames 90" uses up two entries.
            value = args[++i];
        }
        // "--data-dir --verbose" forgot the folder; it must not become a folder "--verbose".
        if (!flag->valueName.empty() && value->rfind("--", 0) == 0) {
            r.error = name + " needs a value " + flag->valueName + ", not \"" + *value + "\"";
            return r;
        }
        AppOptions& o = r.options;
        // Added flags are told apart by the table, not by name, and their values are stored as
        // plain text. When a flag is repeated, the last value wins.
        if (!flag->builtIn) {
            o.extra[name] = value.value_or("");
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--realtime") {
            o.realtime = true;
        } else if (name == "--verbose") {
            o.verbose = true;
        } else if (name == "--help") {
            o.help = true;
        } else if (name == "--frames") {
            std::int64_t n = 0;
            if (!ParseCount(*value, n)) {
                r.error = "--frames needs a whole number of frames, not \"" + *value + "\"";
                return r;
            }
            o.frames = n;
        } else if (name == "--seconds") {
            double s = 0;
            if (!ParseSeconds(*value, s)) {
                r.error = "--seconds needs a number of seconds, not \"" + *value + "\"";
                return r;
            }
            o.seconds = s;
        } else if (name == "--data-dir" || name == "--assets") {
            // An empty value can come from "--assets=". It is refused here because an empty
            // assetsDir means that none was given, and the default folder would be used without a
            // word.
            if (value->empty()) {
                r.error = name + " needs a folder";
                return r;
            }
            (name == "--data-dir" ? o.dataDir : o.assetsDir) = *value;
        }
    }
    // Reached only when every argument was accepted. After an error the options may be partly
    // filled, so check ok before using them.
    r.ok = true;
    return r;
}

std::string CommandLine::Usage(std::string_view program) const {
    std::ostringstream out;
    out << "usage: " << program << " [flags]\n";
    for (const auto& f : flags_) {
        std::string left = f.name + (f.valueName.empty() ? "" : " " + f.valueName);
        out << "  " << left;
        // Pads the left part to 22 characters so the help texts line up: "--frames N" has 10 and
        // gets 12 spaces. A longer one gets no padding, just the single space before its help.
        for (std::size_t n = left.size(); n < 22; ++n) {
            out << ' ';
        }
        out << ' ' << f.help << '\n';
    }
    return out.str();
}

}  // namespace engine
