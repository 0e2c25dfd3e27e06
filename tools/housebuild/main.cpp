// housebuild: house designs (content/houses/*.json) to the house templates, brick containers
// and brick layout files under an assets folder, and with --config the ornament models of the
// houses from the configuration sheets of that folder.
//
//   housebuild --assets DIR [--config SHEETS] design.json...   build every design
//   housebuild --summary design.json...        print name, house id, block and brick counts
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/housebuild/HouseBuilder.h"
#include "tools/housebuild/OrnamentModels.h"

namespace {

namespace fs = std::filesystem;
using hx::housebuild::HouseOutput;
using hx::housebuild::Json;

// Writes the bytes to a neighbouring file with .tmp added and renames it over the target
// afterwards, so a write that fails here leaves the former file in place. For a.json the bytes go
// to a.json.tmp first.
bool WriteFile(const fs::path& path, const void* data, std::size_t size) {
    std::error_code ec;
    // The error code is not looked at here: a folder that could not be made shows as a failed
    // write below, since the stream then has no file to open.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size))) {
            std::cerr << "housebuild: cannot write " << temp << "\n";
            return false;
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed. An existing target
    // is replaced, and a failure comes back in ec instead of being thrown.
    fs::rename(temp, path, ec);
    if (ec) {
        std::cerr << "housebuild: cannot write " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

bool WriteText(const fs::path& path, const std::string& text) {
    return WriteFile(path, text.data(), text.size());
}

// Lowers A to Z only, whatever the locale. houseshot lowers its house name before it looks for the
// template, so the template's file name has to be in lower case too.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

// The ornament models of one design into bundles/ornament_prefab; false (with the reason naming
// the design file) when the design does not place every slot its ornaments stand in.
bool WriteOrnamentModels(const fs::path& path, const Json& design,
                         const hx::housebuild::OrnamentSheets& sheets, const fs::path& assets) {
    std::vector<hx::housebuild::OrnamentModel> models;
    std::string error;
    if (!hx::housebuild::BuildOrnamentModels(design, sheets, models, &error)) {
        std::cerr << "housebuild: " << path << ": " << error << "\n";
        return false;
    }
    bool ok = true;
    for (const auto& model : models) {
        // The write stands before ok in the expression, so a model that fails does not keep the
        // ones after it from being written. The model name becomes the file name unchanged, as
        // houseshot uses its ornament arguments unchanged.
        ok = WriteText(assets / "bundles" / "ornament_prefab" / (model.modelName + ".json"),
                       model.modelTemplate.dump(1)) &&
             ok;
    }
    return ok;
}

int Usage() {
    std::cerr << "usage: housebuild --assets DIR [--config SHEETS] design.json...\n"
                 "       housebuild --summary design.json...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path assets;
    fs::path config;
    bool summary = false;
    std::vector<fs::path> designs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else if (args[i] == "--config" && i + 1 < args.size()) {
            config = args[++i];
        } else if (args[i] == "--summary") {
            summary = true;
        } else if (!args[i].empty() && args[i][0] == '-') {
            // An option that needs a value but stands last ends here, as an unknown option does.
            return Usage();
        } else {
            designs.emplace_back(args[i]);
        }
    }
    if (designs.empty() || (assets.empty() && !summary)) {
        return Usage();
    }
    hx::housebuild::OrnamentSheets sheets;
    // Read once for all designs. With --summary nothing is written, so the sheets are not needed.
    if (!config.empty() && !summary) {
        std::string error;
        if (!hx::housebuild::ReadOrnamentSheets(config, sheets, &error)) {
            std::cerr << "housebuild: " << config << ": " << error << "\n";
            return 1;
        }
    }
    int failures = 0;
    for (const fs::path& path : designs) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off a syntax error gives a discarded value, and so does an empty file. A
        // file that could not be opened is caught by the state of the stream.
        Json design = Json::parse(text.str(), nullptr, false);
        if (!in || design.is_discarded()) {
            std::cerr << "housebuild: " << path << ": not a readable JSON file\n";
            ++failures;
            continue;
        }
        HouseOutput house;
        std::string error;
        if (!hx::housebuild::BuildHouse(design, house, &error)) {
            std::cerr << "housebuild: " << path << ": " << error << "\n";
            ++failures;
            continue;
        }
        // The design is built in full before this, so a summary also reports a design that cannot
        // be built.
        if (summary) {
            std::cout << house.name << " " << house.houseId << " blocks "
                      << house.sceneBlocks.size() << " bricks " << house.SceneBrickCount() << "\n";
            continue;
        }
        const fs::path bundle = assets / "bundles" / "doghouse4_prefab";
        const auto blockFile = hx::housebuild::WriteBlockChildInfo(house.sceneBlocks);
        const auto transFile =
            hx::housebuild::WriteTransInfo(hx::housebuild::TransInfoValues(house.sceneBlocks));
        // The chain stops at the first file that fails, which counts the design once. Files in the
        // bundle get lower-case names, while those under streaming keep the case of the house
        // name.
        const bool ok =
            WriteText(bundle / (Lower(house.name) + ".json"), house.houseTemplate.dump(1)) &&
            WriteText(bundle / (Lower(hx::housebuild::ContainerName(house.name)) + ".json"),
                      house.containerTemplate.dump(1)) &&
            WriteFile(assets / "streaming" / (house.name + "_blockChildInfo.data"),
                      blockFile.data(), blockFile.size()) &&
            WriteFile(assets / "streaming" / (house.name + "_transInfo.data"), transFile.data(),
                      transFile.size());
        if (!ok) {
            ++failures;
        }
        // Tried even when the house files failed, so one design can add two failures; the exit
        // code only asks whether there were any.
        if (!config.empty() && !WriteOrnamentModels(path, design, sheets, assets)) {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
