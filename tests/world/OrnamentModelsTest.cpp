// The ornament content: every ornament row of a shipped house has its model in the built bundle,
// standing at the slot its type takes on that house; the two ornaments of a slot look different;
// a design that leaves a slot unplaced is refused; the raccoon walker carries its box and moves
// on each of its triggers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "data/config/ConfigManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "engine/anim/Animator.h"
#include "engine/template/Template.h"
#include "tests/world/WorldFixture.h"
#include "tools/housebuild/HouseBuilder.h"
#include "tools/housebuild/OrnamentModels.h"
#include "world/HouseRenderList.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;
using housebuild::Json;

// Checks ornament models both as built files, loaded from the bundle into a scene, and as output
// of the builder functions for small designs made in memory. An ornament row and a design meet
// through the slot: the row's type is searched in its house's list of slot types, and the index
// found picks the place in the design's ornaments array. The order of both lists therefore
// matters, and a design with too few places leaves an ornament without one. The last tests run the
// housebuild program itself and drive the raccoon's animator frame by frame. The bundle has to be
// built beforehand, because the models are read from the assets directory.
class OrnamentModelsTest : public AppFixture {
  protected:
    engine::GameObject* Load(const std::string& asset) {
        std::string error;
        auto tpl = engine::Template::LoadFile(
            fs::path(HALVORNIX_ASSETS_DIR) / "bundles" / "ornament_prefab" / (asset + ".json"),
            &error);
        // A function that returns a value cannot use ASSERT, so a failure is recorded here and
        // null returned; callers assert on the pointer before using it.
        EXPECT_TRUE(tpl.has_value()) << asset << ": " << error;
        return tpl ? engine::Instantiate(*tpl, Scene()) : nullptr;
    }
};

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken text or an unreadable file gives a discarded value
    // instead of a throw. A caller that wants a clear failure checks is_object() first.
    return Json::parse(text.str(), nullptr, false);
}

std::map<int, Json> ShippedDesigns() {
    std::map<int, Json> designs;
    for (const auto& entry :
         fs::directory_iterator(fs::path(HALVORNIX_SOURCE_DIR) / "content" / "houses")) {
        if (entry.path().extension() == ".json") {
            Json design = ReadJson(entry.path());
            // Read before the move on the next line, which leaves design without its contents.
            const int id = design["houseId"].get<int>();
            designs[id] = std::move(design);
        }
    }
    return designs;
}

glm::vec3 At(const Json& place) {
    // Expects at least three numbers; an entry of another type makes get throw and fails the test.
    return {place["at"][0].get<float>(), place["at"][1].get<float>(), place["at"][2].get<float>()};
}

// What a model looks like: its meshes' kinds with their sizes, and its colours.
struct Look {
    // A multiset keeps repeats, so a model with two equal boxes differs from a model with one.
    std::multiset<std::array<int, 4>> shapes;
    std::set<std::array<int, 3>> colours;
};

Look LookOf(const engine::RenderList& list) {
    Look look;
    for (const engine::MeshInstance& m : list.Meshes()) {
        // Rounds to whole hundredths, for example 0.254 to 25, so that float noise does not make
        // two equal parts look different and the values can be ordered in a set.
        auto q = [](float v) { return static_cast<int>(std::lround(v * 100.0f)); };
        look.shapes.insert({static_cast<int>(m.mesh), q(m.scale.x), q(m.scale.y), q(m.scale.z)});
        look.colours.insert({q(m.colour.r), q(m.colour.g), q(m.colour.b)});
    }
    return look;
}

TEST_F(OrnamentModelsTest, EveryShippedOrnamentStandsInItsSlotAndTheTwoOfASlotDiffer) {
    ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) + "/streaming/Config/Config.data");
    const std::map<int, Json> designs = ShippedDesigns();
    std::map<std::pair<int, int>, std::vector<Look>> slotLooks;  // (house, slot) -> looks
    int models = 0;
    for (const auto& [id, row] : EntityData_OrnamentCfgMgr::Instance().Dict()) {
        // Rows without a house have no slot to stand in and are left out of the count of 60.
        if (row->HouseID <= 0) {
            continue;
        }
        SCOPED_TRACE(id);
        auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(row->HouseID);
        ASSERT_NE(house, nullptr);
        const auto& types = house->OrnamentID;
        // The position of the row's type in the house's list is the slot index: with types 1, 2, 3
        // a row of type 2 takes slot 1.
        const auto slot = std::find(types.begin(), types.end(), row->Type);
        ASSERT_NE(slot, types.end()) << "type " << row->Type << " takes no slot";
        const auto k = static_cast<std::size_t>(slot - types.begin());
        const Json& places = designs.at(row->HouseID)["ornaments"];
        // Checked before places[k] is read below, because indexing a const Json array beyond its
        // end is undefined.
        ASSERT_LT(k, places.size());

        engine::GameObject* model = Load(row->ModelName);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Name(), row->ModelName);
        const glm::vec3 at = At(places[k]);
        EXPECT_LT(glm::distance(model->GetTransform().Position(), at), 1e-4f);
        // Collects the meshes of the whole model into one list, so the checks below cover parts at
        // any depth of the hierarchy.
        const engine::RenderList list = HouseRenderList::Build(*model).list;
        ASSERT_GE(list.Meshes().size(), 3u);
        // Half of the shorter side, so the limit holds along both axes: a slot of 1.4 by 1.4 gives
        // 0.7.
        const float half =
            std::min(places[k]["size"][0].get<float>(), places[k]["size"][1].get<float>()) / 2.0f;
        for (const engine::MeshInstance& m : list.Meshes()) {
            // Sized to the slot: every part stands on its ground square.
            EXPECT_LE(std::abs(m.position.x - at.x) + m.scale.x / 2.0f, half + 0.05f);
            // Distance of the part's centre from the slot's centre plus half its width is how far
            // its outer edge reaches. The 0.05 allows a slight overhang.
            EXPECT_LE(std::abs(m.position.z - at.z) + m.scale.z / 2.0f, half + 0.05f);
            EXPECT_GE(m.position.y, at.y);
        }
        slotLooks[{row->HouseID, static_cast<int>(k)}].push_back(LookOf(list));
        ++models;
    }
    // Together with the two looks required per slot below, 60 models mean 30 slots. The fixed
    // number also catches rows that drop out of the loop unnoticed.
    EXPECT_EQ(models, 60);
    for (const auto& [slot, looks] : slotLooks) {
        SCOPED_TRACE(std::to_string(slot.first) + " slot " + std::to_string(slot.second));
        ASSERT_EQ(looks.size(), 2u);
        // Shapes and colours must each differ; a recoloured copy of the same model is not enough.
        EXPECT_NE(looks[0].shapes, looks[1].shapes);
        EXPECT_NE(looks[0].colours, looks[1].colours);
    }
}

TEST(OrnamentSlotsTest, OrnamentModelsStandWhereTheOrnamentBlocksAre) {
    // The bricks of an ornament block are never shown: the model of its slot stands there.
    for (const auto& [id, design] : ShippedDesigns()) {
        SCOPED_TRACE(id);
        housebuild::HouseOutput house;
        std::string error;
        ASSERT_TRUE(housebuild::BuildHouse(design, house, &error)) << error;
        // Advances on ornament blocks only, so the first such block is compared with the first
        // place, the second with the second, and so on.
        std::size_t slot = 0;
        for (const housebuild::BlockRecord& block : house.blocks) {
            // rfind with start position 0 can match only at the beginning, which makes this a test
            // for the prefix.
            if (block.name.rfind("ornament", 0) != 0) {
                continue;
            }
            ASSERT_LT(slot, design["ornaments"].size());
            const glm::vec3 at = At(design["ornaments"][slot++]);
            for (const housebuild::BrickRecord& brick : block.bricks) {
                // Compares x and z alone, since the bricks of a block are stacked and their height
                // says nothing about the place.
                EXPECT_LT(glm::distance(glm::vec2(brick.position.x, brick.position.z),
                                        glm::vec2(at.x, at.z)),
                          0.8f)
                    << block.name;
            }
        }
    }
}

// A small house with three slots (types 1, 2, 3) and its sheets.
Json FixtureDesign(int places) {
    Json design = {{"name", "FixturePrefab"}, {"houseId", 7001}, {"ornaments", Json::array()}};
    // Places stand 2 units apart along x, at 0, 2 and 4. Passing fewer than three leaves the last
    // slot types of the sheets without a place.
    for (int k = 0; k < places; ++k) {
        design["ornaments"].push_back(
            {{"at", Json::array({2.0 * k, 0.0, -4.0})}, {"size", Json::array({1.4, 1.4})}});
    }
    return design;
}

housebuild::OrnamentSheets FixtureSheets() {
    housebuild::OrnamentSheets sheets;
    sheets.slotTypes[7001] = {1, 2, 3};
    for (int type = 1; type <= 3; ++type) {
        for (int n = 1; n <= 2; ++n) {
            // The id is made of type and number: type 2, number 1 gives 700100 + 20 + 1 = 700121.
            const int id = 700100 + type * 10 + n;
            sheets.rows.push_back({id, type, 7001, "Ornament_" + std::to_string(id)});
        }
    }
    // Must not produce a model for house 7001: the good case below expects six models, not seven.
    sheets.rows.push_back({800111, 1, 8001, "Ornament_800111"});  // another house's
    return sheets;
}

TEST(OrnamentSlotsTest, DesignsAndRowsThatLeaveAnOrnamentWithoutAPlaceAreRefused) {
    std::vector<housebuild::OrnamentModel> models;
    std::string error;
    ASSERT_TRUE(housebuild::BuildOrnamentModels(FixtureDesign(3), FixtureSheets(), models, &error))
        << error;
    ASSERT_EQ(models.size(), 6u);
    // Rows are handled in order, two per type, so index 2 is the first row of type 2. It stands in
    // slot 1, whose place is at x = 2.
    EXPECT_EQ(models[2].modelName, "Ornament_700121");
    EXPECT_EQ(models[2].slot, 1);
    EXPECT_EQ(models[2].modelTemplate["position"], Json::array({2.0, 0.0, -4.0}));
    // Models 2 and 3 share slot 1, so they must be built from different parts.
    EXPECT_NE(models[2].modelTemplate["children"], models[3].modelTemplate["children"]);

    housebuild::OrnamentSheets strayType = FixtureSheets();
    strayType.rows.push_back({700141, 4, 7001, "Ornament_700141"});
    housebuild::OrnamentSheets outsideName = FixtureSheets();
    outsideName.rows[0].modelName = "../../Ornament_700111";
    Json badPlace = FixtureDesign(3);
    // The second place gets two coordinates instead of three, which is why the expected message
    // names ornaments[1].
    badPlace["ornaments"][1]["at"] = Json::array({1.0, 2.0});
    struct Case {
        const char* what;
        Json design;
        housebuild::OrnamentSheets sheets;
        const char* message;
    };
    // Each message names the first row that fails. With two places, types 1 and 2 still fit and
    // 700131 is the first without one; with no places it is already 700111.
    const Case cases[] = {
        {"two places for three slots", FixtureDesign(2), FixtureSheets(),
         "ornament 700131 stands in slot 2"},
        {"no places at all", FixtureDesign(0), FixtureSheets(), "ornament 700111 stands in slot 0"},
        {"a type no slot takes", FixtureDesign(3), strayType, "type 4 is none of the slot types"},
        {"a place without three numbers", badPlace, FixtureSheets(), "ornaments[1]"},
        {"a model name that leaves the bundle", FixtureDesign(3), outsideName,
         "is not a plain asset name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the message of the case before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(housebuild::BuildOrnamentModels(c.design, c.sheets, models, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The good build above left six models in the vector, so this also shows that a failed
        // build hands back no old or partial result.
        EXPECT_TRUE(models.empty());
    }
}

TEST(OrnamentSlotsTest, TheHouseBuilderNamesTheDesignThatMissesASlot) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("hx_orn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Json design =
        ReadJson(fs::path(HALVORNIX_SOURCE_DIR) / "content" / "houses" / "CampsitePrefab.json");
    ASSERT_TRUE(design.is_object());
    // Removes the third place of the campsite, so slot 2 is the one the program has to complain
    // about.
    design["ornaments"].erase(2);
    const fs::path file = dir / "TwoSlotCampsite.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program reads it.
    std::ofstream(file) << design.dump();
    // popen reads standard output alone; 2>&1 adds the error stream, so the message is found
    // whichever stream it goes to.
    const std::string command = std::string(HALVORNIX_BIN_DIR) + "/housebuild --assets " +
                                (dir / "assets").string() + " --config " + HALVORNIX_SOURCE_DIR +
                                "/content/config " + file.string() + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 256> buffer{};
    // A line longer than 255 characters arrives in pieces. Appending them to one string joins them
    // again before the search.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    // Waits for the program to end and returns its status. The loop above has read to the end of
    // the output by then, so the program cannot be stuck on a full pipe.
    const int status = ::pclose(pipe);
    fs::remove_all(dir);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("TwoSlotCampsite.json"), std::string::npos) << output;
    EXPECT_NE(output.find("slot 2"), std::string::npos) << output;
}

// Component types of a template and of every child.
void ComponentTypes(const Json& node, std::set<std::string>& out) {
    // value() gives an empty array when the key is absent, so nodes without components or children
    // add nothing and the recursion ends at the leaves.
    for (const Json& c : node.value("components", Json::array())) {
        out.insert(c["type"].get<std::string>());
    }
    for (const Json& child : node.value("children", Json::array())) {
        ComponentTypes(child, out);
    }
}

TEST_F(OrnamentModelsTest, RaccoonCarriesItsBoxAndMovesOnEachTrigger) {
    std::set<std::string> types;
    ComponentTypes(
        ReadJson(fs::path(HALVORNIX_ASSETS_DIR) / "bundles" / "ornament_prefab" / "Raccoon.json"),
        types);
    // Compares the whole set, so an additional component type anywhere in the raccoon fails just
    // like a missing one.
    EXPECT_EQ(types, (std::set<std::string>{"Animator", "MeshRenderer"}));

    engine::GameObject* raccoon = Load("Raccoon");
    ASSERT_NE(raccoon, nullptr);
    EXPECT_EQ(raccoon->Name(), "Raccoon");
    engine::Transform& root = raccoon->GetTransform();
    ASSERT_NE(root.Find("Cube"), nullptr);
    engine::Transform* model = root.Find("model");
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::Transform* hand = root.Find("model/Body/RightUpperArm/RightLowerArm");
    ASSERT_NE(hand, nullptr);
    // The bone lookup must reach the same transform as the path, because code that attaches things
    // to the hand may use either.
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::RightLowerArm), hand);

    engine::Transform* body = model->Find("Body");
    engine::Transform* arm = model->Find("Body/RightUpperArm");
    engine::Transform* leg = model->Find("LeftLeg");
    // The span a value covers over a second of frames after the trigger.
    auto span = [this](const char* trigger, engine::Animator& a, auto value) {
        a.SetTrigger(trigger);
        // One frame lets the trigger take effect before the first sample, so a jump out of the
        // previous pose is less likely to count as movement.
        Step();
        float lo = value();
        float hi = lo;
        // The motion can return to where it began, so the lowest and highest values are tracked
        // instead of comparing start and end.
        for (int i = 0; i < 20; ++i) {
            Step();
            lo = std::min(lo, value());
            hi = std::max(hi, value());
        }
        return hi - lo;
    };
    auto bob = [body] { return body->LocalPosition().y; };
    // This is the x component of the rotation quaternion, not an angle, so the limits below are
    // not degrees.
    auto swing = [arm] { return arm->LocalRotation().x; };
    auto stride = [leg] { return leg->LocalRotation().x; };

    Step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Walk is still the current state after the 21 frames of span, whereas Drop ends by itself and
    // falls back to Idle.
    EXPECT_GT(span("Walk", *animator, bob), 0.04f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_GT(span("Drop", *animator, swing), 0.3f);
    Step(10);  // the swing is over after 0.7 s: the raccoon stands
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_GT(span("Run", *animator, stride), 0.4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

}  // namespace
}  // namespace hx::test
