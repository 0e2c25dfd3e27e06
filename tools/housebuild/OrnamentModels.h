// The ornament models of a house: one template "<ModelName>" for every ornament row of the house,
// standing at its slot with its own world placement (the slot places are the design's
// "ornaments" list; slot k takes the ornaments whose type is entry k of the house row's
// OrnamentID). The two ornaments of a slot get two different looks of the slot type. Written to
// the bundle ornament_prefab (docs/house-format.md).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/housebuild/HouseBuilder.h"

namespace hx::housebuild {

struct OrnamentRow {
    int id = 0;
    int type = 0;
    int houseId = 0;
    std::string modelName;
};

// What the ornament models need of the configuration sheets.
struct OrnamentSheets {
    std::vector<OrnamentRow> rows;              // the OrnamentCfg rows of a house (HouseID > 0)
    std::map<int, std::vector<int>> slotTypes;  // house id -> its row's OrnamentID list
};

struct OrnamentModel {
    int id = 0;
    int slot = 0;
    std::string modelName;
    Json modelTemplate;
};

// Reads EntityData_OrnamentCfg.csv and EntityData_HouseCfg.csv of a sheets folder; false with
// the reason (naming the sheet) when one cannot be read or lacks a column.
bool ReadOrnamentSheets(const std::filesystem::path& configDir, OrnamentSheets& out,
                        std::string* error);

// The models of the design's house, in table order. False with the reason when an ornament of
// the house has a type none of its slots takes, or its slot has no place in the design.
bool BuildOrnamentModels(const Json& design, const OrnamentSheets& sheets,
                         std::vector<OrnamentModel>& out, std::string* error);

}  // namespace hx::housebuild
