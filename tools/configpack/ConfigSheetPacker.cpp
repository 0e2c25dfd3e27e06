/*
 * Packs a folder of CSV sheets into one binary image, taking the tables in the order
 * ForEachConfigTable supplies them. For each table the header is compared with the declared field
 * names, then the rows are driven through the row type's own Reflect listing with a CellPacker as
 * visitor. One DynamicPacketWriter is shared by the tables, so the order of tables, rows and
 * fields is the layout of the file. On the way an optional SheetIndex gathers lines and keys,
 * which Where later turns into a place to print.
 */
#include "tools/configpack/ConfigSheetPacker.h"

#include <algorithm>
#include <limits>

#include "data/config/ConfigError.h"
#include "data/config/ConfigFieldKind.h"
#include "data/config/ConfigTables.h"
#include "data/config/DynamicPacketWriter.h"
#include "tools/configpack/CsvReader.h"

namespace hx {

namespace {

// Field is instantiated for each field type of a row, so this must compile even for types that do
// not serve as keys; those give an empty text.
template <class T>
std::string KeyText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return std::to_string(value);
    } else {
        return {};
    }
}

// Writes one sheet row in the table's field order, checking every cell the way the reader
// will read it.
class CellPacker {
  public:
    CellPacker(const CsvRow& row, const std::string& file, DynamicPacketWriter& out,
               std::string_view keyField)
        : row_(row), file_(file), out_(out), keyField_(keyField) {}

    // Reflect calls this once per declared field, and column_ pairs the call with the cell at the
    // same position. PackTable has already compared the cell count with the field count, which
    // keeps the index in range.
    template <class T>
    void Field(std::string_view name, T&) {
        const std::string& cell = row_.cells[column_];
        try {
            // The reader would keep such bytes in the text; no sheet means them.
            if (cell.find('\0') != std::string::npos) {
                throw ConfigError("the cell holds a NUL byte");
            }
            if (cell.find_first_of("\r\n") != std::string::npos) {
                throw ConfigError("the cell holds a line break (a cell is one line)");
            }
            ConfigFieldKind<T>::Pack(cell, out_);
            if (name == keyField_ ||
                (keyField_ == "ID/ProduceType" && (name == "ID" || name == "ProduceType"))) {
                std::string text = KeyText(ConfigFieldKind<T>::FromCell(cell));
                // The composite key grows as its two fields arrive: a row whose ID is 12 and whose
                // ProduceType, declared after it, is 3 ends with "12/3".
                key_ = key_.empty() ? text : key_ + "/" + text;
                keyCells_.push_back(cell);
            }
        } catch (const ConfigError& e) {
            // Columns are printed counting from 1. The bytes already written for this row stay in
            // out_, but the exception leaves PackDirectory before it returns them.
            throw ConfigError(file_ + ":" + std::to_string(row_.line) + ": column " +
                              std::to_string(column_ + 1) + " (" + std::string(name) + ", " +
                              std::string(ConfigFieldKind<T>::Name) + "): " + e.what());
        }
        ++column_;
    }
    // Properties have no sheet column, so nothing is written and column_ stays where it is.
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}

    const std::string& Key() const { return key_; }
    const std::vector<std::string>& KeyCells() const { return keyCells_; }

  private:
    // The row, the file name and the writer are borrowed and must outlive the packer. A packer
    // serves one row, because column_ and key_ are not reset.
    const CsvRow& row_;
    const std::string& file_;
    DynamicPacketWriter& out_;
    std::string_view keyField_;
    std::size_t column_ = 0;
    std::string key_;
    std::vector<std::string> keyCells_;
};

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) {
            out += ',';
        }
        out += n;
    }
    return out;
}

template <class Mgr>
void PackTable(const std::filesystem::path& dir, DynamicPacketWriter& out, SheetIndex* index) {
    using Row = typename Mgr::RowType;
    const std::string table(Mgr::TableName);
    const std::filesystem::path path = dir / (table + ".csv");
    const std::string file = path.string();
    const std::vector<std::string> fields = ConfigSheetPacker::FieldNames<Row>();
    std::vector<CsvRow> rows = CsvReader::ReadFile(path);
    if (rows.empty()) {
        throw ConfigError(file + ":1: the header row is missing; expected " + JoinNames(fields));
    }
    const CsvRow& header = rows.front();
    // Running to the longer of the two lists catches missing and surplus columns alike: with 3
    // fields and 4 header cells, step i = 3 compares "(nothing)" with the fourth cell.
    for (std::size_t i = 0; i < std::max(fields.size(), header.cells.size()); ++i) {
        const std::string expected = i < fields.size() ? fields[i] : "(nothing)";
        const std::string found = i < header.cells.size() ? header.cells[i] : "(nothing)";
        if (expected != found) {
            throw ConfigError(file + ":" + std::to_string(header.line) + ": column " +
                              std::to_string(i + 1) + " of the header is '" + found +
                              "', the table's field is '" + expected + "'; the header must be " +
                              JoinNames(fields));
        }
    }
    const std::size_t count = rows.size() - 1;
    if (count > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw ConfigError(file + ": too many rows");
    }
    // The row count stands in front of the rows, without the header row. The bound above keeps the
    // cast from overflowing.
    out.WriteInt32(static_cast<int32_t>(count));
    std::string_view keyField = Mgr::KeyField;
    if constexpr (requires { Mgr::Instance().List(); }) {
        keyField = "ID/ProduceType";
    }
    if (index) {
        index->files[table] = path;
        index->rows[table];  // listed even when the sheet has no rows
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (row.cells.size() != fields.size()) {
            throw ConfigError(file + ":" + std::to_string(row.line) + ": row has " +
                              std::to_string(row.cells.size()) + " cells, the table has " +
                              std::to_string(fields.size()) + " fields");
        }
        // The scratch row is there for its Reflect listing and field types; its values are not
        // read.
        Row scratch;
        CellPacker packer(row, file, out, keyField);
        scratch.Reflect(packer);
        if (index) {
            index->rows[table].push_back({row.line, packer.Key(), packer.KeyCells()});
        }
    }
}

}  // namespace

std::string SheetIndex::Where(const std::string& table, const std::string& key) const {
    auto file = files.find(table);
    const std::string name = file == files.end() ? table : file->second.filename().string();
    auto table_rows = rows.find(table);
    if (table_rows != rows.end()) {
        // A linear search, so with duplicate keys the earliest line in the sheet is reported.
        for (const Entry& e : table_rows->second) {
            if (e.key == key) {
                return name + ":" + std::to_string(e.line);
            }
        }
    }
    return name;
}

std::vector<uint8_t> ConfigSheetPacker::PackDirectory(const std::filesystem::path& dir,
                                                      SheetIndex* index) {
    DynamicPacketWriter out;
    // The index is filled sheet by sheet, so after a throw it may hold just the tables reached so
    // far.
    ForEachConfigTable([&]<class Mgr>() { PackTable<Mgr>(dir, out, index); });
    return out.FileBytes();
}

}  // namespace hx
