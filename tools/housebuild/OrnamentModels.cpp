/*
 * Loads the ornament and house sheets into plain rows, then turns the ornaments of one design's
 * house into model templates built from simple meshes. ReadOrnamentSheets has to succeed first,
 * because BuildOrnamentModels looks up both the ornaments and the house's slot types in its
 * result. An ornament's type picks the slot, the slot's index picks the place in the design, and
 * Look and ModelTemplate turn type and place into JSON. The helpers report bad data by throwing,
 * and the two public functions turn that into false and a message.
 */
#include "tools/housebuild/OrnamentModels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "data/config/ConfigError.h"
#include "tools/configpack/CsvReader.h"

namespace hx::housebuild {

namespace {

// Its text is handed to the caller unchanged as the error message, so each throw names the sheet,
// ornament or design member concerned.
struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The renderer's mesh kinds as HouseMesh numbers them.
enum Mesh { kBox = 0, kCapsule = 1, kCylinder = 2, kCone = 3 };

// One visible part of a look, laid out for a slot 1.4 units across: its centre above the slot's
// ground point and its mesh size (a capsule's size y is half its height).
struct Part {
    const char* name;
    int mesh;
    glm::vec3 at;
    glm::vec3 size;
    glm::vec4 colour;
};

// Divisor for the scale in ModelTemplate. The part sizes in Look are drawn for this width, so
// changing it alone rescales every model.
constexpr float kLayoutSlot = 1.4f;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x9c5a2e gives 156/255, 90/255 and
// 46/255, about 0.61, 0.35 and 0.18.
glm::vec4 Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            1.0f};
}

// Two looks per slot type: the first ornament of a slot gets the first, the second the other.
std::vector<Part> Look(int type, int variant) {
    const glm::vec4 wood = Rgb(0x9c5a2e);
    const glm::vec4 iron = Rgb(0x2f3640);
    const glm::vec4 stone = Rgb(0xc9c3b6);
    // Gives 0 to 5: the type picks a pair of looks and the variant one of the two. Type 2 with
    // variant 1 gives 1 * 2 + 1 = 3, the flag. Types below 1 count as 1, type 4 wraps round to the
    // looks of type 1, and a third ornament in a slot repeats the first look.
    switch ((std::max(type, 1) - 1) % 3 * 2 + variant % 2) {
        // The rim is a solid box with its top at 0.24, so the soil has to reach higher, to 0.26,
        // to be seen at all.
        case 0:  // flower bed: a low stone rim round the soil, two rows of flowers
            return {
                {"rim", kBox, {0, 0.12f, 0}, {1.3f, 0.24f, 0.9f}, Rgb(0xb9a48a)},
                {"soil", kBox, {0, 0.2f, 0}, {1.1f, 0.12f, 0.7f}, Rgb(0x5a3a1e)},
                {"flower1", kCapsule, {-0.4f, 0.42f, -0.18f}, {0.22f, 0.12f, 0.22f}, Rgb(0xe85d9a)},
                {"flower2", kCapsule, {0, 0.44f, -0.18f}, {0.22f, 0.12f, 0.22f}, Rgb(0xf4d03f)},
                {"flower3", kCapsule, {0.4f, 0.42f, -0.18f}, {0.22f, 0.12f, 0.22f}, Rgb(0xe85d9a)},
                {"flower4", kCapsule, {-0.4f, 0.44f, 0.18f}, {0.22f, 0.12f, 0.22f}, Rgb(0xf4d03f)},
                {"flower5", kCapsule, {0, 0.42f, 0.18f}, {0.22f, 0.12f, 0.22f}, Rgb(0xd63a6a)},
                {"flower6", kCapsule, {0.4f, 0.44f, 0.18f}, {0.22f, 0.12f, 0.22f}, Rgb(0xf4d03f)},
                {"leaves", kBox, {0, 0.3f, 0}, {1.0f, 0.08f, 0.6f}, Rgb(0x3f8f3a)}};
        // The front legs end at 0.42, exactly the underside of the seat; the rear ones run on to
        // 0.8 to carry the back rest, which starts at 0.61.
        case 1:  // bench: a plank seat with a back rest on four iron legs
            return {{"seat", kBox, {0, 0.46f, 0}, {1.3f, 0.08f, 0.45f}, wood},
                    {"back", kBox, {0, 0.78f, 0.2f}, {1.3f, 0.34f, 0.06f}, wood},
                    {"leg1", kBox, {-0.56f, 0.21f, -0.16f}, {0.08f, 0.42f, 0.08f}, iron},
                    {"leg2", kBox, {0.56f, 0.21f, -0.16f}, {0.08f, 0.42f, 0.08f}, iron},
                    {"leg3", kBox, {-0.56f, 0.4f, 0.2f}, {0.08f, 0.8f, 0.08f}, iron},
                    {"leg4", kBox, {0.56f, 0.4f, 0.2f}, {0.08f, 0.8f, 0.08f}, iron}};
        // Stacked parts overlap slightly so that no gap shows: the pole ends at 2.25 and the
        // lantern starts at 2.24. Keep this when changing a height.
        case 2:  // lamp post: a thin dark pole with a glowing lantern under a cap
            return {{"base", kCylinder, {0, 0.1f, 0}, {0.45f, 0.2f, 0.45f}, iron},
                    {"pole", kCylinder, {0, 1.2f, 0}, {0.12f, 2.1f, 0.12f}, iron},
                    {"lantern", kBox, {0, 2.45f, 0}, {0.36f, 0.42f, 0.36f}, Rgb(0xffd54f)},
                    {"cap", kCone, {0, 2.8f, 0}, {0.55f, 0.3f, 0.55f}, iron}};
        // The banner is 1.0 wide and centred at x 0.1, so its edge lies at -0.4, on the pole's
        // axis.
        case 3:  // flag: a white pole on a stone foot with a red banner
            return {{"foot", kBox, {-0.4f, 0.08f, 0}, {0.5f, 0.16f, 0.5f}, stone},
                    {"pole", kCylinder, {-0.4f, 1.5f, 0}, {0.08f, 2.8f, 0.08f}, Rgb(0xf5f5f5)},
                    {"banner", kBox, {0.1f, 2.5f, 0}, {1.0f, 0.55f, 0.04f}, Rgb(0xd63031)},
                    {"knob", kCapsule, {-0.4f, 2.95f, 0}, {0.14f, 0.07f, 0.14f}, Rgb(0xf1c40f)}};
        case 4:  // statue: a bronze figure with a raised arm on a grey plinth
            return {{"plinth", kBox, {0, 0.3f, 0}, {0.9f, 0.6f, 0.9f}, Rgb(0x8e8e8e)},
                    {"body", kCapsule, {0, 1.05f, 0}, {0.42f, 0.42f, 0.34f}, Rgb(0xb08d57)},
                    {"head", kCapsule, {0, 1.68f, 0}, {0.28f, 0.14f, 0.28f}, Rgb(0xb08d57)},
                    {"arm", kBox, {0.28f, 1.55f, 0}, {0.12f, 0.55f, 0.12f}, Rgb(0xb08d57)}};
        // Reached only for 5. The water's top at 0.43 stands just above the solid basin's 0.4, or
        // the basin would hide it.
        default:  // fountain: a round stone basin of water with a bowl on a column and a jet
            return {{"basin", kCylinder, {0, 0.2f, 0}, {1.35f, 0.4f, 1.35f}, stone},
                    {"water", kCylinder, {0, 0.41f, 0}, {1.15f, 0.04f, 1.15f}, Rgb(0x4fa3e0)},
                    {"column", kCylinder, {0, 0.8f, 0}, {0.2f, 0.8f, 0.2f}, stone},
                    {"bowl", kCylinder, {0, 1.22f, 0}, {0.6f, 0.12f, 0.6f}, stone},
                    {"jet", kCone, {0, 1.48f, 0}, {0.28f, 0.4f, 0.28f}, Rgb(0x8fd3ff)}};
    }
}

Json Vec(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// The type is tested first, since get would otherwise throw an error without the member's name.
// The range is checked as a double, before narrowing to float; exactly 1e6 in either direction
// still passes.
float Finite(const Json& j, const std::string& what) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || std::abs(j.get<double>()) > 1e6) {
        throw ModelError(what + ": a finite number is expected");
    }
    return j.get<float>();
}

// A slot's place: "at" [x, y, z], optional "size" [across x, across z] and "yaw" in degrees.
struct Slot {
    glm::vec3 at{0.0f};
    // The default equals the layout width, so a place without "size" gets its look at scale 1.
    glm::vec2 size{kLayoutSlot};
    float yaw = 0.0f;
};

// Only "at" is required; members left out keep the defaults of Slot. The text in what opens every
// message, for example "ornaments[2]".
Slot ReadSlot(const Json& j, const std::string& what) {
    if (!j.is_object() || !j.contains("at") || !j["at"].is_array() || j["at"].size() != 3) {
        throw ModelError(what + ": \"at\" [x, y, z] is expected");
    }
    Slot slot;
    slot.at = {Finite(j["at"][0], what), Finite(j["at"][1], what), Finite(j["at"][2], what)};
    if (j.contains("size")) {
        if (!j["size"].is_array() || j["size"].size() != 2) {
            throw ModelError(what + ": \"size\" [x, z] is expected");
        }
        slot.size = {Finite(j["size"][0], what), Finite(j["size"][1], what)};
        if (slot.size.x <= 0.0f || slot.size.y <= 0.0f) {
            throw ModelError(what + ": the size must be above 0");
        }
    }
    if (j.contains("yaw")) {
        slot.yaw = Finite(j["yaw"], what);
    }
    return slot;
}

Json ModelTemplate(const std::string& name, const Slot& slot, const std::vector<Part>& parts) {
    // One factor from the narrower side serves all three axes, so the look keeps its proportions
    // and fits the slot both ways. A slot of [0.7, 1.4] gives 0.5, which also halves the height.
    const float scale = std::min(slot.size.x, slot.size.y) / kLayoutSlot;
    // The turn is about the vertical axis and is stored on the root only; the parts keep unrotated
    // positions relative to it. A yaw of 90 degrees is written as about [0, 0.707, 0, 0.707], with
    // w last.
    const glm::quat rotation = glm::angleAxis(glm::radians(slot.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    Json children = Json::array();
    for (const Part& part : parts) {
        children.push_back(
            {{"name", part.name},
             {"position", Vec(part.at * scale)},
             {"components",
              Json::array({{{"type", "HouseMesh"},
                            {"fields",
                             {{"Mesh", part.mesh},
                              {"Size", Vec(part.size * scale)},
                              {"Colour", Json::array({part.colour.r, part.colour.g, part.colour.b,
                                                      part.colour.a})}}}}})}});
    }
    return {{"name", name},
            {"position", Vec(slot.at)},
            {"rotation", Json::array({rotation.x, rotation.y, rotation.z, rotation.w})},
            {"children", std::move(children)}};
}

// Columns are found by their header text, so their order in the sheet is free. A sheet without any
// rows fails with the same message as a missing column.
std::size_t Column(const std::vector<CsvRow>& rows, const std::string& name,
                   const std::string& sheet) {
    if (!rows.empty()) {
        const auto& head = rows.front().cells;
        auto found = std::find(head.begin(), head.end(), name);
        if (found != head.end()) {
            return static_cast<std::size_t>(found - head.begin());
        }
    }
    throw ModelError(sheet + ": no column " + name);
}

// A row may be shorter than the header; the cells it lacks read as empty, which Int then rejects.
std::string Cell(const CsvRow& row, std::size_t column) {
    return column < row.cells.size() ? row.cells[column] : "";
}

int Int(const std::string& cell, const CsvRow& row, const std::string& sheet) {
    char* end = nullptr;
    const long value = std::strtol(cell.c_str(), &end, 10);
    // The whole cell must be consumed, so "12a" fails. Empty text needs its own test because
    // strtol leaves end on the terminator there too.
    if (cell.empty() || *end != '\0') {
        throw ModelError(sheet + ":" + std::to_string(row.line) + ": \"" + cell +
                         "\" is not a whole number");
    }
    return static_cast<int>(value);
}

// The model's name is its file name in the bundle: letters, digits, '_', '-' and '.', not first.
bool PlainAssetName(const std::string& name) {
    return !name.empty() && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // The cast is needed because isalnum is undefined for negative char values, which
               // bytes above 127 can be.
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' ||
                      c == '.';
           });
}

}  // namespace

// Starts from an empty result, but after a failure out may still hold the rows read up to then, so
// use it only when this returns true.
bool ReadOrnamentSheets(const std::filesystem::path& configDir, OrnamentSheets& out,
                        std::string* error) {
    out = OrnamentSheets{};
    try {
        const std::string ornaments = "EntityData_OrnamentCfg.csv";
        const auto rows = CsvReader::ReadFile(configDir / ornaments);
        const std::size_t id = Column(rows, "ID", ornaments);
        const std::size_t type = Column(rows, "Type", ornaments);
        const std::size_t house = Column(rows, "HouseID", ornaments);
        const std::size_t model = Column(rows, "ModelName", ornaments);
        // Row 0 is the header.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            OrnamentRow row;
            row.houseId = Int(Cell(rows[i], house), rows[i], ornaments);
            // Tested before the other cells are parsed, so a skipped row may hold anything in its
            // ID and Type.
            if (row.houseId <= 0) {
                continue;  // skins belong to no house
            }
            row.id = Int(Cell(rows[i], id), rows[i], ornaments);
            row.type = Int(Cell(rows[i], type), rows[i], ornaments);
            row.modelName = Cell(rows[i], model);
            out.rows.push_back(std::move(row));
        }
        const std::string houses = "EntityData_HouseCfg.csv";
        const auto houseRows = CsvReader::ReadFile(configDir / houses);
        const std::size_t houseId = Column(houseRows, "ID", houses);
        const std::size_t slots = Column(houseRows, "OrnamentID", houses);
        for (std::size_t i = 1; i < houseRows.size(); ++i) {
            const CsvRow& row = houseRows[i];
            // The entry is created even when the list turns out empty, and a house ID that occurs
            // twice appends to the same list.
            std::vector<int>& types = out.slotTypes[Int(Cell(row, houseId), row, houses)];
            const std::string cell = Cell(row, slots);
            std::size_t start = 0;
            while (start < cell.size() && cell != "NULL") {
                // Without a further ';' find returns npos, which min cuts to the cell's end. "1;3"
                // yields 1, then 3, and start becomes 4, past the end, which stops the loop. A
                // trailing ';' is accepted, while "1;;3" fails on the empty item.
                const std::size_t end = std::min(cell.find(';', start), cell.size());
                types.push_back(Int(cell.substr(start, end - start), row, houses));
                start = end + 1;
            }
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
    return true;
}

// Models come out in sheet order, and the first bad ornament fails the whole call. A house without
// ornaments succeeds with an empty list.
bool BuildOrnamentModels(const Json& design, const OrnamentSheets& sheets,
                         std::vector<OrnamentModel>& out, std::string* error) {
    out.clear();
    try {
        if (!design.is_object() || !design.contains("houseId") ||
            !design["houseId"].is_number_integer()) {
            throw ModelError("design: member \"houseId\" is missing");
        }
        const int houseId = design["houseId"].get<int>();
        // A named value, so that both arms of the choice below are lvalues and places refers to
        // the design's list without copying it.
        const Json empty = Json::array();
        const Json& places = design.contains("ornaments") ? design["ornaments"] : empty;
        if (!places.is_array()) {
            throw ModelError("ornaments: a list of slot places is expected");
        }
        auto types = sheets.slotTypes.find(houseId);
        std::map<int, int> shownInSlot;  // slot -> ornaments given a look so far
        for (const OrnamentRow& row : sheets.rows) {
            if (row.houseId != houseId) {
                continue;
            }
            const std::string what = "ornament " + std::to_string(row.id);
            if (!PlainAssetName(row.modelName)) {
                throw ModelError(what + ": ModelName \"" + row.modelName +
                                 "\" is not a plain asset name");
            }
            const std::vector<int> none;
            const std::vector<int>& slotTypes =
                types != sheets.slotTypes.end() ? types->second : none;
            // The position in the house's type list is the slot number: with types 1;3 an ornament
            // of type 3 stands in slot 1 and takes ornaments[1]. If a type is listed twice, its
            // first slot receives all its ornaments.
            auto slot = std::find(slotTypes.begin(), slotTypes.end(), row.type);
            if (slot == slotTypes.end()) {
                throw ModelError(what + ": type " + std::to_string(row.type) +
                                 " is none of the slot types of house " + std::to_string(houseId));
            }
            const auto k = static_cast<std::size_t>(slot - slotTypes.begin());
            // The design may list more places than are used; the extra ones are never read or
            // checked.
            if (k >= places.size()) {
                throw ModelError(what + " stands in slot " + std::to_string(k) +
                                 ", which the design's \"ornaments\" list does not place (it has " +
                                 std::to_string(places.size()) + ")");
            }
            const Slot place = ReadSlot(places[k], "ornaments[" + std::to_string(k) + "]");
            OrnamentModel model;
            model.id = row.id;
            model.slot = static_cast<int>(k);
            model.modelName = row.modelName;
            // The counter starts at 0 and rises after use, so ornaments sharing a slot get
            // variants 0, 1 and so on in sheet order. Reordering the sheet's rows therefore swaps
            // their looks.
            model.modelTemplate = ModelTemplate(row.modelName, place,
                                                Look(row.type, shownInSlot[static_cast<int>(k)]++));
            out.push_back(std::move(model));
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        // Drops the models finished before the error, so that a caller never sees part of a set.
        out.clear();
        return false;
    }
    return true;
}

}  // namespace hx::housebuild
