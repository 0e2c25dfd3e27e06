// Reads a complete MS-NRBF stream into an NrbfDocument, bounded everywhere: every length and count
// is checked against the bytes left, object ids are resolved after the whole stream is read
// (forward references allowed), reference cycles and deep nesting are refused, and the memory the
// document takes is capped. No type is ever created from a name in the stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/nrbf/NrbfDocument.h"

namespace engine {

struct NrbfReadOptions {
    // Longest chain of nested objects (inline records and references alike).
    std::size_t maxDepth = 256;
    // About the memory the document may take (values, objects, texts).
    std::size_t maxMemoryBytes = std::size_t{128} << 20;
    // Largest file ReadFile accepts.
    std::size_t maxFileBytes = std::size_t{256} << 20;
};

struct NrbfError {
    std::string message;       // one line, what failed
    std::size_t offset = 0;    // byte offset in the stream where it failed
    std::string What() const;  // "<message> at offset <offset>"
};

struct NrbfReadResult {
    std::optional<NrbfDocument> document;
    NrbfError error;  // set when document is empty
    bool Ok() const { return document.has_value(); }
};

class NrbfReader {
  public:
    // Reads one stream from its first byte up to its MessageEnd record; bytes after it are ignored.
    static NrbfReadResult Read(std::span<const std::uint8_t> bytes,
                               const NrbfReadOptions& options = {});
    static NrbfReadResult ReadFile(const std::string& path, const NrbfReadOptions& options = {});
};

}  // namespace engine
