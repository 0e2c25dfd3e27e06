/*
 * Checks how records become JSON text and are filled from it. A record lists its members once in a
 * Reflect template, and that one listing serves the writer, the reader and the Document model.
 * Reading works on an existing object: missing members and nulls mostly leave it as it is,
 * containers are added to, and properties go through their setters. Bad input comes back as a
 * result holding an error that names the member. The last test compares text written straight from
 * a record with text written from its Document.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using engine::json::Document;
using engine::json::FromDocument;
using engine::json::FromJson;
using engine::json::ToDocument;
using engine::json::ToJson;
using engine::json::ToJsonIndented;

// Enumerators are written as their numbers, and the gap before 3 shows that the value is used
// rather than the position.
enum class Stage { Idle = 0, Build = 1, Watering = 3 };
// Its underlying type is a character type in C++, yet it must appear in the text as a number.
enum class BoxType : std::int8_t { Normal = 0, Bonus = 1, GoldenBox = 2 };

struct Slot {
    int Index = 0;
    int ItemId = -1;

    // Visited for writing and for reading alike, so it can't be const: the reader stores through
    // the same references that the writer reads.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Index);
        HX_FIELD(ItemId);
    }
};

// Fields of every supported kind, then properties with setters that count their calls.
struct Sample {
    std::string storageKey = "Sample";
    int level = 3;
    float speed = 1.0f;
    double ratio = 0.1;
    std::int64_t userId = 9007199254740993;  // 2^53 + 1: not representable as a double
    bool flag = true;
    Stage stage = Stage::Build;
    // Lists and maps start with content so that a test can tell adding to them from replacing
    // them.
    std::vector<int> ids{1, 2};
    std::map<int, int> achieve{{7, 1}};
    std::pair<int, BoxType> pending{1009, BoxType::Normal};
    Slot slot;
    std::vector<Slot> slots;
    std::map<std::string, Slot> named;

    // Gem and Owned are reached only as properties. The counters and setterOrder record what the
    // reader called, and none of these is listed as a field itself.
    int gem = 0;
    int gemSets = 0;
    std::vector<int> owned;
    int ownedSets = 0;
    std::vector<std::string> setterOrder;

    template <class V>
    void Reflect(V& v) {
        // Field takes the name to use in the text, for members whose name there differs from the
        // one in C++. HX_FIELD uses the member's own name.
        v.Field("_storageKey", storageKey);
        HX_FIELD(level);
        HX_FIELD(speed);
        HX_FIELD(ratio);
        HX_FIELD(userId);
        HX_FIELD(flag);
        HX_FIELD(stage);
        HX_FIELD(ids);
        HX_FIELD(achieve);
        HX_FIELD(pending);
        HX_FIELD(slot);
        HX_FIELD(slots);
        HX_FIELD(named);
        // The getter returns a copy, so a value that was read can reach gem only through the
        // setter.
        v.Property(
            "Gem", [this] { return gem; },
            [this](int g) {
                gem = g;
                ++gemSets;
                setterOrder.emplace_back("Gem");
            });
        v.Property(
            "Owned", [this]() { return owned; },
            [this](std::vector<int> list) {
                owned = std::move(list);
                ++ownedSets;
                setterOrder.emplace_back("Owned");
            });
    }
};

TEST(JsonRecord, WritesFieldsThenPropertiesInDeclarationOrder) {
    Sample s;
    s.slots.push_back({2, 1005});
    s.named["a"] = {1, 7};
    s.gem = 12;
    s.owned = {1000};
    // The order is that of Reflect. A whole float keeps its ".0", a map's integer key becomes a
    // string, a pair becomes an object with Item1 and Item2, and userId keeps all its digits
    // because it never passes through a double.
    EXPECT_EQ(ToJson(s),
              R"({"_storageKey":"Sample","level":3,"speed":1.0,"ratio":0.1,)"
              R"("userId":9007199254740993,"flag":true,"stage":1,"ids":[1,2],"achieve":{"7":1},)"
              R"("pending":{"Item1":1009,"Item2":0},"slot":{"Index":0,"ItemId":-1},)"
              R"("slots":[{"Index":2,"ItemId":1005}],"named":{"a":{"Index":1,"ItemId":7}},)"
              R"("Gem":12,"Owned":[1000]})");
}

TEST(JsonRecord, ReadingFillsListAndDictionaryInPlaceAndCallsSetters) {
    Sample s;
    ASSERT_TRUE(FromJson(R"({"ids":[3],"achieve":{"8":1,"7":5},"Gem":40,"Owned":[5,6]})", s));
    EXPECT_EQ(s.ids, (std::vector<int>{1, 2, 3}));  // appended after the defaults
    // The held key 7 takes the new value 5 and the new key 8 is added, so the default entry is
    // overwritten and not duplicated.
    EXPECT_EQ(s.achieve, (std::map<int, int>{{7, 5}, {8, 1}}));
    EXPECT_EQ(s.gem, 40);
    EXPECT_EQ(s.gemSets, 1);
    EXPECT_EQ(s.owned, (std::vector<int>{5, 6}));
    EXPECT_EQ(s.ownedSets, 1);
}

TEST(JsonRecord, AppliesMembersInTextOrderIgnoringUnknownAndKeepingMissing) {
    Sample s;
    // Owned comes before Gem here, though Reflect lists them the other way round. The setters must
    // follow the text, which matters when one setter relies on what another has done. Gold is
    // unknown and is passed over, and of the two levels the last one wins.
    ASSERT_TRUE(FromJson(R"({"Owned":[1],"Gold":"99","Gem":2,"level":8,"level":9})", s));
    EXPECT_EQ(s.setterOrder, (std::vector<std::string>{"Owned", "Gem"}));
    EXPECT_EQ(s.level, 9);
    EXPECT_EQ(s.storageKey, "Sample");
    EXPECT_FLOAT_EQ(s.speed, 1.0f);
    EXPECT_EQ(s.pending.first, 1009);
}

TEST(JsonRecord, MembersTheRecordDoesNotListAreNotedByTheirPaths) {
    // The unknown entries are paths in the order they were met: a dot before a nested member, the
    // index in brackets for a list element and the key in brackets for a map entry.
    struct Case {
        const char* text;
        std::vector<std::string> unknown;
    } cases[] = {
        {R"({"level":4,"Gem":2})", {}},
        // One changed byte in a name: the member is passed over and its value keeps the default.
        {R"({"levek":4})", {"levek"}},
        {R"({"slot":{"Index":1,"ItemIdd":5}})", {"slot.ItemIdd"}},
        {R"({"slots":[{"Index":1},{"Indx":2}]})", {"slots[1].Indx"}},
        {R"({"named":{"a":{"ItemId":1,"x":0}}})", {"named[a].x"}},
        {R"({"pending":{"Item1":3,"Item3":4},"Gold":"9"})", {"pending.Item3", "Gold"}},
    };
    for (const Case& c : cases) {
        Sample s;
        // Made anew for each case, so that neither the paths nor the count carry over from the one
        // before.
        engine::json::ReadNotes notes;
        ASSERT_TRUE(FromJson(c.text, s, &notes)) << c.text;
        EXPECT_EQ(notes.unknownMembers, c.unknown) << c.text;
        EXPECT_EQ(notes.unknownCount, c.unknown.size()) << c.text;
    }
    Sample s;
    ASSERT_TRUE(FromJson(R"({"levek":4})", s));  // without notes, as before
    EXPECT_EQ(s.level, 3);

    // A text of many unknown members lists the first few and counts them all.
    std::string many = "{";
    for (int i = 0; i < 1000; ++i) {
        // Only the first member goes without a leading comma, giving {"m0":0,"m1":0 and so on.
        many += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
    }
    many += "}";
    engine::json::ReadNotes notes;
    ASSERT_TRUE(FromJson(many, s, &notes));
    EXPECT_EQ(notes.unknownCount, 1000u);
    // The list stops at kMaxListed while the count goes on to 1000, so a large foreign text can't
    // make the notes grow without bound.
    EXPECT_EQ(notes.unknownMembers.size(), engine::json::ReadNotes::kMaxListed);
    EXPECT_EQ(notes.unknownMembers.front(), "m0");
}

TEST(JsonRecord, FillsNestedRecordsAndPairsMemberByMember) {
    Sample s;
    // Differs from the default and is absent from the text, so finding 42 afterwards shows that
    // the nested record was filled in place and not built anew.
    s.slot.ItemId = 42;
    ASSERT_TRUE(
        FromJson(R"({"slot":{"Index":4},"slots":[{"Index":1},{}],"named":{"x":{"ItemId":3}},)"
                 R"("pending":{"Item2":2}})",
                 s));
    EXPECT_EQ(s.slot.Index, 4);
    EXPECT_EQ(s.slot.ItemId, 42);
    // The elements are indexed below, so a wrong size has to stop the test here.
    ASSERT_EQ(s.slots.size(), 2u);
    EXPECT_EQ(s.slots[0].Index, 1);
    EXPECT_EQ(s.slots[0].ItemId, -1);  // a new element starts from its defaults
    EXPECT_EQ(s.named["x"].Index, 0);
    EXPECT_EQ(s.named["x"].ItemId, 3);
    // Only Item2 is in the text: 2 becomes GoldenBox, and the first half keeps its default of
    // 1009.
    EXPECT_EQ(s.pending, std::make_pair(1009, BoxType::GoldenBox));
}

TEST(JsonRecord, RoundTripsThroughText) {
    Sample a;
    a.level = -5;
    // Neither 0.1f nor 1/3 is exact in binary, so they come back equal only if enough digits are
    // written. The smallest 64-bit integer below tests the far end of that range.
    a.speed = 0.1f;
    a.ratio = 1.0 / 3.0;
    a.userId = std::numeric_limits<std::int64_t>::min();
    a.flag = false;
    a.stage = Stage::Watering;
    a.ids.clear();
    a.achieve.clear();
    a.pending = {1, BoxType::Bonus};
    a.slots = {{1, 2}, {3, 4}};
    a.gem = 7;

    Sample b;
    // Reading adds to containers, so the defaults in b have to go first; otherwise ids would come
    // back as 1, 2 although a wrote an empty list.
    b.ids.clear();
    b.achieve.clear();
    ASSERT_TRUE(FromJson(ToJson(a), b));
    // Comparing the texts covers every listed member at once. The checks after it compare the
    // values themselves, where equal text alone would not show lost digits.
    EXPECT_EQ(ToJson(b), ToJson(a));
    EXPECT_EQ(b.userId, a.userId);
    EXPECT_EQ(b.speed, 0.1f);
    EXPECT_EQ(b.ratio, 1.0 / 3.0);
}

// A property whose getter hands out the member itself is filled through it, without the setter;
// one listed without a setter is written but never set.
struct Holder {
    std::vector<int> list;
    std::map<int, Slot> slots;
    int readOnly = 5;
    int setterCalls = 0;

    template <class V>
    void Reflect(V& v) {
        // The trailing return type is what makes this a reference getter. Without it the lambda
        // would return a copy, and the value would have to go through the setter.
        v.Property(
            "List", [this]() -> std::vector<int>& { return list; },
            [this](const std::vector<int>& l) {
                list = l;
                ++setterCalls;
            });
        v.Property(
            "Slots", [this]() -> std::map<int, Slot>& { return slots; }, nullptr);
        v.Property(
            "ReadOnly", [this] { return readOnly; }, nullptr);
    }
};

TEST(JsonRecord, ReferenceGetterFillsInPlaceAndMissingSetterIsNeverCalled) {
    Holder h;
    h.list = {1};
    // List goes from 1 to 1, 2 through the reference. The 9 for ReadOnly has nowhere to go and is
    // dropped without an error.
    ASSERT_TRUE(FromJson(R"({"List":[2],"Slots":{"5":{"Index":5}},"ReadOnly":9})", h));
    EXPECT_EQ(h.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(h.setterCalls, 0);
    // Checked before the lookups below, because operator[] would insert a missing entry and hide
    // the failure.
    ASSERT_EQ(h.slots.count(5), 1u);
    EXPECT_EQ(h.slots[5].Index, 5);
    EXPECT_EQ(h.slots[5].ItemId, -1);
    EXPECT_EQ(h.readOnly, 5);
    EXPECT_EQ(ToJson(h), R"({"List":[1,2],"Slots":{"5":{"Index":5,"ItemId":-1}},"ReadOnly":5})");
}

// Wide integers, optional values, other containers and raw documents.
struct Extras {
    std::int64_t big = 0;
    std::uint64_t ubig = 0;
    // One optional starts empty and the other holds a value, so both forms are written: null and
    // 4.
    std::optional<std::string> name;
    std::optional<int> count = 4;
    std::list<std::pair<int, int>> pairs;
    std::unordered_map<int, std::string> lookup;
    std::map<Stage, bool> byStage;
    std::vector<bool> bits;
    std::vector<Document> anything;
    std::vector<std::vector<std::string>> nested;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(big);
        HX_FIELD(ubig);
        HX_FIELD(name);
        HX_FIELD(count);
        HX_FIELD(pairs);
        HX_FIELD(lookup);
        HX_FIELD(byStage);
        HX_FIELD(bits);
        HX_FIELD(anything);
        HX_FIELD(nested);
    }
};

TEST(JsonRecord, WideIntegersOptionalsAndOtherContainers) {
    Extras e;
    e.big = std::numeric_limits<std::int64_t>::max();
    e.ubig = std::numeric_limits<std::uint64_t>::max();
    e.pairs = {{1, 2}};
    // A single entry, because the order of an unordered_map is unspecified and the text is
    // compared exactly.
    e.lookup = {{-3, "minus three"}};
    e.byStage = {{Stage::Watering, true}};
    e.bits = {true, false};
    // Raw documents pass through unchanged, whatever kind of value each one holds.
    e.anything = {Document(1), Document("x"), Document::parse(R"({"k":[null]})")};
    e.nested = {{"a"}, {}};
    const std::string text = ToJson(e);
    // Both wide integers appear with all their digits, the unsigned one beyond the signed range.
    // Map keys are strings even when they come from a negative integer or an enumerator: "-3" and
    // "3".
    EXPECT_EQ(text,
              R"({"big":9223372036854775807,"ubig":18446744073709551615,"name":null,"count":4,)"
              R"("pairs":[{"Item1":1,"Item2":2}],"lookup":{"-3":"minus three"},)"
              R"("byStage":{"3":true},"bits":[true,false],"anything":[1,"x",{"k":[null]}],)"
              R"("nested":[["a"],[]]})");

    Extras back;
    // For an optional, null is a value of its own and must clear what was there. This differs from
    // the other kinds of member, which keep their value on null.
    back.name = "was set";
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(back.big, e.big);
    EXPECT_EQ(back.ubig, e.ubig);
    EXPECT_FALSE(back.name.has_value());
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(back.pairs, e.pairs);
    EXPECT_EQ(back.lookup, e.lookup);
    EXPECT_EQ(back.byStage, e.byStage);
    EXPECT_EQ(back.bits, e.bits);
    EXPECT_EQ(back.anything, e.anything);
    EXPECT_EQ(back.nested, e.nested);
}

TEST(JsonRecord, NullKeepsCurrentValues) {
    Sample s;
    ASSERT_TRUE(FromJson(R"({"level":null,"_storageKey":null,"ids":null,"Gem":null})", s));
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.storageKey, "Sample");
    EXPECT_EQ(s.ids, (std::vector<int>{1, 2}));
    // A null property doesn't reach its setter at all, so the setter never has to deal with a
    // made-up value.
    EXPECT_EQ(s.gemSets, 0);
}

TEST(JsonRecord, IndentedWriterAndDocumentModel) {
    Slot slot{3, 1001};
    EXPECT_EQ(ToJsonIndented(slot), "{\n  \"Index\": 3,\n  \"ItemId\": 1001\n}");
    // A Document is a separate copy of the record's values: editing it leaves slot alone, and the
    // change arrives only when it is read into back.
    Document doc = ToDocument(slot);
    EXPECT_EQ(doc["ItemId"], 1001);
    doc["Index"] = 9;
    Slot back;
    ASSERT_TRUE(FromDocument(doc, back));
    EXPECT_EQ(back.Index, 9);
    EXPECT_EQ(back.ItemId, 1001);
}

struct Thrower {
    int value = 0;
    template <class V>
    void Reflect(V& v) {
        // An exception from a setter must not leave FromJson. It becomes an error result with the
        // member's name in front of the exception's own text.
        v.Property(
            "Value", [this] { return value; }, [](int) { throw std::invalid_argument("refused"); });
    }
};

struct MalformedCase {
    // Read into a new Sample, so the defaults of that type decide which member and kind each
    // message speaks of.
    const char* text;
    const char* fragment;  // expected in the error message
};

TEST(JsonRecord, MalformedInputGivesAnErrorNamingTheMember) {
    // The cases go from text that is no JSON at all, through a root that is no object, to single
    // members of the wrong kind or range. An int ends at 2147483647, so the stage 2147483648 is
    // just one too many. Numbers are not converted from strings, and neither are booleans from 0
    // or 1. Integer keys must match completely, so "1 " with its trailing space is refused.
    const MalformedCase cases[] = {
        {"", "invalid JSON"},
        {"{", "invalid JSON"},
        {R"({"level":3} trailing)", "invalid JSON"},
        {"{\"_storageKey\":\"\xff\"}", "invalid JSON"},
        {"[1,2]", "expected a JSON object, got an array"},
        {"17", "expected a JSON object, got an integer"},
        {R"({"level":"3"})", R"(member "level": expected an integer, got a string)"},
        {R"({"level":1.5})", R"(member "level": expected an integer)"},
        {R"({"level":3000000000})", R"(member "level": integer 3000000000 is out of range)"},
        {R"({"level":1e300})", R"(member "level": integer)"},
        {R"({"flag":1})", R"(member "flag": expected true or false)"},
        {R"({"speed":"fast"})", R"(member "speed": expected a number, got a string)"},
        {R"({"speed":1e39})", R"(member "speed": number 1e+39 is out of range for a float)"},
        {R"({"_storageKey":5})", R"(member "_storageKey": expected a string)"},
        {R"({"ids":{}})", R"(member "ids": expected an array, got an object)"},
        {R"({"ids":[1,"x"]})", R"(member "ids[1]": expected an integer)"},
        {R"({"achieve":{"x":1}})", R"(member "achieve[x]": key "x" is not an integer)"},
        {R"({"achieve":{"":1}})", R"(key "" is not an integer)"},
        {R"({"achieve":{"1 ":1}})", R"(key "1 " is not an integer)"},
        {R"({"slot":[]})", R"(member "slot": expected an object, got an array)"},
        {R"({"slots":[{"Index":true}]})", R"(member "slots[0].Index": expected an integer)"},
        {R"({"named":{"a":{"ItemId":{}}}})", R"(member "named[a].ItemId")"},
        {R"({"pending":{"Item2":"a"}})", R"(member "pending.Item2": expected an integer)"},
        {R"({"pending":[1,2]})", R"(member "pending": expected an object with Item1)"},
        {R"({"stage":2147483648})", R"(member "stage": integer 2147483648 is out of range)"},
        {R"({"Gem":"many"})", R"(member "Gem": expected an integer)"},
        {R"({"Owned":5})", R"(member "Owned": expected an array, got an integer)"},
    };
    for (const MalformedCase& c : cases) {
        Sample s;
        auto result = FromJson(c.text, s);
        EXPECT_FALSE(result) << c.text;
        // Looks for a fragment, so the rest of a message may change without touching this table.
        EXPECT_NE(result.error.find(c.fragment), std::string::npos)
            << c.text << " gave: " << result.error;
    }
    Thrower t;
    auto result = FromJson(R"({"Value":1})", t);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, R"(member "Value": refused)");
}

TEST(JsonRecord, DeepNestingIsRefusedWithoutCrashing) {
    Extras e;
    // Without a depth limit, 100000 open brackets could exhaust the stack of a parser that calls
    // itself for each level. The text is otherwise well formed, so the depth is the only reason to
    // refuse it.
    const std::string deep =
        R"({"anything":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto result = FromJson(deep, e);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("nesting deeper than"), std::string::npos) << result.error;

    // Ordinary deep nesting must still pass, so the limit has to lie above these 100 levels.
    const std::string fine =
        R"({"anything":)" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_TRUE(FromJson(fine, e));
}

}  // namespace

namespace streamed {

// Every kind of member, for comparing the text written straight from a record with the text of
// its document.
struct Everything {
    std::string text;
    float f = 0.0f;
    double d = 0.0;
    // The 8-bit integers are character types in C++, so a writer choosing by type could take them
    // for letters. Both routes have to treat them alike.
    std::int8_t small = 0;
    std::uint8_t usmall = 0;
    std::int64_t big = 0;
    std::uint64_t ubig = 0;
    bool flag = false;
    Stage stage = Stage::Idle;
    BoxType box = BoxType::Normal;
    std::optional<float> maybe;
    std::pair<std::string, double> pair;
    std::map<std::string, std::vector<float>> byName;
    std::map<int, Slot> byId;
    std::map<BoxType, std::string> byBox;
    std::vector<bool> bits;
    Document raw;
    std::vector<Slot> slots;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(text);
        HX_FIELD(f);
        HX_FIELD(d);
        HX_FIELD(small);
        HX_FIELD(usmall);
        HX_FIELD(big);
        HX_FIELD(ubig);
        HX_FIELD(flag);
        HX_FIELD(stage);
        HX_FIELD(box);
        HX_FIELD(maybe);
        HX_FIELD(pair);
        HX_FIELD(byName);
        HX_FIELD(byId);
        HX_FIELD(byBox);
        HX_FIELD(bits);
        HX_FIELD(raw);
        HX_FIELD(slots);
        // Returns a temporary, so the direct writer has to cope with a value that no member holds.
        // Its setter does nothing because this record is only written.
        v.Property(
            "Upper", [this] { return text + "!"; }, [](const std::string&) {});
        // Writes slots a second time under another name, now through a reference getter.
        v.Property(
            "Ref", [this]() -> std::vector<Slot>& { return slots; }, nullptr);
    }
};

// A name listed twice: the document keeps its first place and its last value.
struct Twice {
    int a = 1;
    int b = 2;
    template <class V>
    void Reflect(V& v) {
        // The second listing of x carries b, so the values met are 1, 2 and 2, and the middle one
        // belongs to y.
        v.Field("x", a);
        v.Field("y", b);
        v.Field("x", b);
    }
};

// The longer route, building the whole Document before writing it. It is the yardstick for the
// direct writer. The record is taken by plain reference because Reflect is not const.
std::string ThroughDocument(auto& record) {
    return engine::json::JsonText::Write(ToDocument(record));
}

}  // namespace streamed

TEST(JsonRecord, TextWrittenStraightFromARecordIsTheDocumentsText) {
    using streamed::Everything;
    // The fixed seed repeats the same draws in each run, so a failing text and round can be found
    // again.
    std::mt19937 random(20240601);
    auto randomFloat = [&] {
        // Any bit pattern may come up, so this also reaches NaN, the infinities and very small
        // numbers that an ordinary distribution would not give. Copying the bytes avoids reading
        // the integer through a float pointer, which C++ does not allow.
        const std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    auto randomDouble = [&] {
        // One draw gives 32 bits, so a double is put together from two.
        const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    };
    // Texts that need escaping, non-ASCII text, and broken UTF-8 of several kinds.
    const std::string texts[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        std::string("controls \b\f\n\r\t \x01\x1f\x7f and a NUL ") + '\0' + " inside",
        "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x90\x9f",
        "lone \xff byte",
        "cut \xe4\xb8",
        "overlong \xc0\xaf and surrogate \xed\xa0\x80",
        "past the end \xf4\x90\x80\x80",
    };
    for (const std::string& text : texts) {
        for (int round = 0; round < 200; ++round) {
            Everything e;
            e.text = text;
            // The first four rounds use fixed values, among them negative zero, and later ones
            // random bits. The array is indexed only while round is below 4, so the index stays
            // within it.
            e.f = round < 4 ? std::array{0.0f, -0.0f, 1.0f, 0.1f}[round] : randomFloat();
            e.d = randomDouble();
            e.small = static_cast<std::int8_t>(random());
            e.usmall = static_cast<std::uint8_t>(random());
            e.big = static_cast<std::int64_t>(randomDouble() > 0 ? random() : -random());
            // Stays within 2^32 of the largest value, far above what a signed 64-bit integer can
            // hold.
            e.ubig = std::numeric_limits<std::uint64_t>::max() - random();
            e.flag = random() % 2 == 0;
            e.stage = Stage::Watering;
            e.box = BoxType::GoldenBox;
            // Set in every third round, so that both the empty and the filled optional are
            // compared.
            if (round % 3 == 0) {
                e.maybe = randomFloat();
            }
            e.pair = {text, randomDouble()};
            // JSON has no number for infinity or NaN, so both routes must agree on what to write
            // instead. The text also serves as a key here, which puts escapes and broken UTF-8
            // into member names as well as values.
            e.byName[text] = {randomFloat(), std::numeric_limits<float>::infinity()};
            e.byName["nan"] = {std::numeric_limits<float>::quiet_NaN()};
            // Keys run from -99 to 0, so the sign has to survive the change to a string.
            e.byId[-static_cast<int>(random() % 100)] = Slot{round, -1};
            e.byBox[BoxType::Bonus] = text;
            e.bits = {true, round % 2 == 0};
            e.raw = Document::object();
            e.raw[text] = {randomDouble(), nullptr, text};
            e.slots = {Slot{1, 2}, Slot{3, 4}};
            const std::string direct = ToJson(e);
            // Stops at the first difference, as one mistake in the writer would otherwise be
            // reported in many of the 200 rounds for each text.
            ASSERT_EQ(direct, streamed::ThroughDocument(e))
                << "text \"" << text << "\", round " << round;
        }
    }

    streamed::Twice twice;
    // Writing members as they come would give x twice, first 1 and then 2. The direct writer must
    // instead keep the first place and the last value, as the Document does.
    EXPECT_EQ(ToJson(twice), R"({"x":2,"y":2})");
    EXPECT_EQ(ToJson(twice), streamed::ThroughDocument(twice));
}
