/*
 * Converts records to and from JSON and pins the member names, order and number ranges the
 * conversion must keep. A server reply is read into its body record, a product is filled, written,
 * read back and written again, and the build progress records are written and compared as text.
 * The tests share no state and need no fixture, store or configuration tables.
 */
#include <gtest/gtest.h>

#include "data/save/BuildProgressRecords.h"
#include "data/save/ProductInfo.h"
#include "data/save/UserData.h"
#include "engine/json/Json.h"

namespace {

// A reply as the game server sends it: unknown members are ignored, the user's mixed
// user_type list is kept as sent.
TEST(UnsavedRecords, UserDataBodyReadsTheServersReply) {
    // The user id is 2^53 + 1. Read through a double it would come back as 9007199254740992, so it
    // has to be parsed as an integer.
    const char* reply = R"({"server_time":1767000000123,"reset_time":1767052800,"extra":1,)"
                        R"("user":{"user_id":9007199254740993,"nickname":"Ana","user_level":12,)"
                        R"("gold":"123456789012345678901234567890","diamond":40,)"
                        R"("user_type":[1,"vip",{"k":true}]}})";
    hx::UserDataBody body;
    engine::json::Result r = engine::json::FromJson(reply, body);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(body.server_time, 1767000000123);
    EXPECT_EQ(body.reset_time, 1767052800);
    EXPECT_EQ(body.user.user_id, 9007199254740993);  // beyond a double's exact range
    EXPECT_EQ(body.user.nickname, "Ana");
    EXPECT_EQ(body.user.user_level, 12);
    EXPECT_EQ(body.user.gold, "123456789012345678901234567890");
    ASSERT_EQ(body.user.user_type.size(), 3u);
    EXPECT_EQ(body.user.user_type[1], "vip");
    EXPECT_EQ(body.user.ToString().rfind(R"({"user_id":9007199254740993,"device_id":"")", 0), 0u);
}

TEST(UnsavedRecords, ProductInfoDefaultsAndRoundTrip) {
    hx::ProductInfo product;
    EXPECT_EQ(product.product_count, "1");
    EXPECT_EQ(product.product_type, hx::ProductType::NONE);

    product.product_id = "gems_1";
    product.product_type = hx::ProductType::Collection_Package;
    product.product_reward.gems = "500";
    product.product_reward.guests[5001] = "2";
    product.product_reward.skins = {3, 4};
    std::string text = engine::json::ToJson(product);
    // The enum is saved as its number, so renumbering ProductType would change the meaning of
    // existing text.
    EXPECT_NE(text.find(R"("product_type":6)"), std::string::npos);
    EXPECT_NE(text.find(R"("guests":{"5001":"2"})"), std::string::npos);

    hx::ProductInfo read;
    ASSERT_TRUE(engine::json::FromJson(text, read));
    EXPECT_EQ(engine::json::ToJson(read), text);
}

TEST(UnsavedRecords, BuildProgressRecordsKeepTheirMemberNames) {
    // Aggregate initialisation fills members in declaration order, so reordering the struct would
    // move these values to other names.
    hx::PlayerBuildData job{3, 7, 6};
    EXPECT_EQ(engine::json::ToJson(job),
              R"({"CurBuildIndex":3,"CurStepIndex":7,"CanBuildIndex":6})");
    hx::DeletionDataInfo mark{2, 1, true};
    EXPECT_EQ(engine::json::ToJson(mark), R"({"buildIndex":2,"stepIndex":1,"isUsed":true})");
    hx::BuildInfoData info;
    EXPECT_EQ(engine::json::ToJson(info), R"({"buildIndex":0,"stepIndex":0,"tempIndex":0})");
}

}  // namespace
