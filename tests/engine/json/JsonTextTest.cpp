/*
 * Checks that JSON text written by JsonText and ToJson is exact and that reading it back restores
 * the value. The number tests compare a formatter's text with the expected text, then send the
 * same value through a small reflected record with ToJson and FromJson and compare the bits. The
 * Document tests cover compact and indented layout, replacement of invalid UTF-8, error positions,
 * and the depth and size bounds of Parse. The last test uses the JSON library's own dump as the
 * reference for string escaping. Random inputs come from fixed seeds, so a failing value turns up
 * again on the next run.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::json::Document;
using engine::json::FromJson;
using engine::json::JsonText;
using engine::json::ToJson;

struct FloatRecord {
    float f = 0.0f;
    template <class V>
    void Reflect(V& v) {
        // The field's name becomes the JSON key, so renaming the member breaks the expected texts,
        // which spell out {"f":...}. ToJson and FromJson both go through this one function.
        HX_FIELD(f);
    }
};

struct DoubleRecord {
    double d = 0.0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(d);
    }
};

// Compares bytes because == is too weak here: 0.0f == -0.0f is true, yet their sign bits differ,
// and the "-0.0" case has to keep its sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct FloatCase {
    float value;
    // The complete expected text, which must match character for character.
    const char* text;
};

TEST(JsonText, FloatsUseTheirOwnShortestTextAndReadBackExactly) {
    // The rows cover both signs of zero, whole numbers that keep their ".0", the switch to
    // exponent form, and the ends of the float range. 16777216 is 2 to the 24th power, where
    // floats stop being able to hold every integer, and denorm_min is the smallest positive float.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {123456.7f, "123456.7"},
        {71.63343f, "71.63343"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const FloatCase& c : cases) {
        // The formatter is checked alone first, then inside a record, so a failure shows which of
        // the two differs.
        EXPECT_EQ(JsonText::FormatFloat(c.value), c.text);
        FloatRecord r{c.value};
        const std::string text = ToJson(r);
        EXPECT_EQ(text, std::string("{\"f\":") + c.text + "}");
        // Starts at a number that is in none of the cases, so a read that succeeds without setting
        // the field still fails the bit comparison.
        FloatRecord back{123.0f};
        ASSERT_TRUE(FromJson(text, back)) << text;
        EXPECT_TRUE(SameBits(back.f, c.value)) << text << " read as " << back.f;
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(JsonText, DoublesUseTheShortestRoundTripText) {
    // The sum 0.1 + 0.2 is not the double nearest 0.3, so it needs all 17 digits. Shortening it to
    // "0.3" would read back as a different value.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {1e-7, "1e-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {123456789.125, "123456789.125"},
        {static_cast<double>(0.1f), "0.10000000149011612"},  // a float widened is a new value
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-1e-300, "-1e-300"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(JsonText::FormatDouble(c.value), c.text);
        DoubleRecord r{c.value};
        const std::string text = ToJson(r);
        EXPECT_EQ(text, std::string("{\"d\":") + c.text + "}");
        // The default of 0.0 works as a marker here because no case is zero.
        DoubleRecord back;
        ASSERT_TRUE(FromJson(text, back)) << text;
        EXPECT_TRUE(SameBits(back.d, c.value)) << text;
    }
}

TEST(JsonText, NonFiniteValuesAreWrittenAsStringsAndReadBack) {
    // JSON has no number literal for infinity or NaN, so these values travel as quoted strings,
    // and a float field has to accept both a string and a number when read.
    FloatRecord r{std::numeric_limits<float>::infinity()};
    EXPECT_EQ(ToJson(r), R"({"f":"Infinity"})");
    r.f = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(ToJson(r), R"({"f":"-Infinity"})");
    DoubleRecord d{std::nan("")};
    EXPECT_EQ(ToJson(d), R"({"d":"NaN"})");

    // One record serves all three reads, so each must overwrite what the one before left: minus
    // infinity, then NaN, then 7.
    FloatRecord back;
    ASSERT_TRUE(FromJson(R"({"f":"-Infinity"})", back));
    EXPECT_EQ(back.f, -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(FromJson(R"({"f":"NaN"})", back));
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(back.f));
    // Integers are numbers too.
    ASSERT_TRUE(FromJson(R"({"f":7})", back));
    EXPECT_EQ(back.f, 7.0f);
}

// Bounded sweep over random bit patterns: every finite float and double comes back bit for bit,
// and a float is written as its own shortest text.
TEST(JsonText, RandomValuesRoundTrip) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // The cast keeps the low 32 of the 64 random bits. Drawing bit patterns rather than values
        // spreads the sweep over all exponents, including very small and very large numbers.
        const auto bits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Patterns with all exponent bits set are infinities or NaNs. The text "NaN" carries no
        // payload bits, so such a value could not come back bit for bit.
        if (!std::isfinite(f)) {
            continue;
        }
        FloatRecord r{f};
        const std::string text = ToJson(r);
        // Catches a float that is widened to double before formatting: 0.1f would then appear as
        // 0.10000000149011612 and still read back correctly, so the bit check alone would miss it.
        ASSERT_EQ(text, "{\"f\":" + JsonText::FormatFloat(f) + "}");
        FloatRecord back;
        ASSERT_TRUE(FromJson(text, back));
        ASSERT_TRUE(SameBits(back.f, f)) << text;
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) {
            continue;
        }
        DoubleRecord r{d};
        DoubleRecord back;
        ASSERT_TRUE(FromJson(ToJson(r), back));
        ASSERT_TRUE(SameBits(back.d, d)) << ToJson(r);
    }
}

TEST(JsonText, WritesCompactAndIndentedDocumentsInMemberOrder) {
    Document doc = Document::parse(R"({"z":1,"a":[1,{"b":null}],"e":{},"l":[],"s":"q\"\n\u00e9"})");
    EXPECT_EQ(JsonText::Write(doc),
              "{\"z\":1,\"a\":[1,{\"b\":null}],\"e\":{},\"l\":[],"
              "\"s\":\"q\\\"\\n\u00e9\"}");
    // Each level indents by two more spaces, while the empty object and the empty array stay on
    // one line.
    EXPECT_EQ(JsonText::Write(doc, 2),
              "{\n"
              "  \"z\": 1,\n"
              "  \"a\": [\n"
              "    1,\n"
              "    {\n"
              "      \"b\": null\n"
              "    }\n"
              "  ],\n"
              "  \"e\": {},\n"
              "  \"l\": [],\n"
              "  \"s\": \"q\\\"\\n\u00e9\"\n"
              "}");
    // Indentation is only layout, so text written with another width must parse to an equal
    // document.
    Document back;
    ASSERT_TRUE(JsonText::Parse(JsonText::Write(doc, 4), back));
    EXPECT_EQ(back, doc);
}

TEST(JsonText, InvalidUtf8InAStringIsReplacedWhenWriting) {
    Document doc = Document::object();
    // The literal is split because a hex escape takes every hex digit that follows: "\xffb" would
    // be read as one escape and swallow the b.
    doc["s"] = std::string(
        "a\xff"
        "b");
    // The byte 0xff can never occur in UTF-8. It becomes U+FFFD, whose encoding is ef bf bd, and
    // the characters around it survive.
    EXPECT_EQ(JsonText::Write(doc),
              "{\"s\":\"a\xef\xbf\xbd"
              "b\"}");
}

TEST(JsonText, ParseReportsWhereTheTextIsWrong) {
    // Starts as 5 so that the null check below proves Parse cleared the old content on failure.
    Document doc = 5;
    auto result = JsonText::Parse(R"({"a":1,})", doc);
    EXPECT_FALSE(result);
    EXPECT_TRUE(doc.is_null());
    // The column counts from 1 and points at the closing brace, the eighth character, which stands
    // where the comma promised another member.
    EXPECT_NE(result.error.find("invalid JSON: parse error at line 1, column 8"), std::string::npos)
        << result.error;
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(JsonText::Parse("[\"" + std::string(1000, '[') + "\"]", doc));
}

// depth times open, then inner, then depth times close.
std::string Nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inner = "") {
    // Nested(2, "[", "]") gives [[]]. Objects need a non-empty inner text, because {"a":} has no
    // value and would fail for a reason other than depth.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// Every document is at most kMaxDepth deep and kMaxBytes long, whatever the input.
TEST(JsonText, ParseBoundsTheDepthAndTheSize) {
    const int limit = JsonText::kMaxDepth;
    const std::string tooDeep = "nesting deeper than " + std::to_string(limit) + " levels";
    // Limits come from the JsonText constants, so the rows follow a change of either. The mixed
    // rows use limit / 2 pairs of two levels each, and the last "[]" adds one more, so they only
    // meet the limit exactly while kMaxDepth is even.
    const struct {
        const char* name;
        std::string text;
        std::string error;  // "" when it parses
    } cases[] = {
        {"arrays at the limit", Nested(limit, "[", "]"), ""},
        {"arrays one deeper", Nested(limit + 1, "[", "]"), tooDeep},
        {"objects at the limit", Nested(limit, "{\"a\":", "}", "1"), ""},
        {"objects one deeper", Nested(limit + 1, "{\"a\":", "}", "1"), tooDeep},
        {"200,000 arrays", Nested(200000, "[", "]"), tooDeep},
        {"200,000 arrays left open", std::string(200000, '['), tooDeep},
        // Each level pair is {"\"[":[ ... ]}: the bracket in the key is text, not nesting.
        {"objects and arrays at the limit", Nested(limit / 2, "{\"\\\"[\":[", "]}"), ""},
        {"objects and arrays one deeper", Nested(limit / 2, "{\"\\\"[\":[", "]}", "[]"), tooDeep},
        {"longer than the bound", std::string(JsonText::kMaxBytes + 1, ' '), "longer than the"},
    };
    // In the row with brackets left open, the depth error must be the one reported, although the
    // text is also incomplete.
    for (const auto& c : cases) {
        Document doc = 5;
        const auto result = JsonText::Parse(c.text, doc);
        if (c.error.empty()) {
            EXPECT_TRUE(result) << c.name << ": " << result.error;
        } else {
            EXPECT_FALSE(result) << c.name;
            EXPECT_TRUE(doc.is_null()) << c.name;
            // Matching the message matters: a text of nothing but spaces is no valid JSON at any
            // length, so failure alone would not show that the size bound acted.
            EXPECT_NE(result.error.find(c.error), std::string::npos)
                << c.name << ": " << result.error;
        }
    }
}

}  // namespace

TEST(JsonText, StringsAreEscapedAsTheJsonLibraryEscapesThem) {
    // Random strings over bytes that matter: controls, quote, backslash, DEL, ASCII, the lead
    // and continuation bytes of valid and of broken UTF-8.
    const unsigned char alphabet[] = {0x00, 0x01, 0x08, 0x09, 0x0a, 0x0c, 0x0d, 0x1f, '"',
                                      '\\', '/',  'a',  ' ',  0x7f, 0x80, 0xbf, 0xc0, 0xc2,
                                      0xdf, 0xe0, 0xe4, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff,
                                      0xa0, 0x9f, 0x8f, 0x90, 0xb8, 0xad};
    std::mt19937 random(99);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 11, so empty strings occur as well. The string carries its own
        // length, so zero bytes from the alphabet stay part of the content.
        std::string s(random() % 12, '\0');
        for (char& c : s) {
            c = static_cast<char>(alphabet[random() % sizeof alphabet]);
        }
        std::string ours;
        // Appends to an empty string, so the result, with its surrounding quotes, can be compared
        // with the whole dump.
        JsonText::AppendString(ours, s);
        // The arguments ask for compact output, no ASCII-only escaping, and replacement of bad
        // bytes. With the library's default handler, dump throws on invalid UTF-8. Equality also
        // requires the same number of replacement characters for each broken sequence.
        const std::string library =
            Document(s).dump(-1, ' ', false, Document::error_handler_t::replace);
        ASSERT_EQ(ours, library) << "round " << round;
    }
}
