/*
 * Packs each kind of value into one small tagged class. The factories set the kind and then the
 * one storage field it needs: bits_ for numbers, text_ for digits and strings, objectId_ for
 * references. The accessors read that storage back without checking the kind, apart from the
 * conversion between Single and Double, so callers look at Kind first, as NrbfView does. Unused
 * fields stay at their defaults, which the memberwise comparison relies on.
 */
#include "engine/nrbf/NrbfValue.h"

#include <bit>
#include <utility>

namespace engine {

NrbfValue NrbfValue::Boolean(bool v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Boolean;
    value.bits_ = v ? 1 : 0;
    return value;
}

NrbfValue NrbfValue::Byte(std::uint8_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Byte;
    value.bits_ = v;
    return value;
}

// Widening to a signed 64-bit integer first copies the sign into the upper bits, so AsInt64 gets
// the number back without knowing its width. For -2 the bits are 0xFFFFFFFFFFFFFFFE; a direct cast
// through uint8_t would leave 0xFE, which reads as 254.
NrbfValue NrbfValue::SByte(std::int8_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::SByte;
    value.bits_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    return value;
}

NrbfValue NrbfValue::Char(char32_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Char;
    value.bits_ = v;
    return value;
}

NrbfValue NrbfValue::Int16(std::int16_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Int16;
    value.bits_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    return value;
}

// Unsigned values are zero-extended: 65535 stays 65535 in AsInt64 and AsUInt64 alike.
NrbfValue NrbfValue::UInt16(std::uint16_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::UInt16;
    value.bits_ = v;
    return value;
}

NrbfValue NrbfValue::Int32(std::int32_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Int32;
    value.bits_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    return value;
}

NrbfValue NrbfValue::UInt32(std::uint32_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::UInt32;
    value.bits_ = v;
    return value;
}

NrbfValue NrbfValue::Int64(std::int64_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Int64;
    value.bits_ = static_cast<std::uint64_t>(v);
    return value;
}

NrbfValue NrbfValue::UInt64(std::uint64_t v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::UInt64;
    value.bits_ = v;
    return value;
}

// Keeps the bit pattern in the low 32 bits, not a converted number: 1.0f is stored as 0x3F800000.
// NaN payloads and the sign of zero survive, and equality follows the bits, so a NaN equals itself
// while 0.0f and -0.0f differ.
NrbfValue NrbfValue::Single(float v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Single;
    value.bits_ = std::bit_cast<std::uint32_t>(v);
    return value;
}

NrbfValue NrbfValue::Double(double v) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Double;
    value.bits_ = std::bit_cast<std::uint64_t>(v);
    return value;
}

// The digits stay text, so nothing is rounded, but 1.0 and 1.00 compare as different values.
NrbfValue NrbfValue::Decimal(std::string digits) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Decimal;
    value.text_ = std::move(digits);
    return value;
}

// Ticks and kind are held apart here; NrbfWriter::Primitive packs them into one 64-bit word, with
// 62 bits for the ticks and 2 for the kind.
NrbfValue NrbfValue::DateTime(std::int64_t ticks, std::uint8_t kind) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::DateTime;
    value.bits_ = static_cast<std::uint64_t>(ticks);
    value.dateKind_ = kind;
    return value;
}

NrbfValue NrbfValue::TimeSpan(std::int64_t ticks) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::TimeSpan;
    value.bits_ = static_cast<std::uint64_t>(ticks);
    return value;
}

NrbfValue NrbfValue::String(std::string text) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::String;
    value.text_ = std::move(text);
    return value;
}

// Stores the id alone. Finding the object takes the document, which is why NrbfView carries a
// document pointer next to the value.
NrbfValue NrbfValue::Object(std::int32_t objectId) {
    NrbfValue value;
    value.kind_ = NrbfValueKind::Object;
    value.objectId_ = objectId;
    return value;
}

bool NrbfValue::IsPrimitive() const {
    return kind_ != NrbfValueKind::Null && kind_ != NrbfValueKind::String &&
           kind_ != NrbfValueKind::Object;
}

NrbfPrimitiveType NrbfValue::PrimitiveType() const {
    switch (kind_) {
        case NrbfValueKind::Boolean:
            return NrbfPrimitiveType::Boolean;
        case NrbfValueKind::Byte:
            return NrbfPrimitiveType::Byte;
        case NrbfValueKind::SByte:
            return NrbfPrimitiveType::SByte;
        case NrbfValueKind::Char:
            return NrbfPrimitiveType::Char;
        case NrbfValueKind::Int16:
            return NrbfPrimitiveType::Int16;
        case NrbfValueKind::UInt16:
            return NrbfPrimitiveType::UInt16;
        case NrbfValueKind::Int32:
            return NrbfPrimitiveType::Int32;
        case NrbfValueKind::UInt32:
            return NrbfPrimitiveType::UInt32;
        case NrbfValueKind::Int64:
            return NrbfPrimitiveType::Int64;
        case NrbfValueKind::UInt64:
            return NrbfPrimitiveType::UInt64;
        case NrbfValueKind::Single:
            return NrbfPrimitiveType::Single;
        case NrbfValueKind::Double:
            return NrbfPrimitiveType::Double;
        case NrbfValueKind::Decimal:
            return NrbfPrimitiveType::Decimal;
        case NrbfValueKind::DateTime:
            return NrbfPrimitiveType::DateTime;
        case NrbfValueKind::TimeSpan:
            return NrbfPrimitiveType::TimeSpan;
        // Null, String and Object have no primitive type here. Code that must tell a string from
        // null has to test Kind first, as NrbfWriter::ValueWithCode does.
        default:
            return NrbfPrimitiveType::Null;
    }
}

// A Double is narrowed and may lose precision. The mutual calls with AsDouble end after one step,
// because each converts for the other's kind and otherwise reads its own bits. For an integer kind
// the bits would be reinterpreted, not converted.
float NrbfValue::AsSingle() const {
    if (kind_ == NrbfValueKind::Double) {
        return static_cast<float>(AsDouble());
    }
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}

double NrbfValue::AsDouble() const {
    if (kind_ == NrbfValueKind::Single) {
        return static_cast<double>(AsSingle());
    }
    return std::bit_cast<double>(bits_);
}

}  // namespace engine
