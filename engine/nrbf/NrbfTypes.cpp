/*
 * Describes the types of members and array items, and turns the stream's numeric codes into names
 * and sizes. The factories start from a default NrbfTypeInfo and set just the fields their binary
 * type uses; the rest keep their defaults, so the memberwise comparison in the header finds two
 * descriptions of one type equal. The lookups are switches without state, and their cases must
 * stay in step with the enums, whose numbers are those of the stream.
 */
#include "engine/nrbf/NrbfTypes.h"

#include <utility>

namespace engine {

NrbfTypeInfo NrbfTypeInfo::Primitive(NrbfPrimitiveType type) {
    NrbfTypeInfo info;
    info.binaryType = NrbfBinaryType::Primitive;
    info.primitiveType = type;
    return info;
}

// Differs from Primitive in the binary type alone: here primitiveType names the items of an array,
// not the value itself.
NrbfTypeInfo NrbfTypeInfo::PrimitiveArray(NrbfPrimitiveType type) {
    NrbfTypeInfo info;
    info.binaryType = NrbfBinaryType::PrimitiveArray;
    info.primitiveType = type;
    return info;
}

NrbfTypeInfo NrbfTypeInfo::String() {
    NrbfTypeInfo info;
    info.binaryType = NrbfBinaryType::String;
    return info;
}

// The field defaults already say Object, so there is nothing to set.
NrbfTypeInfo NrbfTypeInfo::Object() {
    return NrbfTypeInfo{};
}

NrbfTypeInfo NrbfTypeInfo::SystemClass(std::string name) {
    NrbfTypeInfo info;
    info.binaryType = NrbfBinaryType::SystemClass;
    info.className = std::move(name);
    return info;
}

// The library id takes part in the comparison, so classes of one name from two libraries count as
// different types.
NrbfTypeInfo NrbfTypeInfo::Class(std::string name, std::int32_t libraryId) {
    NrbfTypeInfo info;
    info.binaryType = NrbfBinaryType::Class;
    info.className = std::move(name);
    info.libraryId = libraryId;
    return info;
}

// Takes the raw byte instead of the enum, so a number without an enumerator, such as 18, can be
// passed in and comes back as a question mark.
const char* NrbfRecordTypeName(std::uint8_t recordType) {
    switch (recordType) {
        case 0:
            return "SerializationHeader";
        case 1:
            return "ClassWithId";
        case 2:
            return "SystemClassWithMembers";
        case 3:
            return "ClassWithMembers";
        case 4:
            return "SystemClassWithMembersAndTypes";
        case 5:
            return "ClassWithMembersAndTypes";
        case 6:
            return "BinaryObjectString";
        case 7:
            return "BinaryArray";
        case 8:
            return "MemberPrimitiveTyped";
        case 9:
            return "MemberReference";
        case 10:
            return "ObjectNull";
        case 11:
            return "MessageEnd";
        case 12:
            return "BinaryLibrary";
        case 13:
            return "ObjectNullMultiple256";
        case 14:
            return "ObjectNullMultiple";
        case 15:
            return "ArraySinglePrimitive";
        case 16:
            return "ArraySingleObject";
        case 17:
            return "ArraySingleString";
        case 21:
            return "BinaryMethodCall";
        case 22:
            return "BinaryMethodReturn";
        default:
            return "?";
    }
}

const char* NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
            return "Boolean";
        case NrbfPrimitiveType::Byte:
            return "Byte";
        case NrbfPrimitiveType::Char:
            return "Char";
        case NrbfPrimitiveType::Decimal:
            return "Decimal";
        case NrbfPrimitiveType::Double:
            return "Double";
        case NrbfPrimitiveType::Int16:
            return "Int16";
        case NrbfPrimitiveType::Int32:
            return "Int32";
        case NrbfPrimitiveType::Int64:
            return "Int64";
        case NrbfPrimitiveType::SByte:
            return "SByte";
        case NrbfPrimitiveType::Single:
            return "Single";
        case NrbfPrimitiveType::TimeSpan:
            return "TimeSpan";
        case NrbfPrimitiveType::DateTime:
            return "DateTime";
        case NrbfPrimitiveType::UInt16:
            return "UInt16";
        case NrbfPrimitiveType::UInt32:
            return "UInt32";
        case NrbfPrimitiveType::UInt64:
            return "UInt64";
        case NrbfPrimitiveType::Null:
            return "Null";
        case NrbfPrimitiveType::String:
            return "String";
    }
    // Reached when the value was cast from a byte that matches no enumerator, such as 4.
    return "?";
}

// The enum has a gap at 4, and Null (17) and String (18) lie above the range. Taking the raw byte
// lets a caller test it before casting: 13 passes, 4 and 17 do not.
bool NrbfIsValuePrimitive(std::uint8_t type) {
    return type >= 1 && type <= 16 && type != 4;
}

std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        // Char takes one to four bytes as UTF-8 and Decimal is a text with a length prefix, so
        // neither has a fixed size. Null and String land here too, so test for 0 before using the
        // result as a divisor or an item width.
        default:
            return 0;
    }
}

}  // namespace engine
