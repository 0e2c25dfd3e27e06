// Prints the loaded tables: as text (one line per row, lists and dictionaries in cell
// syntax) or as JSON lines, one object per table: {"table":"...","rows":[{...}]} with the
// fields in declared order, lists as arrays, dictionaries as objects and floats as the
// shortest number that reads back to the same float.
#pragma once

#include <ostream>

namespace hx {

class ConfigDumper {
  public:
    static void DumpText(std::ostream& out);
    static void DumpJson(std::ostream& out);
};

}  // namespace hx
