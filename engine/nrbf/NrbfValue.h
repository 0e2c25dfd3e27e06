// One value of an MS-NRBF object graph: null, a primitive, an inline string, or a reference to a
// string, class or array object of the document by its object id.
#pragma once

#include <cstdint>
#include <string>

#include "engine/nrbf/NrbfTypes.h"

namespace engine {

enum class NrbfValueKind : std::uint8_t {
    Null,
    Boolean,
    Byte,
    SByte,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,   // digit text as written in the stream
    DateTime,  // ticks (62-bit signed) and kind (0 unspecified, 1 UTC, 2 local)
    TimeSpan,  // ticks
    String,    // a string without object id (method call and return fields)
    Object,    // a string, class or array object of the document
};

class NrbfValue {
  public:
    NrbfValue() = default;  // null

    static NrbfValue Null() { return {}; }
    static NrbfValue Boolean(bool v);
    static NrbfValue Byte(std::uint8_t v);
    static NrbfValue SByte(std::int8_t v);
    static NrbfValue Char(char32_t v);
    static NrbfValue Int16(std::int16_t v);
    static NrbfValue UInt16(std::uint16_t v);
    static NrbfValue Int32(std::int32_t v);
    static NrbfValue UInt32(std::uint32_t v);
    static NrbfValue Int64(std::int64_t v);
    static NrbfValue UInt64(std::uint64_t v);
    static NrbfValue Single(float v);
    static NrbfValue Double(double v);
    static NrbfValue Decimal(std::string digits);
    static NrbfValue DateTime(std::int64_t ticks, std::uint8_t kind);
    static NrbfValue TimeSpan(std::int64_t ticks);
    static NrbfValue String(std::string text);
    static NrbfValue Object(std::int32_t objectId);

    NrbfValueKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == NrbfValueKind::Null; }
    bool IsObject() const { return kind_ == NrbfValueKind::Object; }
    // Boolean through TimeSpan: a value of a primitive type.
    bool IsPrimitive() const;
    // The primitive type of a primitive value (Null for the other kinds).
    NrbfPrimitiveType PrimitiveType() const;

    bool AsBoolean() const { return bits_ != 0; }
    // Signed kinds (SByte, Int16, Int32, Int64, DateTime and TimeSpan ticks) exactly.
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits_); }
    // Unsigned kinds (Byte, UInt16, UInt32, UInt64) and Char exactly.
    std::uint64_t AsUInt64() const { return bits_; }
    float AsSingle() const;
    double AsDouble() const;
    char32_t AsChar() const { return static_cast<char32_t>(bits_); }
    std::uint8_t DateTimeKind() const { return dateKind_; }
    // Decimal digits or the text of a String value.
    const std::string& Text() const { return text_; }
    std::int32_t ObjectId() const { return objectId_; }

    // The same kind and the same bits (floats compare by their bit pattern).
    bool operator==(const NrbfValue&) const = default;

  private:
    NrbfValueKind kind_ = NrbfValueKind::Null;
    std::uint8_t dateKind_ = 0;
    std::int32_t objectId_ = 0;
    std::uint64_t bits_ = 0;
    std::string text_;
};

}  // namespace engine
