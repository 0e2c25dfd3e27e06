/*
 * Builds a stream by appending records to one byte buffer, with most methods returning the writer
 * so that calls can be chained. The order of calls is the order of the stream: the header comes
 * first and MessageEnd last. Class and array methods write just the front of an object, so the
 * caller must follow with exactly the values it announces, in member or row-major order. Ids,
 * counts and flags are written as given, and keeping them consistent is up to the caller.
 */
#include "engine/nrbf/NrbfWriter.h"

#include <bit>

namespace engine {

// Emits the low byte first, whatever the byte order of the machine: 0x12345678 with 4 bytes
// becomes 78 56 34 12. Higher bits are dropped, so a sign-extended negative shortens correctly: an
// Int16 of -2 becomes FE FF. The byte count must not exceed 8, since a shift by 64 is undefined.
void NrbfWriter::Little(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

NrbfWriter& NrbfWriter::RawByte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

NrbfWriter& NrbfWriter::RawInt32(std::int32_t value) {
    Little(static_cast<std::uint32_t>(value), 4);
    return *this;
}

// Writes the length seven bits at a time, lowest group first, with the top bit set while more
// follow. For 300 the low group 0x2C becomes AC and the rest is 2, giving AC 02. 127 fits in one
// byte and 128 needs two.
NrbfWriter& NrbfWriter::RawLength(std::uint32_t length) {
    // The test comes after the body so that length 0 still writes one byte, 00; an empty string
    // needs its prefix.
    do {
        std::uint8_t byte = length & 0x7F;
        length >>= 7;
        bytes_.push_back(length != 0 ? static_cast<std::uint8_t>(byte | 0x80) : byte);
    } while (length != 0);
    return *this;
}

NrbfWriter& NrbfWriter::RawString(std::string_view text) {
    // The prefix counts bytes, not characters: a two-byte UTF-8 letter has length 2. The text is
    // copied unchanged, so it must already be UTF-8.
    RawLength(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

NrbfWriter& NrbfWriter::Header(std::int32_t rootId, std::int32_t headerId, std::int32_t major,
                               std::int32_t minor) {
    Record(NrbfRecordType::SerializedStreamHeader);
    RawInt32(rootId);
    RawInt32(headerId);
    RawInt32(major);
    RawInt32(minor);
    return *this;
}

NrbfWriter& NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
    Record(NrbfRecordType::BinaryLibrary);
    RawInt32(libraryId);
    RawString(name);
    return *this;
}

// Writes what the binary type byte leaves open. String, Object, ObjectArray and StringArray are
// complete without it and add nothing, so a reader must know the binary type before it can tell
// what comes here.
void NrbfWriter::AdditionalInfo(const NrbfTypeInfo& type) {
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            RawByte(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case NrbfBinaryType::SystemClass:
            RawString(type.className);
            break;
        case NrbfBinaryType::Class:
            RawString(type.className);
            RawInt32(type.libraryId);
            break;
        default:
            break;
    }
}

// Needs two passes because the format puts the type bytes of the members together, ahead of the
// additional information. An Int32 member followed by a String member gives 00 01 08: two binary
// types, then the primitive type of the first. A single loop would give 00 08 01, which reads as
// other types.
void NrbfWriter::MemberTypes(std::span<const NrbfMemberSpec> members) {
    for (const NrbfMemberSpec& member : members) {
        RawByte(static_cast<std::uint8_t>(member.type.binaryType));
    }
    for (const NrbfMemberSpec& member : members) {
        AdditionalInfo(member.type);
    }
}

// The values of the members follow from the caller, in the order of this list. The library id must
// be one that an earlier Library call introduced.
NrbfWriter& NrbfWriter::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                                 std::span<const NrbfMemberSpec> members,
                                                 std::int32_t libraryId) {
    Record(NrbfRecordType::ClassWithMembersAndTypes);
    RawInt32(objectId);
    RawString(name);
    RawInt32(static_cast<std::int32_t>(members.size()));
    for (const NrbfMemberSpec& member : members) {
        RawString(member.name);
    }
    MemberTypes(members);
    // The library id closes the record, behind the member types; moving it up would shift the
    // fields after it.
    RawInt32(libraryId);
    return *this;
}

// The same layout without a library id, for classes of the system library.
NrbfWriter& NrbfWriter::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                                       std::span<const NrbfMemberSpec> members) {
    Record(NrbfRecordType::SystemClassWithMembersAndTypes);
    RawInt32(objectId);
    RawString(name);
    RawInt32(static_cast<std::int32_t>(members.size()));
    for (const NrbfMemberSpec& member : members) {
        RawString(member.name);
    }
    MemberTypes(members);
    return *this;
}

// Carries member names but no types, so a reader of the stream has to know the member types from
// elsewhere.
NrbfWriter& NrbfWriter::ClassWithMembers(std::int32_t objectId, std::string_view name,
                                         std::span<const std::string> memberNames,
                                         std::int32_t libraryId) {
    Record(NrbfRecordType::ClassWithMembers);
    RawInt32(objectId);
    RawString(name);
    RawInt32(static_cast<std::int32_t>(memberNames.size()));
    for (const std::string& member : memberNames) {
        RawString(member);
    }
    RawInt32(libraryId);
    return *this;
}

NrbfWriter& NrbfWriter::SystemClassWithMembers(std::int32_t objectId, std::string_view name,
                                               std::span<const std::string> memberNames) {
    Record(NrbfRecordType::SystemClassWithMembers);
    RawInt32(objectId);
    RawString(name);
    RawInt32(static_cast<std::int32_t>(memberNames.size()));
    for (const std::string& member : memberNames) {
        RawString(member);
    }
    return *this;
}

// Reuses the class name, members and types of the earlier object whose id is metadataId, so many
// objects of one class need one description. The member values still follow, in the order of that
// earlier record.
NrbfWriter& NrbfWriter::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
    Record(NrbfRecordType::ClassWithId);
    RawInt32(objectId);
    RawInt32(metadataId);
    return *this;
}

// Gives the text an object id, so that later places can name it through MemberReference instead of
// repeating it.
NrbfWriter& NrbfWriter::ObjectString(std::int32_t objectId, std::string_view text) {
    Record(NrbfRecordType::BinaryObjectString);
    RawInt32(objectId);
    RawString(text);
    return *this;
}

// The length counts items, not records: for length 5, one reference followed by Nulls(4) fills the
// array with two records.
NrbfWriter& NrbfWriter::ArraySingleObject(std::int32_t objectId, std::int32_t length) {
    Record(NrbfRecordType::ArraySingleObject);
    RawInt32(objectId);
    RawInt32(length);
    return *this;
}

NrbfWriter& NrbfWriter::ArraySingleString(std::int32_t objectId, std::int32_t length) {
    Record(NrbfRecordType::ArraySingleString);
    RawInt32(objectId);
    RawInt32(length);
    return *this;
}

// The items follow as bare values without record types, so write them with Primitive, not
// MemberPrimitiveTyped.
NrbfWriter& NrbfWriter::ArraySinglePrimitive(std::int32_t objectId, NrbfPrimitiveType type,
                                             std::int32_t length) {
    Record(NrbfRecordType::ArraySinglePrimitive);
    RawInt32(objectId);
    RawInt32(length);
    RawByte(static_cast<std::uint8_t>(type));
    return *this;
}

// The number of lengths is written as the rank. A 2 by 3 rectangular array passes lengths 2 and 3,
// gets rank 2 and needs six items after this call.
NrbfWriter& NrbfWriter::BinaryArray(std::int32_t objectId, NrbfArrayType type,
                                    std::span<const std::int32_t> lengths,
                                    std::span<const std::int32_t> lowerBounds,
                                    const NrbfTypeInfo& itemType) {
    Record(NrbfRecordType::BinaryArray);
    RawInt32(objectId);
    RawByte(static_cast<std::uint8_t>(type));
    RawInt32(static_cast<std::int32_t>(lengths.size()));
    for (std::int32_t length : lengths) {
        RawInt32(length);
    }
    // No count is written for the lower bounds; a reader expects them from the array type. Pass
    // one per dimension for the three offset types and none for the others, or the item type is
    // read from the wrong place.
    for (std::int32_t bound : lowerBounds) {
        RawInt32(bound);
    }
    RawByte(static_cast<std::uint8_t>(itemType.binaryType));
    AdditionalInfo(itemType);
    return *this;
}

// Writes a complete array, items included, so no values follow from the caller. 1.0f has the bits
// 0x3F800000 and becomes 00 00 80 3F.
NrbfWriter& NrbfWriter::SingleArray(std::int32_t objectId, std::span<const float> values) {
    ArraySinglePrimitive(objectId, NrbfPrimitiveType::Single,
                         static_cast<std::int32_t>(values.size()));
    // Four bytes per float are known in advance, so the buffer need not grow repeatedly inside the
    // loop.
    bytes_.reserve(bytes_.size() + values.size() * 4);
    for (float value : values) {
        Little(std::bit_cast<std::uint32_t>(value), 4);
    }
    return *this;
}

NrbfWriter& NrbfWriter::MemberReference(std::int32_t objectId) {
    Record(NrbfRecordType::MemberReference);
    RawInt32(objectId);
    return *this;
}

NrbfWriter& NrbfWriter::ObjectNull() {
    Record(NrbfRecordType::ObjectNull);
    return *this;
}

NrbfWriter& NrbfWriter::ObjectNullMultiple(std::int32_t count) {
    Record(NrbfRecordType::ObjectNullMultiple);
    RawInt32(count);
    return *this;
}

NrbfWriter& NrbfWriter::ObjectNullMultiple256(std::uint8_t count) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    RawByte(count);
    return *this;
}

// Picks the shortest record for a run of nulls: one needs no count, 2 to 255 take a one-byte
// count, and longer runs take four bytes.
NrbfWriter& NrbfWriter::Nulls(std::int32_t count) {
    if (count == 1) {
        return ObjectNull();
    }
    // The limit is strict because 256 cast to a byte would become 0.
    if (count < 256) {
        return ObjectNullMultiple256(static_cast<std::uint8_t>(count));
    }
    return ObjectNullMultiple(count);
}

// Writes the bare value, with neither record type nor type code, so the reader must already know
// the type from the member or array description.
NrbfWriter& NrbfWriter::Primitive(const NrbfValue& value) {
    switch (value.Kind()) {
        case NrbfValueKind::Boolean:
            RawByte(value.AsBoolean() ? 1 : 0);
            break;
        case NrbfValueKind::Byte:
        case NrbfValueKind::SByte:
            Little(value.AsUInt64(), 1);
            break;
        case NrbfValueKind::Int16:
        case NrbfValueKind::UInt16:
            Little(value.AsUInt64(), 2);
            break;
        case NrbfValueKind::Int32:
        case NrbfValueKind::UInt32:
            Little(value.AsUInt64(), 4);
            break;
        case NrbfValueKind::Int64:
        case NrbfValueKind::UInt64:
        case NrbfValueKind::TimeSpan:
            Little(value.AsUInt64(), 8);
            break;
        case NrbfValueKind::DateTime:
            // Packs ticks into the low 62 bits and the kind into the top two. The mask clears the
            // sign bits of negative ticks, which would otherwise mix with the kind. One tick with
            // kind 1 gives 0x4000000000000001.
            Little((value.AsUInt64() & ((std::uint64_t{1} << 62) - 1)) |
                       (static_cast<std::uint64_t>(value.DateTimeKind() & 3) << 62),
                   8);
            break;
        case NrbfValueKind::Single:
            Little(std::bit_cast<std::uint32_t>(value.AsSingle()), 4);
            break;
        case NrbfValueKind::Double:
            Little(std::bit_cast<std::uint64_t>(value.AsDouble()), 8);
            break;
        case NrbfValueKind::Decimal:
        case NrbfValueKind::String:
            RawString(value.Text());
            break;
        // Encodes the character as UTF-8 without a length, since the lead byte tells how many
        // bytes follow. U+20AC is below 0x10000 and takes three: E2 from its top four bits, then
        // 82 and AC from two groups of six.
        case NrbfValueKind::Char: {
            char32_t c = value.AsChar();
            if (c < 0x80) {
                RawByte(static_cast<std::uint8_t>(c));
            } else if (c < 0x800) {
                RawByte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
                RawByte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                RawByte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
                RawByte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                RawByte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            } else {
                RawByte(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
                RawByte(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
                RawByte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                RawByte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            }
            break;
        }
        // These have no bare form; in an object's data they are written as records through
        // ObjectNull and MemberReference.
        case NrbfValueKind::Null:
        case NrbfValueKind::Object:
            break;
    }
    return *this;
}

// For a primitive held where the declared type does not say which, such as an Object member. The
// type code goes ahead of the value: an Int32 of 5 gives 08, then 05 00 00 00, after the record
// type. The value must be one for which IsPrimitive is true.
NrbfWriter& NrbfWriter::MemberPrimitiveTyped(const NrbfValue& value) {
    Record(NrbfRecordType::MemberPrimitiveTyped);
    RawByte(static_cast<std::uint8_t>(value.PrimitiveType()));
    return Primitive(value);
}

NrbfWriter& NrbfWriter::MessageEnd() {
    Record(NrbfRecordType::MessageEnd);
    return *this;
}

// Used for the fields of method records, where each value brings its own type code. Null is the
// code 17 with nothing after it. Strings need their own branch, because PrimitiveType answers Null
// for them.
void NrbfWriter::ValueWithCode(const NrbfValue& value) {
    if (value.IsNull()) {
        RawByte(static_cast<std::uint8_t>(NrbfPrimitiveType::Null));
    } else if (value.Kind() == NrbfValueKind::String) {
        RawByte(static_cast<std::uint8_t>(NrbfPrimitiveType::String));
        RawString(value.Text());
    } else {
        RawByte(static_cast<std::uint8_t>(value.PrimitiveType()));
        Primitive(value);
    }
}

// The flags are not derived from the optional parts: set ContextInline when callContext is given
// and ArgsInline when args is given, or a reader will look for fields at the wrong places.
NrbfWriter& NrbfWriter::MethodCall(std::int32_t flags, std::string_view methodName,
                                   std::string_view typeName,
                                   const std::optional<std::string>& callContext,
                                   const std::optional<std::vector<NrbfValue>>& args) {
    Record(NrbfRecordType::MethodCall);
    RawInt32(flags);
    ValueWithCode(NrbfValue::String(std::string(methodName)));
    ValueWithCode(NrbfValue::String(std::string(typeName)));
    if (callContext) {
        ValueWithCode(NrbfValue::String(*callContext));
    }
    // An empty vector still writes a count of 0, while an absent one writes nothing.
    if (args) {
        RawInt32(static_cast<std::int32_t>(args->size()));
        for (const NrbfValue& arg : *args) {
            ValueWithCode(arg);
        }
    }
    return *this;
}

NrbfWriter& NrbfWriter::MethodReturn(std::int32_t flags,
                                     const std::optional<NrbfValue>& returnValue,
                                     const std::optional<std::string>& callContext,
                                     const std::optional<std::vector<NrbfValue>>& args) {
    Record(NrbfRecordType::MethodReturn);
    RawInt32(flags);
    // The return value comes ahead of the context and the arguments, and ReturnValueInline
    // announces it. An optional that holds a null value writes the code 17; an empty optional
    // writes no byte at all.
    if (returnValue) {
        ValueWithCode(*returnValue);
    }
    if (callContext) {
        ValueWithCode(NrbfValue::String(*callContext));
    }
    if (args) {
        RawInt32(static_cast<std::int32_t>(args->size()));
        for (const NrbfValue& arg : *args) {
            ValueWithCode(arg);
        }
    }
    return *this;
}

// Writes a whole list object except its array, which the caller writes separately under itemsId.
// That array may come later, since it is named by reference. For NrbfView::ListItems to accept the
// list, size must not exceed the length of the array.
NrbfWriter& NrbfWriter::ListRecord(std::int32_t objectId, std::string_view listClassName,
                                   const NrbfTypeInfo& itemsType, std::int32_t itemsId,
                                   std::int32_t size, std::int32_t version) {
    const NrbfMemberSpec members[] = {
        {"_items", itemsType},
        {"_size", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)},
        {"_version", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)},
    };
    // The three values below must stay in the order of the members array, because bare values
    // carry no names.
    SystemClassWithMembersAndTypes(objectId, listClassName, members);
    MemberReference(itemsId);
    Int32(size);
    return Int32(version);
}

// The inner brackets enclose one type argument, so an element type that contains commas, as
// assembly-qualified names do, stays one argument.
std::string NrbfWriter::ListClassName(std::string_view elementType) {
    return "System.Collections.Generic.List`1[[" + std::string(elementType) + "]]";
}

}  // namespace engine
