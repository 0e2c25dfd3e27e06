#include "engine/app/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path HomeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path DataFolder::Resolve(const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        return overrideDir;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "halvornix";
    }
    return HomeDir() / ".local" / "share" / "halvornix";
}

std::optional<std::filesystem::path> DataFolder::Prepare(const std::string& overrideDir,
                                                         std::string* error) {
    std::filesystem::path dir = Resolve(overrideDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error != nullptr) {
            *error = "cannot create the data folder " + dir.string() +
                     (ec ? ": " + ec.message() : ": not a folder");
        }
        return std::nullopt;
    }
    return dir;
}

}  // namespace engine
