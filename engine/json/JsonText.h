// JSON text in and out of the document model. Writing is compact (no spaces) or indented;
// floating-point numbers are written in the shortest form that reads back to the same value,
// always with a digit after the point or an exponent ("1.0", "0.1", "1e-07").
#pragma once

#include "engine/json/Document.h"
#include "engine/json/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

class JsonText {
  public:
    // Every JSON text the engine and the game read (assets, templates, records, replies) goes
    // through Parse, so these two bounds hold for every document: deeper nesting and longer
    // texts are refused (they would only come from bad input, and everything that walks or
    // copies a document recurses once per level).
    static constexpr int kMaxDepth = 512;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // indent < 0: compact; otherwise that many spaces per level, one member per line.
    static std::string Write(const Document& doc, int indent = -1);

    // Pieces of compact Write for writers that stream a value without building a document;
    // each appends exactly what Write gives for the same value.
    static void Append(std::string& out, const Document& value);
    // A string, quoted and escaped ('"', '\\' and control characters; other characters as
    // they are, invalid UTF-8 as U+FFFD).
    static void AppendString(std::string& out, std::string_view text);
    // A finite number in its shortest round-trip form with ".0" on integral values ("null"
    // for a non-finite one, as JSON has no literal for it).
    static void AppendDouble(std::string& out, double value);
    static void AppendInteger(std::string& out, std::int64_t value);
    static void AppendUnsigned(std::string& out, std::uint64_t value);
    // A list of the items, each written by appendItem(out, item), with commas between them.
    template <class Items, class AppendItem>
    static void AppendArray(std::string& out, const Items& items, AppendItem appendItem) {
        out.push_back('[');
        bool first = true;
        for (const auto& item : items) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            appendItem(out, item);
        }
        out.push_back(']');
    }

    // Parses text into out. Invalid JSON, invalid UTF-8, too deep nesting or too long a text
    // fail with a message naming the position; out is then left null.
    static Result Parse(std::string_view text, Document& out);

    // Shortest text that reads back to the same double / float, with ".0" added to integral
    // values. Non-finite values give "NaN", "Infinity" and "-Infinity".
    static std::string FormatDouble(double value);
    static std::string FormatFloat(float value);

    // The double that a float is stored as in a document: the value of the float's own shortest
    // text, so the document writes "0.1" for 0.1f rather than the float's exact binary value.
    // DoubleToFloat is the inverse and is exact for every value FloatToDouble produces.
    static double FloatToDouble(float value);
    // False when the value is outside the float range.
    static bool DoubleToFloat(double value, float& out);
};

}  // namespace engine::json
