// Prints a document's root object as JSON: a class as an object whose first member is "$class"
// followed by its members in order; every array as a JSON array (rank 2 and more as nested
// arrays); strings as strings (also when reached by reference); primitives as numbers or
// booleans (64-bit integers exactly, Decimal as a string of its digits, DateTime and TimeSpan as
// their ticks, Char as its code point); a class or array reached a second time as
// {"$ref": <object id>}.
#pragma once

#include <string>

#include "engine/nrbf/NrbfDocument.h"

namespace engine {

class NrbfJson {
  public:
    // Compact (one line, so the output stays proportional to the document), without a final
    // newline.
    static std::string Write(const NrbfDocument& document);
};

}  // namespace engine
