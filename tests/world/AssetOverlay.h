// An assets folder for a test: the built game's assets through links, with a few files of the
// test's own in their place (fixture models or layouts), so a test follows the code under test
// whatever those files hold in the shipped content.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace hx::test {

// dst mirrors src through links, except the files given (paths below dst), which are written.
inline void MirrorAssets(const std::filesystem::path& src, const std::filesystem::path& dst,
                         const std::map<std::filesystem::path, std::string>& own) {
    namespace fs = std::filesystem;
    fs::create_directories(dst);
    std::map<fs::path, std::string> files;
    std::map<fs::path, std::map<fs::path, std::string>> below;
    for (const auto& [path, text] : own) {
        const fs::path top = *path.begin();
        if (path == top) {
            files[top] = text;
        } else {
            below[top][path.lexically_relative(top)] = text;
        }
    }
    if (fs::is_directory(src)) {
        for (const auto& entry : fs::directory_iterator(src)) {
            const fs::path name = entry.path().filename();
            if (!files.contains(name) && !below.contains(name)) {
                fs::create_symlink(entry.path(), dst / name);
            }
        }
    }
    for (const auto& [top, inner] : below) {
        MirrorAssets(src / top, dst / top, inner);
    }
    for (const auto& [name, text] : files) {
        std::ofstream(dst / name) << text;
    }
}

// A fixture ornament model: an object of that name with its own world placement.
inline std::string OrnamentModel(const std::string& name, float x = -3.0f) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0.5, -4], "children": [{"name": "mesh"}]})";
}

}  // namespace hx::test
