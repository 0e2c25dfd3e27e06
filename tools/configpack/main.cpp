// configpack: builds the configuration file from the sheets, prints a file back, and checks
// the references between the sheets. `build` runs every check of `check` and writes nothing
// when one fails.
//
//   configpack build <sheets-dir> -o <file>
//   configpack dump <file> [--json]
//   configpack check <sheets-dir> [--layouts <dir>] [--texts <English.json>] [--paths <dir>]
//
// The tutorial's panel steps and the shop's labels are checked against the panel layouts of
// --layouts, by default the folder "ui" beside the sheets folder when there is one; the sheets'
// text keys against the language file of --texts, by default localization/English.json beside
// the sheets folder when there is one; the houses' drifting-box and tour path clips against the
// folder of --paths, by default effects/bundles/tourlist_path_anim beside the sheets folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"
#include "tools/configpack/ConfigChecker.h"
#include "tools/configpack/ConfigDumper.h"
#include "tools/configpack/ConfigSheetPacker.h"

namespace {

int Usage() {
    std::cerr << "usage: configpack build <sheets-dir> -o <file>\n"
                 "       configpack dump <file> [--json]\n"
                 "       configpack check <sheets-dir> [--layouts <dir>] [--texts <file>] "
                 "[--paths <dir>]\n";
    return 2;
}

// Writes next to the target and renames, so a failed build leaves no partial file.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw hx::ConfigError(path.string() + ": cannot write");
        }
    }
    std::filesystem::rename(temp, path);
}

// Packs the sheets, reads the packed file back as the game does and checks the tables
// against each other, the layouts and the language file. The problems are printed; true when
// there were none.
bool PackAndCheck(const std::string& dir, std::vector<uint8_t>& bytes, const char* command,
                  std::filesystem::path layouts = {}, std::filesystem::path english = {},
                  std::filesystem::path paths = {}) {
    hx::SheetIndex index;
    bytes = hx::ConfigSheetPacker::PackDirectory(dir, &index);
    hx::ConfigManager::DeserializeFile(bytes);
    std::filesystem::path sheets = std::filesystem::absolute(dir).lexically_normal();
    if (!sheets.has_filename()) {
        sheets = sheets.parent_path();  // written with a trailing separator
    }
    // A folder or file the check reads, by default where it stands beside the sheets folder.
    const auto beside = [&sheets](std::filesystem::path& given, const std::filesystem::path& rel,
                                  bool folder) {
        if (!given.empty()) {
            return;
        }
        const std::filesystem::path there = sheets.parent_path() / rel;
        std::error_code ignored;
        if (folder ? std::filesystem::is_directory(there, ignored)
                   : std::filesystem::is_regular_file(there, ignored)) {
            given = there;
        }
    };
    beside(layouts, "ui", true);
    beside(english, std::filesystem::path("localization") / "English.json", false);
    beside(paths, std::filesystem::path("effects") / "bundles" / "tourlist_path_anim", true);
    const std::vector<std::string> problems =
        hx::ConfigChecker::Check(index, {}, layouts, english, paths);
    for (const auto& line : problems) {
        std::cout << line << "\n";
    }
    if (!problems.empty()) {
        std::cout << "configpack " << command << ": " << problems.size() << " problem(s)\n";
        return false;
    }
    return true;
}

// Writes the file only when the sheets pass every check of `check`.
int Build(const std::string& dir, const std::string& output) {
    std::vector<uint8_t> bytes;
    if (!PackAndCheck(dir, bytes, "build")) {
        std::cout << "configpack build: nothing written\n";
        return 1;
    }
    WriteFile(output, bytes);
    std::cout << "configpack: wrote " << output << " (" << bytes.size() << " bytes)\n";
    return 0;
}

int Dump(const std::string& file, bool json) {
    hx::ConfigManager::LoadConfig(file);  // logs its own error line
    if (json) {
        hx::ConfigDumper::DumpJson(std::cout);
    } else {
        hx::ConfigDumper::DumpText(std::cout);
    }
    return 0;
}

int Check(const std::string& dir, const std::string& layouts, const std::string& english,
          const std::string& paths) {
    std::vector<uint8_t> bytes;
    if (!PackAndCheck(dir, bytes, "check", layouts, english, paths)) {
        return 1;
    }
    std::cout << "configpack check: ok\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "build" && args[2] == "-o") {
            return Build(args[1], args[3]);
        }
        if (args.size() == 4 && args[0] == "build" && args[1] == "-o") {
            return Build(args[3], args[2]);
        }
        if ((args.size() == 2 || args.size() == 3) && args[0] == "dump") {
            if (args.size() == 3 && args[2] != "--json") {
                return Usage();
            }
            return Dump(args[1], args.size() == 3);
        }
        if (args.size() >= 2 && args.size() % 2 == 0 && args[0] == "check") {
            std::string layouts;
            std::string english;
            std::string paths;
            for (std::size_t i = 2; i < args.size(); i += 2) {
                if (args[i] == "--layouts") {
                    layouts = args[i + 1];
                } else if (args[i] == "--texts") {
                    english = args[i + 1];
                } else if (args[i] == "--paths") {
                    paths = args[i + 1];
                } else {
                    return Usage();
                }
            }
            return Check(args[1], layouts, english, paths);
        }
    } catch (const std::exception& e) {
        std::cerr << "configpack: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
