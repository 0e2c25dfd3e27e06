// Turns a compact house design (content/houses/<name>.json) into what the game loads: the house
// template (an engine object template carrying DogHouseController), the brick container template
// and the two brick layout files. The design format and the template it produces are written in
// docs/house-format.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace hx::housebuild {

using Json = nlohmann::ordered_json;

struct BrickRecord {
    std::string name;
    int prefab = 0;  // index of the brick template among the container's children
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct BlockRecord {
    std::string name;
    std::string tag;  // "BuildHouse", "Potholing" or "Watering"
    std::vector<BrickRecord> bricks;
};

struct HouseOutput {
    std::string name;  // the template's root name, e.g. "CampsitePrefab"
    int houseId = 0;
    Json houseTemplate;
    Json containerTemplate;
    std::vector<BlockRecord> blocks;  // the template's blocks, in the controller's Blocks order
    // The blocks of the scene once loaded, in Blocks order: the template's, or for the event
    // tower all 36 floors the scene makes from its three floor templates. The brick files and
    // the build-step rows follow these.
    std::vector<BlockRecord> sceneBlocks;
    int BrickCount() const;
    int SceneBrickCount() const;
};

// Expands a design; false with a message naming the faulty member.
bool BuildHouse(const Json& design, HouseOutput& out, std::string* error);

// The brick layout files as MS-NRBF streams: a List<List<ObjInfo>> (name, prefab as decimal text)
// and a float[] with 10 values per brick (world position, world rotation x y z w, local scale).
std::vector<std::uint8_t> WriteBlockChildInfo(const std::vector<BlockRecord>& blocks);
std::vector<float> TransInfoValues(const std::vector<BlockRecord>& blocks);
std::vector<std::uint8_t> WriteTransInfo(const std::vector<float>& values);

// The container template's name for a house name.
std::string ContainerName(const std::string& houseName);

}  // namespace hx::housebuild
