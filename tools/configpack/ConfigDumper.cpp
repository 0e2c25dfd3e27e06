/*
 * Writes the loaded config tables to a stream, either as readable text or as one JSON object per
 * line. Both dumps walk the tables, then each table's rows, and pass a small visitor to the row's
 * Reflect, which hands it named fields. The visitor turns each value into output through the
 * ToText or ToJson overloads, which call themselves for list items and map values.
 */
#include "tools/configpack/ConfigDumper.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/config/ConfigTables.h"

namespace hx {

namespace {

using Json = nlohmann::ordered_json;

std::string FloatText(float value) {
    char buffer[64];
    // to_chars without a precision gives the shortest text that reads back as the same float, and
    // it adds no terminator, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Json ToJson(int32_t v) {
    return v;
}
Json ToJson(bool v) {
    return v;
}
Json ToJson(const std::string& v) {
    return v;
}
// The shortest decimal form of the float, held as the double it denotes, so the JSON text
// is short and parses back to the same float.
Json ToJson(float v) {
    // Widening 0.1f directly would print as 0.10000000149011612; going through the text "0.1"
    // prints 0.1. A NaN ends up as null in the dump.
    return std::strtod(FloatText(v).c_str(), nullptr);
}

template <class T>
Json ToJson(const std::vector<T>& list) {
    Json array = Json::array();
    for (const T& item : list) {
        array.push_back(ToJson(item));
    }
    return array;
}

template <class K, class V>
Json ToJson(const OrderedMap<K, V>& dict) {
    Json object = Json::object();
    for (const auto& [key, value] : dict) {
        // JSON object keys must be strings, so other key types go through to_string: key 7 becomes
        // "7".
        if constexpr (std::is_same_v<K, std::string>) {
            object[key] = ToJson(value);
        } else {
            object[std::to_string(key)] = ToJson(value);
        }
    }
    return object;
}

std::string ToText(int32_t v) {
    return std::to_string(v);
}
// Without this overload a bool would promote to int32_t and print as 1 or 0.
std::string ToText(bool v) {
    return v ? "true" : "false";
}
std::string ToText(const std::string& v) {
    return v;
}
std::string ToText(float v) {
    return FloatText(v);
}
template <class T>
std::string ToText(const std::vector<T>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) {
            out += ';';
        }
        out += ToText(list[i]);
    }
    return out;
}
template <class K, class V>
std::string ToText(const OrderedMap<K, V>& dict) {
    std::string out;
    for (const auto& [key, value] : dict) {
        // Testing out is enough to spot the first entry, since each entry adds at least a ';'.
        // Keys 1 and 2 with values 5 and 7 give "1;5|2;7".
        if (!out.empty()) {
            out += '|';
        }
        out += ToText(key);
        out += ';';
        out += ToText(value);
    }
    return out;
}

struct JsonRow {
    Json object = Json::object();
    template <class T>
    void Field(std::string_view name, T& value) {
        object[std::string(name)] = ToJson(value);
    }
    // Properties are accepted so Reflect compiles, but left out of the dump.
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

struct TextRow {
    std::string line;
    template <class T>
    void Field(std::string_view name, T& value) {
        if (!line.empty()) {
            line += " | ";
        }
        line += name;
        line += '=';
        line += ToText(value);
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

}  // namespace

void ConfigDumper::DumpText(std::ostream& out) {
    ForEachConfigTable([&]<class Mgr>() {
        // Lines are collected first because the header above them states their count.
        std::vector<std::string> lines;
        ForEachConfigRow<Mgr>([&](auto& row) {
            TextRow text;
            row.Reflect(text);
            lines.push_back(std::move(text.line));
        });
        out << Mgr::TableName << " (" << lines.size() << " rows)\n";
        for (const auto& line : lines) {
            out << "  " << line << "\n";
        }
    });
}

void ConfigDumper::DumpJson(std::ostream& out) {
    ForEachConfigTable([&]<class Mgr>() {
        Json table = Json::object();
        table["table"] = std::string(Mgr::TableName);
        table["rows"] = Json::array();
        ForEachConfigRow<Mgr>([&](auto& row) {
            JsonRow json;
            row.Reflect(json);
            table["rows"].push_back(std::move(json.object));
        });
        // dump() without an indent stays on one line, escaping newlines inside strings, so a
        // reader can parse line by line. It throws on text that is not valid UTF-8.
        out << table.dump() << "\n";
    });
}

}  // namespace hx
