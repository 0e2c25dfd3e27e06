/*
 * Loads a sheet from disk within a size bound and splits it into rows of cells. ReadFile checks
 * the file's kind and size, reads the bytes and hands them to Parse, which walks them once with
 * two flags for the quoting state. Failures leave as ConfigError with the file or line in front.
 */
#include "tools/configpack/CsvReader.h"

#include <fstream>
#include <system_error>

#include "data/config/ConfigError.h"

namespace hx {

std::vector<CsvRow> CsvReader::Parse(std::string_view text, const std::string& name) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string cell;
    int line = 1;
    row.line = 1;
    bool quoted = false;     // inside a quoted cell
    bool wasQuoted = false;  // the current cell was quoted (text after the closing quote is bad)
    auto fail = [&](const std::string& what) {
        throw ConfigError(name + ":" + std::to_string(line) + ": " + what);
    };
    auto endRow = [&](int nextLine) {
        row.cells.push_back(std::move(cell));
        cell.clear();
        wasQuoted = false;
        const bool blank = row.cells.size() == 1 && row.cells[0].empty();
        if (!blank) {
            rows.push_back(std::move(row));
        }
        row = CsvRow{};
        row.line = nextLine;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (cell.size() >= kMaxCellBytes) {
            fail("cell longer than " + std::to_string(kMaxCellBytes) + " bytes");
        }
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one quote character and the cell goes on; the extra
                // ++i steps over its second half.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == '\n') {
                    ++line;
                }
                cell += c;
            }
            continue;
        }
        if (c == ',') {
            row.cells.push_back(std::move(cell));
            cell.clear();
            wasQuoted = false;
        } else if (c == '\n' || c == '\r') {
            // CRLF is taken as one line end, so the line count rises by one and no blank row
            // appears between the two characters.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            ++line;
            endRow(line);
        } else if (c == '"') {
            if (!cell.empty() || wasQuoted) {
                fail("stray '\"' in an unquoted cell (quote the whole cell and double the quote)");
            }
            quoted = true;
        } else {
            if (wasQuoted) {
                fail("text after the closing quote of a cell");
            }
            cell += c;
        }
    }
    if (quoted) {
        fail("quoted cell is not closed");
    }
    // Ends a last row that has no line break after it. After a final line break nothing is
    // pending, so no extra row is made.
    if (!cell.empty() || !row.cells.empty() || wasQuoted) {
        endRow(line);
    }
    return rows;
}

std::vector<CsvRow> CsvReader::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        throw ConfigError(path.string() + ": cannot open");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw ConfigError(path.string() + ": not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ConfigError(path.string() + ": cannot open");
    }
    const auto tooLarge = [&] {
        return ConfigError(path.string() + ": larger than " + std::to_string(kMaxSheetBytes) +
                           " bytes, too large for a sheet");
    };
    // When the size query fails, file_size returns the largest value; the !ec test keeps that from
    // being reported as an oversized file, and the loop below still holds the bound.
    if (std::filesystem::file_size(path, ec) > kMaxSheetBytes && !ec) {
        throw tooLarge();
    }
    // Read in chunks up to one byte past the bound, so a file that grows meanwhile is refused
    // as well.
    std::string text;
    char chunk[64 * 1024];
    while (in && text.size() <= kMaxSheetBytes) {
        in.read(chunk, sizeof chunk);
        // The last read usually comes up short and sets the fail state, yet gcount still tells how
        // many bytes arrived, so the tail is kept.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw ConfigError(path.string() + ": cannot read");
    }
    if (text.size() > kMaxSheetBytes) {
        throw tooLarge();
    }
    return Parse(text, path.string());
}

}  // namespace hx
