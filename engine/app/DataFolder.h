// The player's data folder: $XDG_DATA_HOME/halvornix, else ~/.local/share/halvornix (a relative
// XDG_DATA_HOME is ignored, as the XDG rules say), or the folder given on the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
  public:
    // The folder to use; an empty override means the default.
    static std::filesystem::path Resolve(const std::string& overrideDir);
    // Resolves and creates the folder (with its parents) when missing. nullopt with a message
    // in *error when it cannot be created or is not a folder.
    static std::optional<std::filesystem::path> Prepare(const std::string& overrideDir,
                                                        std::string* error = nullptr);
};

}  // namespace engine
