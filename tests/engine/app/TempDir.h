// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
  public:
    TempDir() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/halvornix-app-test-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        // Links are removed and not followed, so one that points back up the tree does no harm.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder twice, the first time while the other object still used
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};
