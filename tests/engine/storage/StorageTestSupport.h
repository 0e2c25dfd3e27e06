// A temporary folder per test and a way to run the helper program as another process.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hxtest {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        folder_ = std::filesystem::temp_directory_path() /
                  ("hx-storage-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path DbPath() const { return folder_ / "prefs.sqlite3"; }

    std::filesystem::path folder_;
};

// Makes the folder and its files read-only for this process (or writable again), root
// included where the file system allows it (the immutable flag); false when the folder can
// still be written.
inline bool MakeReadOnly(const std::filesystem::path& folder, bool readOnly) {
    namespace fs = std::filesystem;
    auto immutable = [readOnly](const fs::path& p) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    };
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto how = readOnly ? fs::perm_options::remove : fs::perm_options::add;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        fs::permissions(entry.path(), write, how, ec);
        immutable(entry.path());
    }
    fs::permissions(folder, write, how, ec);
    immutable(folder);
    return !readOnly || ::access(folder.c_str(), W_OK) != 0;
}

inline std::string HelperPath() {
    return std::string(HALVORNIX_BIN_DIR) + "/test_engine_storage_helper";
}

// Starts the helper with the given arguments; stdout goes to outFd when it is not -1.
inline pid_t StartHelper(const std::vector<std::string>& args, int outFd = -1) {
    std::string path = HelperPath();
    std::vector<char*> argv;
    argv.push_back(path.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (outFd != -1) {
            dup2(outFd, STDOUT_FILENO);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// Runs the helper to its end and returns its exit status (-1 when it did not exit normally).
inline int RunHelper(const std::vector<std::string>& args) {
    pid_t pid = StartHelper(args);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace hxtest
