// The worker shop's gold price: the stored text times the remote "shopR" ratio (and the event's
// buy ratio in the event scene), floored to the digit, or untouched when the product is exactly 1.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "data/save/ShopInfo.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"

namespace hx::test {
namespace {

class ShopInfoPrice : public SaveFixture {
  protected:
    void Remote(const std::string& iShopR) {
        GameDataManager::ResetInstance();
        engine::json::Document list;
        ASSERT_TRUE(engine::json::JsonText::Parse(
            R"([{"cfg_id":"ab1","config":{"shopR":)" + iShopR + "}}]", list));
        ServerUtil::abList = list;
        Data().playerInfo.DLPlatform = "ab1";
    }
    static ShopInfo Shop(const std::string& iPrice) {
        ShopInfo shop;
        ShopUnitInfo unit;
        unit.Id = 1003;
        unit.Price = iPrice;
        shop.unitInfoList.push_back(unit);
        return shop;
    }
};

TEST_F(ShopInfoPrice, TheRemoteRatioScalesAndFloorsThePrice) {
    const std::string longPrice = "123456789012345678901234567890123456789";
    const struct {
        const char* shopR;
        std::string price;
        std::string expected;
    } cases[] = {
        {R"([{"start":1000,"end":1010,"value":1.5}])", "1001", "1501"},  // floor(1501.5)
        {R"([{"start":1000,"end":1010,"value":0.5}])", "7", "3"},
        {R"([])", longPrice, longPrice},  // both factors 1: the text as stored
        {R"([{"start":1,"end":2,"value":3}])", longPrice, longPrice},  // no range covers it
        {R"([{"start":1000,"end":1010,"value":2}])", "0", "0"},
        // Gold is exact decimal text: a long price is scaled to the digit.
        {R"([{"start":1000,"end":1010,"value":2}])", longPrice,
         "246913578024691357802469135780246913578"},
        {R"([{"start":1000,"end":1010,"value":1.1}])", longPrice,
         "135802467913580246791358024679135802467"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shopR) + " " + c.price);
        Remote(c.shopR);
        ShopInfo shop = Shop(c.price);
        EXPECT_EQ(shop.GetPriceById(1003), c.expected);
    }
}

TEST_F(ShopInfoPrice, AnUnknownWorkerPricesAtZeroAndABadPriceIsKept) {
    Remote(R"([{"start":1000,"end":1010,"value":2}])");
    ShopInfo shop = Shop("12x");
    EXPECT_EQ(shop.GetPriceById(42), "0");
    engine::LogCapture log;
    EXPECT_EQ(shop.GetPriceById(1003), "12x");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a number"), 1);
}

}  // namespace
}  // namespace hx::test
