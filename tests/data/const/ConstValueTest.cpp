#include "data/const/ConstValue.h"

#include <gtest/gtest.h>

#include "core/Localization.h"
#include "data/host/GameDataHost.h"
#include "engine/base/Log.h"
#include "tests/core/LocalizationFile.h"

namespace hx {
namespace {

using engine::LogLevel;

glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, a);
}

// Cards name a guest or a collection in its quality's colour (the reward cards' test shows it
// on screen): each of the three qualities has a colour of its own, opaque so the name reads, and
// a quality outside them reads as the lowest, rare.
TEST(ConstValueTest, QualityColor) {
    const glm::vec4 rare = ConstValue::GetQualityColor(1);
    const glm::vec4 epic = ConstValue::GetQualityColor(2);
    const glm::vec4 legendary = ConstValue::GetQualityColor(3);
    EXPECT_NE(rare, epic);
    EXPECT_NE(epic, legendary);
    EXPECT_NE(rare, legendary);
    for (const glm::vec4& colour : {rare, epic, legendary}) {
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }
    for (int q : {-1, 0, 4, 7}) {
        EXPECT_EQ(ConstValue::GetQualityColor(q), rare) << q;
    }
}

TEST(ConstValueTest, ProgressColorByQualityName) {
    EXPECT_EQ(ConstValue::GetProgressColor(""), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ConstValue::GetProgressColor("Lock"), Rgb(193, 193, 193));
    EXPECT_EQ(ConstValue::GetProgressColor("Epic"), Rgb(92, 63, 240));
    EXPECT_EQ(ConstValue::GetProgressColor("Legendary"), Rgb(235, 127, 0));
    EXPECT_EQ(ConstValue::GetProgressColor("Mythic"), glm::vec4(0, 0, 0, 0));
    // Lists are indexed by quality, then looked up by that quality's name.
    ASSERT_EQ(ConstValue::ProgressBGColor.size(), 4u);
    EXPECT_EQ(ConstValue::ProgressBGColor[2].at("Epic"), Rgb(0, 0, 0, 0.5f));
    EXPECT_EQ(ConstValue::LevelOutLineColor[1].at("Rare"), Rgb(45, 147, 220));
    EXPECT_EQ(ConstValue::CollectionShardColor[3].count("Rare"), 0u);
}

TEST(ConstValueTest, UnlockLevels) {
    EXPECT_EQ(ConstValue::GetUnlockLevel(FuncUnLockType::None), 10);  // same value as SnsFriendRank
    EXPECT_EQ(ConstValue::GetUnlockLevel(FuncUnLockType::Event), 11);
    EXPECT_EQ(ConstValue::GetUnlockLevel(FuncUnLockType::Explore), 9);
    EXPECT_EQ(ConstValue::GetUnlockLevel(FuncUnLockType::EventFriendRank), 10);
    EXPECT_EQ(ConstValue::GetUnlockLevel(static_cast<FuncUnLockType>(9)), 0);
    using V = std::vector<FuncUnLockType>;
    EXPECT_EQ(ConstValue::GetUnlockFuncTypes(9),
              (V{FuncUnLockType::Explore, FuncUnLockType::Museum}));
    EXPECT_EQ(ConstValue::GetUnlockFuncTypes(10), (V{FuncUnLockType::SnsFriendRank}));
    EXPECT_EQ(ConstValue::GetUnlockFuncTypes(11), (V{FuncUnLockType::Event}));
    EXPECT_TRUE(ConstValue::GetUnlockFuncTypes(8).empty());
}

TEST(ConstValueTest, CollectionBuffTexts) {
    engine::LogCapture capture;
    EXPECT_EQ(ConstValue::GetCollectionBuffDescTxt(0), "");
    EXPECT_EQ(ConstValue::GetCollectionBuffDescTxt(17), "");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(ConstValue::GetCollectionBuffDescTxt(7), "UITexts_B_136");
    EXPECT_EQ(capture.Count(LogLevel::Error,
                            "[ConstValue] GetBuffDescTxt():本地化失败!!(Txt:UITexts_B_136)"),
              1);
    testing::LoadTexts(R"({"UITexts_B_145": "Workers walk {0}% faster", "UITexts_B_113": ""})");
    EXPECT_EQ(ConstValue::GetCollectionBuffDescTxt(16), "Workers walk {0}% faster");
    EXPECT_EQ(ConstValue::GetCollectionBuffDescTxt(1), "UITexts_B_113");
    Localization::ResetInstance();
}

// A host whose scene a test sets.
class SceneHost : public GameDataHost {
  public:
    bool eventScene = false;
    bool IsEventScene() const override { return eventScene; }
};

TEST(ConstValueTest, MinItemFollowsTheEventScene) {
    SceneHost host;
    GameDataHost::Install(&host);
    EXPECT_EQ(ConstValue::GetMinItem(), 1001);
    host.eventScene = true;
    EXPECT_EQ(ConstValue::GetMinItem(), 10001);
    {
        // A save writes the normal island's values, whatever the scene.
        GameDataHost::NormalSceneScope normal;
        EXPECT_EQ(ConstValue::GetMinItem(), 1001);
    }
    EXPECT_EQ(ConstValue::GetMinItem(), 10001);
    GameDataHost::Install(nullptr);
    EXPECT_EQ(ConstValue::GetMinItem(), 1001);
}

TEST(ConstValueTest, RuntimeFlagsStartValues) {
    ConstValue::TOUCHED_ANIMALS = true;
    ConstValue::CLOUND_SERVER_DATA = "cloud";
    ConstValue::ResetRuntimeFlags();
    EXPECT_FALSE(ConstValue::TOUCHED_ANIMALS);
    EXPECT_TRUE(ConstValue::BCAMERA_ISINTIAL);
    EXPECT_TRUE(ConstValue::CLOUND_SERVER_DATA.empty());
}

}  // namespace
}  // namespace hx
