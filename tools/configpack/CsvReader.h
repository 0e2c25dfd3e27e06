// Reads a configuration sheet: RFC 4180 CSV in UTF-8 (commas between cells, quoted cells
// may hold commas, doubled quotes and line breaks; LF or CRLF line ends; a leading BOM is
// skipped). Blank lines are dropped. Each row keeps the line number it starts on.
#pragma once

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
    // Throws ConfigError ("<name>:<line>: ...") on an unterminated quoted cell or a stray
    // quote inside an unquoted cell.
    static std::vector<CsvRow> Parse(std::string_view text, const std::string& name);
    static std::vector<CsvRow> ReadFile(const std::filesystem::path& path);
};

}  // namespace hx
