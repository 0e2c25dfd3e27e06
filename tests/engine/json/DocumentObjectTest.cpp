// The document's objects keep their members in the order they came and find a member by its
// key through an index once they are large; both hold across every change an object can take.
#include "engine/json/Document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonText.h"

namespace {

using engine::json::Document;
using engine::json::JsonText;

std::vector<std::string> Keys(const Document& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Sizes on both sides of the point where an object starts its index.
class DocumentObject : public ::testing::TestWithParam<int> {};

TEST_P(DocumentObject, MembersKeepTheirOrderAndAreFoundByKeyThroughEveryChange) {
    const int n = GetParam();
    Document object = Document::object();
    std::vector<std::string> expected;
    // Keys in an order no sorting gives back.
    for (int i = 0; i < n; ++i) {
        const std::string key = "k" + std::to_string((i * 7919) % (n + 13));
        object[key] = i;
        expected.push_back(key);
    }
    ASSERT_EQ(Keys(object), expected);
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(object.contains(expected[i])) << expected[i];
        ASSERT_EQ(object.at(expected[i]).get<int>(), i);
        ASSERT_EQ(object.find(expected[i]).key(), expected[i]);
    }
    EXPECT_FALSE(object.contains("absent"));
    EXPECT_EQ(object.find("absent"), object.end());
    EXPECT_THROW((void)object.at("absent"), Document::out_of_range);

    // Setting a held key keeps its place.
    object[expected.front()] = "first again";
    EXPECT_EQ(object.begin().key(), expected.front());
    EXPECT_EQ(object.size(), static_cast<std::size_t>(n));

    // Erasing one member closes the gap; every other member is still found where it is.
    const std::string gone = expected[static_cast<std::size_t>(n / 2)];
    EXPECT_EQ(object.erase(gone), 1u);
    expected.erase(expected.begin() + n / 2);
    EXPECT_FALSE(object.contains(gone));
    EXPECT_EQ(Keys(object), expected);
    for (std::size_t i = 1; i < expected.size(); ++i) {
        ASSERT_EQ(object[expected[i]].get<int>(),
                  static_cast<int>(i < static_cast<std::size_t>(n / 2) ? i : i + 1));
    }

    // A copy is an equal object with its own index.
    Document copy = object;
    EXPECT_EQ(copy, object);
    copy["added"] = true;
    EXPECT_TRUE(copy.contains("added"));
    EXPECT_FALSE(object.contains("added"));

    // Text in and out keeps the order.
    Document read;
    ASSERT_TRUE(JsonText::Parse(JsonText::Write(object), read));
    EXPECT_EQ(Keys(read), expected);
    EXPECT_EQ(read, object);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DocumentObject, ::testing::Values(1, 8, 9, 64, 20000));

// A key given twice keeps its first place and takes its last value, as before.
TEST(DocumentObjectText, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    std::string text = "{";
    for (int i = 0; i < 50; ++i) {
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    text += "\"m3\":\"late\"}";
    Document read;
    ASSERT_TRUE(JsonText::Parse(text, read));
    EXPECT_EQ(read.size(), 50u);
    EXPECT_EQ(read["m3"], "late");
    EXPECT_EQ(std::next(read.begin(), 3).key(), "m3");
}

// Objects compare member by member in their order, as ordered objects do.
TEST(DocumentObjectText, ObjectsCompareMemberByMemberInOrder) {
    const Document a = {{"a", 1}, {"b", 2}};
    const Document b = {{"a", 1}, {"b", 3}};
    const Document c = {{"b", 2}, {"a", 1}};
    EXPECT_TRUE(a < b);
    EXPECT_TRUE((a <=> b) < 0);
    EXPECT_NE(a, c);
    EXPECT_EQ(a, Document({{"a", 1}, {"b", 2}}));
}

}  // namespace
