// The brick layout files: every shipped house's files recreate the bricks of its template, bulk
// loads are spread over frames, staged loads split around a build index, and files that do not
// match the scene fail the load with an error instead of reading out of range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/nrbf/NrbfWriter.h"
#include "engine/template/Template.h"
#include "tests/world/WorldFixture.h"
#include "tools/housebuild/HouseBuilder.h"
#include "world/BuildingManager.h"
#include "world/DogHouseBlocks.h"
#include "world/DogHouseController.h"
#include "world/HouseMesh.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;
using housebuild::BlockRecord;
using housebuild::HouseOutput;
using housebuild::Json;

// Compares the bricks DogHouseBlocks creates from files with the bricks the house template itself
// carries. A test instantiates a house, may snapshot it with Bricks, empties its blocks with
// StripBricks, adds the loader and steps frames until success or an error. The shipped houses use
// the real assets. The other tests call UseTempAssets first, because WriteSynthetic and WriteFiles
// write below dir_, and those files have to be in place before the house is instantiated and
// loaded.
std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, and a plain char can be negative.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Creates the parent folder first, since an ofstream does not, and replaces an existing file, so a
// test can write a second version under the same name. Binary mode keeps bytes that look like line
// ends unchanged.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct BrickState {
    std::string name;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    glm::vec4 colour;
    bool active;
};

// The outer index is the block index: a block without bricks still adds an empty list, so two
// snapshots of a house can be compared block by block.
std::vector<std::vector<BrickState>> Bricks(const DogHouseController& house) {
    std::vector<std::vector<BrickState>> out;
    for (const auto& handle : house.Blocks) {
        auto& list = out.emplace_back();
        engine::Transform& t = handle->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            engine::Transform& c = *t.GetChild(i);
            const HouseMesh* mesh = c.GetGameObject().GetComponent<HouseMesh>();
            // A brick without a HouseMesh gets colour -1, outside the usual 0 to 1 range, so a
            // mesh missing on one side shows up as a colour difference.
            list.push_back({c.GetGameObject().Name(), c.Position(), c.Rotation(), c.LocalScale(),
                            mesh != nullptr ? mesh->Colour : glm::vec4(-1.0f),
                            c.GetGameObject().ActiveSelf()});
        }
    }
    return out;
}

int CountBricks(const DogHouseController& house) {
    int n = 0;
    for (const auto& handle : house.Blocks) {
        n += static_cast<int>(handle->GetTransform().ChildCount());
    }
    return n;
}

// Keeps the block objects and removes only their children. The loop rereads ChildCount each time,
// so it ends only because DestroyImmediate detaches the child at once; a deferred destroy would
// loop forever.
void StripBricks(DogHouseController& house) {
    for (const auto& handle : house.Blocks) {
        engine::Transform& t = handle->GetTransform();
        while (t.ChildCount() > 0) {
            engine::DestroyImmediate(&t.GetChild(t.ChildCount() - 1)->GetGameObject());
        }
    }
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}
// q and -q are the same rotation, so the sign of the dot product is dropped. For unit quaternions
// the dot is the cosine of half the angle between them, so this limit lets about half a degree
// through.
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class DogHouseBlocksTest : public AppFixture {
  protected:
    // The template file is looked up by the lower-case name. A non-empty objectName renames the
    // root afterwards, so the scene object can be called something other than its files.
    DogHouseController* Instantiate(const fs::path& assets, const std::string& name,
                                    const std::string& objectName = "") {
        std::string error;
        auto tpl = engine::Template::LoadFile(
            assets / "bundles" / "doghouse4_prefab" / (Lower(name) + ".json"), &error);
        // EXPECT plus an explicit return, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(tpl.has_value()) << error;
        if (!tpl) {
            return nullptr;
        }
        engine::GameObject* root = engine::Instantiate(*tpl, Scene());
        if (!objectName.empty()) {
            root->SetName(objectName);
        }
        return root->GetComponent<DogHouseController>();
    }
    // Steps until the load finished or failed (bounded), recording the bricks after each frame.
    std::vector<int> RunLoad(DogHouseBlocks& blocks, DogHouseController& house, int frames = 30) {
        std::vector<int> counts;
        // One entry is recorded per stepped frame, so neighbouring entries are consecutive frames.
        // A loader that is already inited or has already failed gets no step and an empty list.
        for (int i = 0; i < frames && !blocks.IsInited && blocks.LastError().empty(); ++i) {
            Step();
            counts.push_back(CountBricks(house));
        }
        return counts;
    }
    // A house of three floors (100, 100 and 50 bricks, or as given), built into a folder of its
    // own by the house builder.
    HouseOutput WriteSynthetic(const std::string& name, std::vector<Json> blocks) {
        Json design = {{"name", name},
                       {"houseId", 9001},
                       {"blocks", blocks},
                       {"routes", {{"born", {0, 0, -8}}}},
                       {"workbench", {{"at", {-5, 0, -5}}, {"born", {-5, 0, -6}}}}};
        HouseOutput house;
        std::string error;
        EXPECT_TRUE(housebuild::BuildHouse(design, house, &error)) << error;
        // These paths must match what Instantiate opens: the same bundle folder and a lower-case
        // file name. The brick files written below keep the name's case.
        const fs::path bundle = dir_ / "bundles" / "doghouse4_prefab";
        WriteText(bundle / (Lower(name) + ".json"), house.houseTemplate.dump());
        WriteText(bundle / (Lower(housebuild::ContainerName(name)) + ".json"),
                  house.containerTemplate.dump());
        WriteFiles(name, housebuild::WriteBlockChildInfo(house.blocks),
                   housebuild::TransInfoValues(house.blocks));
        return house;
    }
    // Kept apart from WriteSynthetic so that a test can replace both brick files and leave the
    // templates as they are.
    void WriteFiles(const std::string& name, const std::vector<std::uint8_t>& blockFile,
                    const std::vector<float>& floats) {
        WriteBytes(dir_ / "streaming" / (name + "_blockChildInfo.data"), blockFile);
        WriteBytes(dir_ / "streaming" / (name + "_transInfo.data"),
                   housebuild::WriteTransInfo(floats));
    }
    // Bricks are 1 x 1 in plan and the floor is 10 wide, so the count is 10 * (z1 - z0): Floor(0,
    // 10) gives 100 bricks, Floor(20, 25) gives 50 and Floor(0, 2) gives 20. A non-zero tagDig
    // makes it a digging block.
    static Json Floor(float z0, float z1, int tagDig = 0) {
        return {{"kind", tagDig ? "dig" : "floor"},
                {"min", {0, z0}},
                {"max", {10, z1}},
                {"brick", {1, 0.3, 1}},
                {"colour", "#808080"}};
    }
    // The process id and the counter keep folders of parallel runs and of several calls apart;
    // remove_all clears what an earlier process with the same id may have left. Start comes last,
    // when the folder exists.
    void UseTempAssets() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("hx_bricks_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Start(dir_);
    }
    // The app is shut down before its asset folder is deleted. dir_ stays empty in a test that
    // uses the shipped assets, and then there is nothing to delete.
    void TearDown() override {
        AppFixture::TearDown();
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }
    fs::path dir_;
};

TEST_F(DogHouseBlocksTest, ShippedBrickFilesRecreateTheTemplateBricks) {
    const fs::path designs = fs::path(HALVORNIX_SOURCE_DIR) / "content" / "houses";
    int houses = 0;
    for (const auto& entry : fs::directory_iterator(designs)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++houses;
        // The event house in its event scene: the files hold the bricks of all 36 floors,
        // the copied floors' as well as the templates'.
        const bool tower = name == "UndergroundPrefab";
        // The flag is on only while the house is instantiated. It is cleared before the ASSERT
        // below, which returns from the test on failure and would otherwise leave the singleton
        // switched for later tests.
        BuildingManager::Instance().isEventScene = tower;
        DogHouseController* house = Instantiate(HALVORNIX_ASSETS_DIR, name);
        BuildingManager::Instance().isEventScene = false;
        ASSERT_NE(house, nullptr);
        // Checks both directions: the event house has 36 floors of 10 blocks, and no other house
        // may have 360.
        EXPECT_EQ(house->BuildBlockCount() == 360, tower);
        const auto expected = Bricks(*house);
        StripBricks(*house);
        // Proves the blocks are empty, so the bricks compared later can only come from the files.
        ASSERT_EQ(CountBricks(*house), 0);
        auto* blocks = house->GetGameObject()->AddComponent<DogHouseBlocks>();
        blocks->LoadNCreateBlocks(house->GetGameObject()->Name());
        RunLoad(*blocks, *house, 90);
        ASSERT_TRUE(blocks->IsInited) << blocks->LastError();
        const auto actual = Bricks(*house);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t b = 0; b < expected.size(); ++b) {
            ASSERT_EQ(actual[b].size(), expected[b].size()) << "block " << b;
            for (std::size_t i = 0; i < expected[b].size(); ++i) {
                const BrickState& e = expected[b][i];
                const BrickState& a = actual[b][i];
                EXPECT_EQ(a.name, e.name);
                EXPECT_TRUE(Near(a.position, e.position)) << e.name;
                EXPECT_TRUE(Near(a.rotation, e.rotation)) << e.name;
                EXPECT_TRUE(Near(a.scale, e.scale)) << e.name;
                EXPECT_EQ(a.colour, e.colour) << e.name;  // the same brick template
            }
        }
        // The loop reuses one scene, so the house is removed before the next one is instantiated.
        engine::DestroyImmediate(house->GetGameObject());
    }
    // Guards against a loop that passes because it found no designs. Adding or removing a shipped
    // design means changing this number.
    EXPECT_EQ(houses, 13);
}

TEST_F(DogHouseBlocksTest, FullLoadOf250BricksTakesThreeFrames) {
    UseTempAssets();
    WriteSynthetic("Tower250", {Floor(0, 10), Floor(10, 20), Floor(20, 25)});
    DogHouseController* house = Instantiate(dir_, "Tower250");
    ASSERT_NE(house, nullptr);
    StripBricks(*house);
    auto* blocks = house->GetGameObject()->AddComponent<DogHouseBlocks>();
    blocks->LoadNCreateBlocks("Tower250");
    std::vector<int> counts = RunLoad(*blocks, *house);
    ASSERT_TRUE(blocks->IsInited) << blocks->LastError();
    std::vector<int> steps;
    int previous = 0;
    // Turns running totals into bricks added per frame and drops idle frames: 0, 100, 200, 250
    // becomes 100, 100, 50.
    for (int c : counts) {
        if (c != previous) {
            steps.push_back(c - previous);
        }
        previous = c;
    }
    EXPECT_EQ(steps, (std::vector<int>{100, 100, 50}));
    // ... on consecutive frames.
    auto first = std::find_if(counts.begin(), counts.end(), [](int c) { return c > 0; });
    ASSERT_NE(first, counts.end());
    EXPECT_EQ(*first, 100);
    EXPECT_EQ(*(first + 1), 200);
    EXPECT_EQ(*(first + 2), 250);
}

TEST_F(DogHouseBlocksTest, CastleNamesReadTheCastleFiles) {
    UseTempAssets();
    WriteSynthetic("CastlePrefab", {Floor(0, 2), Floor(2, 4)});
    // The scene object has a different name from the files, including the "(Clone)" suffix, so the
    // load works only if the name is mapped to CastlePrefab.
    DogHouseController* house = Instantiate(dir_, "CastlePrefab", "OldCastlePrefab(Clone)");
    ASSERT_NE(house, nullptr);
    StripBricks(*house);
    auto* blocks = house->GetGameObject()->AddComponent<DogHouseBlocks>();
    blocks->LoadNCreateBlocks(house->GetGameObject()->Name());
    EXPECT_EQ(blocks->houseName, "CastlePrefab");
    RunLoad(*blocks, *house);
    EXPECT_TRUE(blocks->IsInited) << blocks->LastError();
    EXPECT_EQ(CountBricks(*house), 40);
    EXPECT_EQ(DogHouseBlocks::NormaliseHouseName("FarmPrefab"), "FarmPrefab");
}

TEST_F(DogHouseBlocksTest, StagedLoadCreatesBuiltAndDiggingBlocksFirstThenTricklesHidden) {
    UseTempAssets();
    // Blocks 0..6 of 20 bricks each; block 5 is a digging block.
    std::vector<Json> design;
    for (int i = 0; i < 7; ++i) {
        // The comparison becomes tagDig, 1 for block 5 alone. Block i covers z from 2i to 2i + 2,
        // which gives its 20 bricks.
        design.push_back(Floor(static_cast<float>(2 * i), static_cast<float>(2 * i + 2), i == 5));
    }
    WriteSynthetic("Staged", design);
    DogHouseController* house = Instantiate(dir_, "Staged");
    ASSERT_NE(house, nullptr);
    const auto expected = Bricks(*house);
    StripBricks(*house);
    auto* blocks = house->GetGameObject()->AddComponent<DogHouseBlocks>();
    blocks->LoadBlocksByBuildIndex("Staged", 3, true);
    RunLoad(*blocks, *house);
    ASSERT_TRUE(blocks->IsInited) << blocks->LastError();
    auto first = Bricks(*house);
    for (int b = 0; b < 7; ++b) {
        // With build index 3 the first stage fills blocks 0, 1 and 2 as built and block 5 as
        // digging, 80 bricks in all; 3, 4 and 6 must still be empty.
        EXPECT_EQ(first[b].size(), (b < 3 || b == 5) ? 20u : 0u) << b;
    }
    blocks->LoadBlocksByBuildIndex("Staged", 3, false);
    // Waits for the total of 7 * 20 bricks, not for IsInited, which was already true after the
    // first stage. The frame limit keeps a stuck load from hanging the test.
    for (int i = 0; i < 120 && CountBricks(*house) < 140; ++i) {
        Step();
    }
    const auto all = Bricks(*house);
    for (int b = 0; b < 7; ++b) {
        ASSERT_EQ(all[b].size(), 20u) << b;
        for (std::size_t i = 0; i < 20; ++i) {
            EXPECT_EQ(all[b][i].name, expected[b][i].name);
            EXPECT_TRUE(Near(all[b][i].position, expected[b][i].position));
            // The bricks of the second stage exist but are switched off themselves; those of the
            // first stage must have stayed on.
            EXPECT_EQ(all[b][i].active, b < 3 || b == 5);
        }
    }
}

TEST_F(DogHouseBlocksTest, FilesThatDoNotMatchTheSceneFailWithAClearError) {
    UseTempAssets();
    const HouseOutput house = WriteSynthetic("Faulty", {Floor(0, 2), Floor(2, 4)});
    const std::vector<float> floats = housebuild::TransInfoValues(house.blocks);
    // Holds its own copies of the good data, so a case can spoil one thing without affecting the
    // others. message is the part of the log text that identifies the fault.
    struct Case {
        const char* what;
        std::vector<BlockRecord> blocks;
        std::vector<float> floats;
        const char* message;
    };
    std::vector<Case> cases;
    {
        Case c{"one block fewer", house.blocks, floats, "NOT MATCH BLOCK DATA Faulty"};
        c.blocks.pop_back();
        cases.push_back(c);
    }
    {
        Case c{"template index out of range", house.blocks, floats, "names template \"7\""};
        // The fault sits in the fourth brick of the second block, the 24th of 40, yet the scene
        // must end up without a single brick.
        c.blocks[1].bricks[3].prefab = 7;
        cases.push_back(c);
    }
    {
        Case c{"floats of one brick missing", house.blocks, floats, "the file has 390"};
        // Two blocks of 20 bricks with 10 floats each make 400 values; cutting one brick leaves
        // the 390 named in the message.
        c.floats.resize(c.floats.size() - 10);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFiles("Faulty", housebuild::WriteBlockChildInfo(c.blocks), c.floats);
        DogHouseController* scene = Instantiate(dir_, "Faulty");
        ASSERT_NE(scene, nullptr);
        StripBricks(*scene);
        auto* blocks = scene->GetGameObject()->AddComponent<DogHouseBlocks>();
        engine::LogCapture capture;
        blocks->LoadNCreateBlocks("Faulty");
        RunLoad(*blocks, *scene);
        EXPECT_FALSE(blocks->IsInited);
        EXPECT_TRUE(capture.Contains(c.message)) << blocks->LastError();
        EXPECT_EQ(CountBricks(*scene), 0);
        engine::DestroyImmediate(scene->GetGameObject());
        // The next round writes different bytes to the same paths, so the asset state is reset
        // along with the scene object.
        engine::AssetManager::Instance().Reset();
    }
    // A file that is not a brick list at all.
    WriteBytes(dir_ / "streaming" / "Faulty_blockChildInfo.data", {0x00, 0x01, 0x02});
    DogHouseController* scene = Instantiate(dir_, "Faulty");
    StripBricks(*scene);
    auto* blocks = scene->GetGameObject()->AddComponent<DogHouseBlocks>();
    engine::LogCapture capture;
    blocks->LoadNCreateBlocks("Faulty");
    RunLoad(*blocks, *scene);
    EXPECT_FALSE(blocks->IsInited);
    EXPECT_TRUE(capture.Contains("is not a brick file"));
    EXPECT_EQ(CountBricks(*scene), 0);
}

}  // namespace
}  // namespace hx::test
