// The enumerations of the MS-NRBF object stream and the remoting type of a member or array item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Message flags of the method call and return records (an INT32 bit set).
namespace NrbfMessageFlags {
constexpr std::int32_t NoArgs = 0x1;
constexpr std::int32_t ArgsInline = 0x2;
constexpr std::int32_t ArgsIsArray = 0x4;
constexpr std::int32_t ArgsInArray = 0x8;
constexpr std::int32_t NoContext = 0x10;
constexpr std::int32_t ContextInline = 0x20;
constexpr std::int32_t ContextInArray = 0x40;
constexpr std::int32_t MethodSignatureInArray = 0x80;
constexpr std::int32_t PropertiesInArray = 0x100;
constexpr std::int32_t NoReturnValue = 0x200;
constexpr std::int32_t ReturnValueVoid = 0x400;
constexpr std::int32_t ReturnValueInline = 0x800;
constexpr std::int32_t ReturnValueInArray = 0x1000;
constexpr std::int32_t ExceptionInArray = 0x2000;
constexpr std::int32_t GenericMethod = 0x8000;
}  // namespace NrbfMessageFlags

// The remoting type of a class member or an array item, with its additional information.
struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                                      // SystemClass and Class
    std::int32_t libraryId = 0;                                 // Class

    static NrbfTypeInfo Primitive(NrbfPrimitiveType type);
    static NrbfTypeInfo PrimitiveArray(NrbfPrimitiveType type);
    static NrbfTypeInfo String();
    static NrbfTypeInfo Object();
    static NrbfTypeInfo SystemClass(std::string name);
    static NrbfTypeInfo Class(std::string name, std::int32_t libraryId);
    bool operator==(const NrbfTypeInfo&) const = default;
};

const char* NrbfRecordTypeName(std::uint8_t recordType);  // "?" for an unknown value
const char* NrbfPrimitiveTypeName(NrbfPrimitiveType type);
// True for the primitive types a member or array item may have (not Null, String or 4).
bool NrbfIsValuePrimitive(std::uint8_t type);
// Bytes a primitive value takes; 0 for the variable ones (Char, Decimal).
std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type);

}  // namespace engine
