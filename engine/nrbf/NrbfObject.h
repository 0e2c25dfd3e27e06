// A string, class or array object of an MS-NRBF document, with its object id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine {

enum class NrbfObjectKind : std::uint8_t { String, Class, Array };

// The metadata of a class record, shared by every ClassWithId record that reuses it.
struct NrbfClassInfo {
    std::string name;
    std::int32_t libraryId = 0;  // 0 for a class of the system library
    std::string libraryName;
    bool hasMemberTypes = false;            // the record carried MemberTypeInfo
    std::vector<std::string> memberNames;   // in stream order
    std::vector<NrbfTypeInfo> memberTypes;  // one per member (Object when untyped)
};

struct NrbfObject {
    NrbfObjectKind kind = NrbfObjectKind::String;
    std::int32_t id = 0;
    std::size_t offset = 0;  // of the record in the stream
    NrbfRecordType record = NrbfRecordType::BinaryObjectString;

    std::string text;                                // String
    std::shared_ptr<const NrbfClassInfo> classInfo;  // Class
    // Class: member values in member order. Array: items in row-major order.
    std::vector<NrbfValue> values;
    // Array: its kind, one length (and lower bound) per dimension, and the item type.
    NrbfArrayType arrayType = NrbfArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    NrbfTypeInfo itemType;

    const std::string& ClassName() const;  // empty for strings and arrays
    // The value of the first member of that name, nullptr when there is none.
    const NrbfValue* Member(std::string_view name) const;
};

}  // namespace engine
