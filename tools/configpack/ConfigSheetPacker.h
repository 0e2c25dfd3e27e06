// Turns the 36 sheets of a folder (<RowClass>.csv, header row = the table's fields in
// declared order) into the configuration file. Fields, kinds and parsers come from the rows'
// Reflect listings, the same the game reads with, so packer and reader cannot disagree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hx {

// Where each row of each sheet came from, for messages that name the row.
struct SheetIndex {
    struct Entry {
        int line = 0;
        std::string key;  // the key cell as the reader sees it ("ID/ProduceType" for crops)
        std::vector<std::string> cells;  // the key cells as the sheet writes them
    };
    std::map<std::string, std::filesystem::path> files;
    std::map<std::string, std::vector<Entry>> rows;

    // "<file>:<line>" of the first row of the table with that key, or the file alone.
    std::string Where(const std::string& table, const std::string& key) const;
};

class ConfigSheetPacker {
  public:
    // The whole file (length header and body). Throws ConfigError naming the file, row and
    // column of the first bad header or cell.
    static std::vector<uint8_t> PackDirectory(const std::filesystem::path& dir,
                                              SheetIndex* index = nullptr);
    // Field names of a table, in declared order.
    template <class Row>
    static std::vector<std::string> FieldNames();
};

namespace detail {
struct FieldNameCollector {
    std::vector<std::string> names;
    template <class T>
    void Field(std::string_view name, T&) {
        names.emplace_back(name);
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};
}  // namespace detail

template <class Row>
std::vector<std::string> ConfigSheetPacker::FieldNames() {
    Row row;
    detail::FieldNameCollector collector;
    row.Reflect(collector);
    return collector.names;
}

}  // namespace hx
