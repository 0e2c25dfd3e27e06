/*
 * Turns cell text into numbers, lists and insertion-ordered dictionaries. The public list and
 * dictionary functions cut the text with Split and pass number pieces to ParseInt or ParseFloat,
 * which trim white space and demand that the whole remainder is a number. The dictionary variants
 * share one template, with key and value handling chosen by specialization. Nothing is kept
 * between calls, and bad input leaves through ConfigError.
 */
#include "data/config/SheetGenCommonFunc.h"

#include <charconv>

#include "data/config/ConfigError.h"

namespace hx {

namespace {

// Returns a view into the same text, empty when there is nothing but white space.
std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kSpace);
    // last is inclusive, hence the + 1: " 12 " has first 1 and last 2, giving length 2.
    return text.substr(first, last - first + 1);
}

// Keeps empty pieces, so "a,,b" gives three and an empty text gives one empty piece. The result
// therefore has at least one element, which GetDict needs for parts[0]. The pieces are views and
// must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

template <class K>
K ParseKey(std::string_view part);

// An empty key reads as 0, while a key of white space alone reaches ParseInt and throws.
template <>
int32_t ParseKey<int32_t>(std::string_view part) {
    return part.empty() ? 0 : SheetGenCommonFunc::ParseInt(part);
}

template <>
std::string ParseKey<std::string>(std::string_view part) {
    return std::string(part);
}

template <class V>
V ParseValue(std::string_view part);

// Has no shortcut for empty text, unlike the integer key: a separator with nothing after it
// throws.
template <>
int32_t ParseValue<int32_t>(std::string_view part) {
    return SheetGenCommonFunc::ParseInt(part);
}

template <>
float ParseValue<float>(std::string_view part) {
    return SheetGenCommonFunc::ParseFloat(part);
}

template <>
std::string ParseValue<std::string>(std::string_view part) {
    return std::string(part);
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return Quote(key);
    } else {
        return std::to_string(key);
    }
}

// With ';' and ':' the cell "1:10;2" becomes 1 -> 10 and 2 -> 0, because an entry without a value
// keeps V's default. Parts after the second are ignored. An empty cell still yields one entry,
// with key 0 or the empty string.
template <class K, class V>
OrderedMap<K, V> GetDict(std::string_view str, char split1, char split2) {
    OrderedMap<K, V> dict;
    for (std::string_view entry : Split(str, split1)) {
        const std::vector<std::string_view> parts = Split(entry, split2);
        K key = ParseKey<K>(parts[0]);
        V value{};
        if (parts.size() > 1) {
            value = ParseValue<V>(parts[1]);
        }
        // Insert refuses an existing key, which lets repeats be reported. Integer keys are
        // compared after parsing, so "1" and " 1" collide.
        if (!dict.Insert(key, std::move(value))) {
            throw ConfigError("duplicate key " + KeyText(key) + " in dictionary cell " +
                              Quote(str));
        }
    }
    return dict;
}

}  // namespace

int32_t SheetGenCommonFunc::ParseInt(std::string_view text) {
    std::string_view t = TrimSpace(text);
    // std::from_chars does not accept a leading plus, so it is removed first.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') {
            t = {};  // "+-5" is not a number
        }
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Checking end rejects trailing text such as "12abc"; ec covers text without a number and
    // values outside int32.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        throw ConfigError("malformed integer " + Quote(text));
    }
    return value;
}

float SheetGenCommonFunc::ParseFloat(std::string_view text) {
    std::string_view t = TrimSpace(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') {
            t = {};
        }
    }
    // Screens the characters first, since from_chars would accept "inf" and "nan"; it also
    // requires a digit, so "." fails.
    bool digit = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
            digit = false;  // no "inf", "nan" or hexadecimal forms
            break;
        }
    }
    float value = 0;
    const auto [end, ec] =
        std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (!digit || ec != std::errc() || end != t.data() + t.size()) {
        throw ConfigError("malformed float " + Quote(text));
    }
    return value;
}

// "NULL" gives an empty list, but an empty cell throws. Empty pieces are skipped: "1,,2" gives 1
// and 2.
std::vector<int32_t> SheetGenCommonFunc::GetListInt(std::string_view str, char split) {
    std::vector<int32_t> list;
    if (str == "NULL") {
        return list;
    }
    if (str.find(split) == std::string_view::npos) {
        list.push_back(ParseInt(str));
        return list;
    }
    for (std::string_view piece : Split(str, split)) {
        if (!piece.empty()) {
            list.push_back(ParseInt(piece));
        }
    }
    return list;
}

// Does not skip empty pieces and has no "NULL" case, so "1,,2" throws here.
std::vector<float> SheetGenCommonFunc::GetListFloat(std::string_view str, char split) {
    std::vector<float> list;
    for (std::string_view piece : Split(str, split)) {
        list.push_back(ParseFloat(piece));
    }
    return list;
}

// Pieces are copied untrimmed, and an empty cell gives a list holding one empty string.
std::vector<std::string> SheetGenCommonFunc::GetListString(std::string_view str, char split) {
    std::vector<std::string> list;
    for (std::string_view piece : Split(str, split)) {
        list.emplace_back(piece);
    }
    return list;
}

OrderedMap<int32_t, int32_t> SheetGenCommonFunc::GetDictIntInt(std::string_view str, char split1,
                                                               char split2) {
    return GetDict<int32_t, int32_t>(str, split1, split2);
}

OrderedMap<int32_t, float> SheetGenCommonFunc::GetDictIntFloat(std::string_view str, char split1,
                                                               char split2) {
    return GetDict<int32_t, float>(str, split1, split2);
}

OrderedMap<int32_t, std::string> SheetGenCommonFunc::GetDictIntString(std::string_view str,
                                                                      char split1, char split2) {
    return GetDict<int32_t, std::string>(str, split1, split2);
}

OrderedMap<std::string, int32_t> SheetGenCommonFunc::GetDictStringInt(std::string_view str,
                                                                      char split1, char split2) {
    return GetDict<std::string, int32_t>(str, split1, split2);
}

OrderedMap<std::string, float> SheetGenCommonFunc::GetDictStringFloat(std::string_view str,
                                                                      char split1, char split2) {
    return GetDict<std::string, float>(str, split1, split2);
}

OrderedMap<std::string, std::string> SheetGenCommonFunc::GetDictStringString(std::string_view str,
                                                                             char split1,
                                                                             char split2) {
    return GetDict<std::string, std::string>(str, split1, split2);
}

}  // namespace hx
