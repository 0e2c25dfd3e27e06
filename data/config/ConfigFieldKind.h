// The field kinds of the configuration file, selected by the C++ type of a row member. Each
// kind knows how the game reads it from a packet and how the packer turns a sheet cell into
// the same bytes, so a row's Reflect listing is the one definition both sides walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigError.h"
#include "data/config/DynamicPacket.h"
#include "data/config/DynamicPacketWriter.h"
#include "data/config/OrderedMap.h"
#include "data/config/SheetGenCommonFunc.h"

namespace hx {

// Separators of list and dictionary cells.
inline constexpr char kConfigListSeparator = ';';
// Dictionary cells use two levels: "1;10|2;20" holds the entries 1 to 10 and 2 to 20. The ';' that
// parts items in a list cell parts key from value here.
inline constexpr char kConfigEntrySeparator = '|';
inline constexpr char kConfigKeyValueSeparator = ';';

// Declared without a body, so using a row member of an unlisted type fails to compile instead of
// being read as something else. Each specialization offers Name, Read, FromCell and Pack; a new
// kind must supply them all, and its Pack must write exactly what its Read takes.
template <class T>
struct ConfigFieldKind;

namespace detail {

// A text cell is packed as it stands; it must be valid UTF-8 and must not begin or end with
// '"', which the reader strips.
inline void PackTextCell(std::string_view cell, DynamicPacketWriter& out) {
    // Both checks come before the write, so a refused cell adds nothing to the packet.
    if (!DynamicPacket::IsValidUtf8(cell)) {
        throw ConfigError("cell is not valid UTF-8");
    }
    // Quotes inside the text are accepted; only the two ends matter. The empty test must come
    // first, since front and back are undefined on an empty view.
    if (!cell.empty() && (cell.front() == '"' || cell.back() == '"')) {
        throw ConfigError("text begins or ends with '\"', which the reader strips");
    }
    out.WriteString(cell);
}

// A list or dictionary kind: a string in the file, parsed after reading.
template <class T, T (*Parse)(std::string_view)>
struct ParsedKind {
    // Read and FromCell go through the same Parse, so a packed value and its sheet cell cannot be
    // interpreted by different rules.
    static T Read(DynamicPacket& packet) { return Parse(packet.PackReadString()); }
    static T FromCell(std::string_view cell) { return Parse(cell); }
    static void Pack(std::string_view cell, DynamicPacketWriter& out) {
        (void)Parse(cell);  // refuse what the reader would refuse
        // The cell text is written, not the parsed value, so Read has to parse it again on
        // loading.
        PackTextCell(cell, out);
    }
};

// ParsedKind takes a function of one argument as its template parameter, so these wrappers fix the
// separators. Reader and packer both pass through them: after a separator changes, files packed
// with the old one must be packed again.
inline std::vector<int32_t> ParseIntList(std::string_view s) {
    return SheetGenCommonFunc::GetListInt(s, kConfigListSeparator);
}
inline std::vector<float> ParseFloatList(std::string_view s) {
    return SheetGenCommonFunc::GetListFloat(s, kConfigListSeparator);
}
inline std::vector<std::string> ParseStringList(std::string_view s) {
    return SheetGenCommonFunc::GetListString(s, kConfigListSeparator);
}
// The entry separator goes before the key-value separator. Both are plain chars, so swapping them
// would still compile.
inline OrderedMap<int32_t, int32_t> ParseDictIntInt(std::string_view s) {
    return SheetGenCommonFunc::GetDictIntInt(s, kConfigEntrySeparator, kConfigKeyValueSeparator);
}
inline OrderedMap<int32_t, float> ParseDictIntFloat(std::string_view s) {
    return SheetGenCommonFunc::GetDictIntFloat(s, kConfigEntrySeparator, kConfigKeyValueSeparator);
}
inline OrderedMap<int32_t, std::string> ParseDictIntString(std::string_view s) {
    return SheetGenCommonFunc::GetDictIntString(s, kConfigEntrySeparator, kConfigKeyValueSeparator);
}
inline OrderedMap<std::string, int32_t> ParseDictStringInt(std::string_view s) {
    return SheetGenCommonFunc::GetDictStringInt(s, kConfigEntrySeparator, kConfigKeyValueSeparator);
}
inline OrderedMap<std::string, float> ParseDictStringFloat(std::string_view s) {
    return SheetGenCommonFunc::GetDictStringFloat(s, kConfigEntrySeparator,
                                                  kConfigKeyValueSeparator);
}
inline OrderedMap<std::string, std::string> ParseDictStringString(std::string_view s) {
    return SheetGenCommonFunc::GetDictStringString(s, kConfigEntrySeparator,
                                                   kConfigKeyValueSeparator);
}

}  // namespace detail

// Unlike the parsed kinds, a number is converted while packing, so the file holds the int32 itself
// and Read does no text parsing.
template <>
struct ConfigFieldKind<int32_t> {
    static constexpr std::string_view Name = "int32";
    static int32_t Read(DynamicPacket& packet) { return packet.PackReadInt32(); }
    static int32_t FromCell(std::string_view cell) { return SheetGenCommonFunc::ParseInt(cell); }
    static void Pack(std::string_view cell, DynamicPacketWriter& out) {
        out.WriteInt32(FromCell(cell));
    }
};

template <>
struct ConfigFieldKind<float> {
    static constexpr std::string_view Name = "float32";
    static float Read(DynamicPacket& packet) { return packet.PackReadFloat(); }
    // Runs in the packer through Pack; the game's Read takes the finished float from the packet.
    static float FromCell(std::string_view cell) { return SheetGenCommonFunc::ParseFloat(cell); }
    static void Pack(std::string_view cell, DynamicPacketWriter& out) {
        out.WriteFloat(FromCell(cell));
    }
};

template <>
struct ConfigFieldKind<bool> {
    static constexpr std::string_view Name = "bool";
    static bool Read(DynamicPacket& packet) { return packet.PackReadBoolean(); }
    // Sheets write 0/1 or true/false.
    static bool FromCell(std::string_view cell) {
        // Only these exact spellings match. Other letter cases such as "tRUE" and cells with
        // spaces around the word reach the throw below.
        if (cell == "1" || cell == "true" || cell == "TRUE" || cell == "True") {
            return true;
        }
        if (cell == "0" || cell == "false" || cell == "FALSE" || cell == "False") {
            return false;
        }
        // An empty cell ends here too: it is refused, not taken as false.
        throw ConfigError("malformed bool '" + std::string(cell) + "' (use 0, 1, true or false)");
    }
    static void Pack(std::string_view cell, DynamicPacketWriter& out) {
        out.WriteBoolean(FromCell(cell));
    }
};

template <>
struct ConfigFieldKind<std::string> {
    static constexpr std::string_view Name = "string";
    static std::string Read(DynamicPacket& packet) { return packet.PackReadString(); }
    // Copies the cell, because a string_view does not own its characters. No check is made here;
    // bad text is refused only in Pack.
    static std::string FromCell(std::string_view cell) { return std::string(cell); }
    static void Pack(std::string_view cell, DynamicPacketWriter& out) {
        detail::PackTextCell(cell, out);
    }
};

// From here on a kind is only a type, its parser and a Name; the other members are inherited from
// ParsedKind. A parser that returns a different type does not fit the template parameter and fails
// to compile.
template <>
struct ConfigFieldKind<std::vector<int32_t>>
    : detail::ParsedKind<std::vector<int32_t>, &detail::ParseIntList> {
    static constexpr std::string_view Name = "int list";
};

template <>
struct ConfigFieldKind<std::vector<float>>
    : detail::ParsedKind<std::vector<float>, &detail::ParseFloatList> {
    static constexpr std::string_view Name = "float list";
};

// PackTextCell sees the whole cell, not the items, so a quote that opens the first item or closes
// the last one is refused as well.
template <>
struct ConfigFieldKind<std::vector<std::string>>
    : detail::ParsedKind<std::vector<std::string>, &detail::ParseStringList> {
    static constexpr std::string_view Name = "string list";
};

template <>
struct ConfigFieldKind<OrderedMap<int32_t, int32_t>>
    : detail::ParsedKind<OrderedMap<int32_t, int32_t>, &detail::ParseDictIntInt> {
    static constexpr std::string_view Name = "int-int map";
};

// Keys are whole numbers and only the values may have a fraction, as in "1;0.5|2;0.75".
template <>
struct ConfigFieldKind<OrderedMap<int32_t, float>>
    : detail::ParsedKind<OrderedMap<int32_t, float>, &detail::ParseDictIntFloat> {
    static constexpr std::string_view Name = "int-float map";
};

template <>
struct ConfigFieldKind<OrderedMap<int32_t, std::string>>
    : detail::ParsedKind<OrderedMap<int32_t, std::string>, &detail::ParseDictIntString> {
    static constexpr std::string_view Name = "int-string map";
};

template <>
struct ConfigFieldKind<OrderedMap<std::string, int32_t>>
    : detail::ParsedKind<OrderedMap<std::string, int32_t>, &detail::ParseDictStringInt> {
    static constexpr std::string_view Name = "string-int map";
};

template <>
struct ConfigFieldKind<OrderedMap<std::string, float>>
    : detail::ParsedKind<OrderedMap<std::string, float>, &detail::ParseDictStringFloat> {
    static constexpr std::string_view Name = "string-float map";
};

// Neither part is converted, so "1;2" stays two texts here, while the int-int map makes numbers of
// it. The declared type of the row member alone decides which happens.
template <>
struct ConfigFieldKind<OrderedMap<std::string, std::string>>
    : detail::ParsedKind<OrderedMap<std::string, std::string>, &detail::ParseDictStringString> {
    static constexpr std::string_view Name = "string-string map";
};

}  // namespace hx
