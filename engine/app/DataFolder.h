// The player's data folder: $XDG_DATA_HOME/halvornix, else ~/.local/share/halvornix (a relative
// XDG_DATA_HOME is ignored, as the XDG rules say, and so is a relative HOME, in favour of the
// account's home folder), or the folder given on the command line.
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

// An exclusive lock on <folder>/halvornix.lock (flock), held while the object lives, so two
// games never write one data folder; the kernel drops it when the process ends, crash or not.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "halvornix.lock";

    enum class State {
        Held,         // this process holds the lock
        InUse,        // another process holds it
        Unavailable,  // the lock file cannot be made (a read-only folder, ...): Error() says why
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return state_; }
    // One line for InUse and Unavailable ("" while held).
    const std::string& Error() const { return error_; }
    // Unavailable because the folder cannot be written at all (a read-only mount or folder).
    bool FolderReadOnly() const { return readOnly_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
    bool readOnly_ = false;
};

}  // namespace engine
