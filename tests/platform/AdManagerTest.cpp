// The interstitial rule in a booted game with the desktop host: the remote frequency of each
// placement, the played minutes needed since the last rewarded video, and the end of
// interstitials once the player bought anything (the no-ads product among them).
#include "platform/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformBootFixture.h"
#include "core/UIHelp.h"
#include "engine/json/JsonText.h"
#include "net/ServerUtil.h"
#include "platform/UIPurchaseLoadLayer.h"

namespace hx::testing {
namespace {

class AdManagerTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        Boot();
    }
    // The remote interstitial configuration (A/B item 5) the next AdManager reads.
    void Remote(const std::string& iConfig) {
        engine::json::Document list;
        ASSERT_TRUE(
            engine::json::JsonText::Parse(R"([{"cfg_id":"5","config":)" + iConfig + "}]", list));
        ServerUtil::abList = list;
        AdManager::ResetInstance();
    }
    std::vector<bool> Ask(const std::string& iType, int n) {
        std::vector<bool> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(AdManager::Instance().isTypeEnable(iType));
        }
        return out;
    }
};

TEST_F(AdManagerTest, EachPlacementShowsAtItsRemoteFrequency) {
    Remote(R"({"cumulTime": 3, "levelUp": 2, "closeWorkerList": -1, "closeNewWorkUI": 0})");
    Player().RewardNoAdTime = 3;
    EXPECT_EQ(Ask(InterstitialType::levelUp, 4), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Ask(InterstitialType::closeWorkerList, 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(Ask(InterstitialType::closeNewWorkUI, 2), (std::vector<bool>{false, false}));
    EXPECT_EQ(AdManager::Instance().levelUpCount, 4);
    // Two played minutes since the last rewarded video: none, and nothing counted.
    Player().RewardNoAdTime = 2;
    EXPECT_EQ(Ask(InterstitialType::levelUp, 2), (std::vector<bool>{false, false}));
    EXPECT_EQ(AdManager::Instance().levelUpCount, 4);
    // A completed rewarded video starts the minutes again; each played minute adds one.
    Player().RewardNoAdTime = 5;
    AdManager::rewardAdShowed();
    EXPECT_EQ(Player().RewardNoAdTime, 0);
    AdManager::addRewardNoAdTime();
    EXPECT_EQ(Player().RewardNoAdTime, 1);
}

TEST_F(AdManagerTest, WithoutAConfigurationNoInterstitialIsShown) {
    for (const char* config : {R"({})", R"({"levelUp": 1})", R"({"cumulTime": 0})",
                               R"({"cumulTime": "0", "levelUp": 1})"}) {
        SCOPED_TRACE(config);
        Remote(config);
        Player().RewardNoAdTime = 100;
        EXPECT_FALSE(AdManager::Instance().isTypeEnable(InterstitialType::levelUp));
    }
    ServerUtil::abList = engine::json::Document();
    AdManager::ResetInstance();
    EXPECT_FALSE(AdManager::Instance().isTypeEnable(InterstitialType::levelUp));
}

TEST_F(AdManagerTest, AShownInterstitialIsLoggedAndTheNoAdsPurchaseEndsThem) {
    Remote(R"({"cumulTime": 0, "levelUp": -1})");
    std::vector<bool> shown;
    AdManager::Instance().showInterstitial(InterstitialType::levelUp,
                                           [&](bool ok) { shown.push_back(ok); });
    EXPECT_EQ(Logged("show_interstitial_start"), 1);
    Frames(10);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(Logged("show_interstitial_success"), 1);
    // The no-ads offer sells "2001" through the shared purchase call.
    const ProductInfo* noAds = ProductManager::Instance().GetProductInfoById("2001");
    ASSERT_NE(noAds, nullptr);
    UIHelp::Purchase(noAds->product_id, noAds->product_price, noAds->product_name, nullptr,
                     nullptr);
    Frames(20);
    ASSERT_TRUE(Player().NoMoreAds);
    AdManager::Instance().showInterstitial(InterstitialType::levelUp,
                                           [&](bool ok) { shown.push_back(ok); });
    Frames(10);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(Logged("show_interstitial_start"), 1);
    EXPECT_FALSE(AdManager::Instance().isTypeEnable(InterstitialType::levelUp));
}

}  // namespace
}  // namespace hx::testing
