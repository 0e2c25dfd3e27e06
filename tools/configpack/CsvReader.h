// Reads a configuration sheet: RFC 4180 CSV in UTF-8 (commas between cells, quoted cells
// may hold commas, doubled quotes and line breaks; LF or CRLF line ends; a leading BOM is
// skipped). Blank lines are dropped. Each row keeps the line number it starts on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

class CsvReader {
  public:
    // Bounds far above any real sheet: a sheet is at most 16 MiB and a cell at most 64 KiB.
    static constexpr std::size_t kMaxSheetBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxCellBytes = std::size_t{64} << 10;

    // Throws ConfigError ("<name>:<line>: ...") on an unterminated quoted cell, a stray quote
    // inside an unquoted cell or a cell longer than kMaxCellBytes.
    static std::vector<CsvRow> Parse(std::string_view text, const std::string& name);
    // The same for a file, which must be a regular file of at most kMaxSheetBytes (a device
    // or a pipe is refused before it is read).
    static std::vector<CsvRow> ReadFile(const std::filesystem::path& path);
};

}  // namespace hx
