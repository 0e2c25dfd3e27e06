/*
 * Converts between Document values and JSON text, and between floats, doubles and their shortest
 * decimal text. Writing walks the document recursively through WriteValue and appends to one
 * string; strings and keys go through AppendQuoted, so both get the same escaping and UTF-8 check.
 * Parsing tests size and nesting on the raw text before the library parser sees it, and reports
 * bad JSON as a failed Result. The float conversions go through decimal text, so that a float
 * stored as a double keeps its short form and reads back to the same bits.
 */
#include "engine/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine::json {
namespace {

// Shortest round-trip text of a finite value (std::to_chars picks fixed or exponent form,
// whichever is shorter), with ".0" added when it would otherwise read as an integer.
template <class F>
std::string ShortestText(F value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    // An exponent already marks the number as floating: 100000.0 becomes "1e+05" and stays so,
    // while 3.0 becomes "3" and then "3.0". The value must be finite, as "inf" would pass this
    // test and gain ".0".
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// Keeps the argument's own type down to std::to_chars: 0.1f gives "0.1", where widening it to
// double first would give "0.10000000149011612".
template <class F>
std::string FormatFloating(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return ShortestText(value);
}

// Unlike ==, this tells -0.0 from 0.0.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsWellFormedUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            // The narrowed second byte does the work of decoding: E0 80 80 would be an overlong
            // zero, and ED A0 80 would be the surrogate U+D800. The F0 and F4 limits below
            // likewise keep four-byte forms within U+10000 to U+10FFFF.
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length test must come first, since it guards the reads of p[1] and beyond. A text
        // ending in E2 82 has two bytes left where extra is 2, so it is rejected as cut short.
        if (end - p <= extra || p[1] < lo || p[1] > hi) {
            return false;
        }
        for (int i = 2; i <= extra; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF) {
                return false;
            }
        }
        p += extra + 1;
    }
    return true;
}

// Appends the text with its surrounding quotes. Valid text is escaped here and its non-ASCII bytes
// are copied unchanged; other text is handed to the library's dump, which supplies the quotes
// itself.
void AppendQuoted(std::string& out, std::string_view text) {
    if (!IsWellFormedUtf8(text)) {
        // Invalid UTF-8 in a string is written as U+FFFD rather than failing the whole write.
        out += Document(std::string(text)).dump(-1, ' ', false, Document::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // start of the characters copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        // Flushes the plain characters before the one to escape, then restarts the run after it.
        // For a, newline, b: "a" is copied at i = 1, run becomes 2, and the append after the loop
        // copies "b".
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
                break;
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void AppendEscaped(std::string& out, const Document& stringValue) {
    AppendQuoted(out, stringValue.get_ref<const std::string&>());
}

// A negative indent means compact output with no line breaks; zero still breaks lines but adds no
// spaces. Indent 2 at level 3 gives six spaces.
void AppendNewline(std::string& out, int indent, int level) {
    if (indent >= 0) {
        out += '\n';
        out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
    }
}

template <class I>
void AppendInteger(std::string& out, I value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc{} ? end : buffer);
}

// Here level is the depth of the value itself, so members are indented at level + 1 and the
// closing bracket at level. The caller places the value's first character; nothing is written
// before it.
void WriteValue(std::string& out, const Document& value, int indent, int level) {
    switch (value.type()) {
        case Document::value_t::null:
        case Document::value_t::discarded:
            out += "null";
            break;
        case Document::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Document::value_t::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            break;
        // Kept apart from the signed case because values above the int64 maximum would otherwise
        // come out negative.
        case Document::value_t::number_unsigned:
            AppendInteger(out, value.get<std::uint64_t>());
            break;
        case Document::value_t::number_float: {
            const double d = value.get<double>();
            // JSON has no literal for non-finite numbers; records store those as strings.
            out += std::isfinite(d) ? ShortestText(d) : "null";
            break;
        }
        case Document::value_t::string:
            AppendEscaped(out, value);
            break;
        // Bytes are written as a plain array of numbers, such as [1,255], on one line whatever the
        // indent. Parsing that text gives an array, not a binary value.
        case Document::value_t::binary: {
            out += '[';
            bool first = true;
            for (std::uint8_t byte : value.get_binary()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendInteger(out, static_cast<unsigned>(byte));
            }
            out += ']';
            break;
        }
        case Document::value_t::array: {
            // Without this case, indented output would put a line break between the two brackets.
            if (value.empty()) {
                out += "[]";
                break;
            }
            out += '[';
            bool first = true;
            for (const Document& element : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendNewline(out, indent, level + 1);
                WriteValue(out, element, indent, level + 1);
            }
            AppendNewline(out, indent, level);
            out += ']';
            break;
        }
        case Document::value_t::object: {
            if (value.empty()) {
                out += "{}";
                break;
            }
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendNewline(out, indent, level + 1);
                AppendQuoted(out, key);
                out += indent >= 0 ? ": " : ":";
                WriteValue(out, member, indent, level + 1);
            }
            AppendNewline(out, indent, level);
            out += '}';
            break;
        }
    }
}

// The parser itself does not recurse, but everything that walks a document does; bad input
// must not be able to nest without bound.
Result CheckDepth(std::string_view text) {
    // Counts brackets outside strings and leaves syntax to the parser. An unmatched closer can
    // take the count below zero, but the parser stops with an error at that closer.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly kMaxDepth levels are accepted; the next opening bracket fails, with its
            // position counted from one.
            if (++depth > JsonText::kMaxDepth) {
                return Result::Failure("invalid JSON: nesting deeper than " +
                                       std::to_string(JsonText::kMaxDepth) + " levels at byte " +
                                       std::to_string(i + 1));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return Result::Success();
}

}  // namespace

std::string JsonText::Write(const Document& doc, int indent) {
    std::string out;
    WriteValue(out, doc, indent, 0);
    return out;
}

// Always compact, and keeps what out already holds.
void JsonText::Append(std::string& out, const Document& value) {
    WriteValue(out, value, -1, 0);
}

void JsonText::AppendString(std::string& out, std::string_view text) {
    AppendQuoted(out, text);
}

void JsonText::AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Marks where the new digits begin, so that a '.' or 'e' earlier in out is not taken for this
    // number's. With out holding "1.5," and value 2, only "2" is searched and ".0" is added.
    const std::size_t start = out.size();
    out.append(buffer, ec == std::errc{} ? end : buffer);
    if (std::string_view(out).substr(start).find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

// The qualified name reaches the template above; a bare AppendInteger would find this member and
// call itself.
void JsonText::AppendInteger(std::string& out, std::int64_t value) {
    ::engine::json::AppendInteger(out, value);
}

// Qualified for the same reason: the bare name would pick the signed member, and the largest
// uint64 would be written as -1.
void JsonText::AppendUnsigned(std::string& out, std::uint64_t value) {
    ::engine::json::AppendInteger(out, value);
}

// On every returned failure out is null, never the caller's earlier value. Because out is cleared
// first, text must not view a string held inside it.
Result JsonText::Parse(std::string_view text, Document& out) {
    out = nullptr;
    if (text.size() > kMaxBytes) {
        return Result::Failure("invalid JSON: " + std::to_string(text.size()) +
                               " bytes, longer than the " + std::to_string(kMaxBytes) +
                               " bytes a document may have");
    }
    if (Result depth = CheckDepth(text); !depth) {
        return depth;
    }
    try {
        out = Document::parse(text.begin(), text.end());
    } catch (const Document::exception& e) {
        out = nullptr;
        // The tag is cut only when the message starts with it, so a "] " elsewhere in an untagged
        // message removes nothing.
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto close = message.find("] ");
            message.starts_with("[json.") && close != message.npos) {
            message.erase(0, close + 2);
        }
        return Result::Failure("invalid JSON: " + message);
    }
    return Result::Success();
}

// Non-finite values come back as the words NaN, Infinity and -Infinity, whereas AppendDouble
// writes null for them.
std::string JsonText::FormatDouble(double value) {
    return FormatFloating(value);
}

std::string JsonText::FormatFloat(float value) {
    return FormatFloating(value);
}

// Gives the double nearest to the float's shortest text: 0.1f becomes 0.1, not
// 0.10000000149011612. The result is used only if DoubleToFloat turns it back into the same bits,
// so the two functions must change together.
double JsonText::FloatToDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    if (ec == std::errc{} && std::from_chars(buffer, end, shortest).ec == std::errc{}) {
        float back = 0.0f;
        if (DoubleToFloat(shortest, back) && SameBits(back, value)) {
            return shortest;
        }
    }
    // The exact value always reads back; it is only longer to write.
    return static_cast<double>(value);
}

// Returns false, leaving out untouched, only for a finite value too large for a float, such as
// 1e50. The largest float widens to 3.4028235e38, slightly above the true maximum, yet its text
// still parses to that float, so parsing has to come before the range test.
bool JsonText::DoubleToFloat(double value, float& out) {
    if (!std::isfinite(value)) {
        out = static_cast<float>(value);
        return true;
    }
    // Read the double's own shortest text as a float: rounding the decimal value once, as a
    // float parser would, rather than rounding the already rounded double a second time.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc{}) {
        float parsed = 0.0f;
        auto result = std::from_chars(buffer, end, parsed);
        if (result.ec == std::errc{}) {
            out = parsed;
            return true;
        }
    }
    // std::from_chars reports one error for both too large and too small, so the magnitude tells
    // them apart: 1e-50 is accepted and becomes zero.
    if (std::fabs(value) < 1.0) {
        out = static_cast<float>(value);  // underflow to a subnormal or zero
        return true;
    }
    if (std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())) {
        out = static_cast<float>(value);
        return true;
    }
    return false;
}

}  // namespace engine::json
