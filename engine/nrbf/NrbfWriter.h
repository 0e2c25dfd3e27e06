// Writes MS-NRBF streams record by record, for tools and tests. The caller keeps the record
// grammar (header first, members after their class record, MessageEnd last); nothing is checked
// here, so tests can also build faulty streams on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine {

struct NrbfMemberSpec {
    std::string name;
    NrbfTypeInfo type;
};

class NrbfWriter {
  public:
    NrbfWriter& Header(std::int32_t rootId, std::int32_t headerId = -1, std::int32_t major = 1,
                       std::int32_t minor = 0);
    NrbfWriter& Library(std::int32_t libraryId, std::string_view name);

    // Class records; their member values follow as further calls, in member order.
    NrbfWriter& ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                         std::span<const NrbfMemberSpec> members,
                                         std::int32_t libraryId);
    NrbfWriter& SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                               std::span<const NrbfMemberSpec> members);
    NrbfWriter& ClassWithMembers(std::int32_t objectId, std::string_view name,
                                 std::span<const std::string> memberNames, std::int32_t libraryId);
    NrbfWriter& SystemClassWithMembers(std::int32_t objectId, std::string_view name,
                                       std::span<const std::string> memberNames);
    NrbfWriter& ClassWithId(std::int32_t objectId, std::int32_t metadataId);

    NrbfWriter& ObjectString(std::int32_t objectId, std::string_view text);  // BinaryObjectString

    // Array records; their items follow as further calls (untyped primitives for primitive items).
    NrbfWriter& ArraySingleObject(std::int32_t objectId, std::int32_t length);
    NrbfWriter& ArraySingleString(std::int32_t objectId, std::int32_t length);
    NrbfWriter& ArraySinglePrimitive(std::int32_t objectId, NrbfPrimitiveType type,
                                     std::int32_t length);
    NrbfWriter& BinaryArray(std::int32_t objectId, NrbfArrayType type,
                            std::span<const std::int32_t> lengths,
                            std::span<const std::int32_t> lowerBounds,
                            const NrbfTypeInfo& itemType);
    // A whole float[]: ArraySinglePrimitive of Single with its items.
    NrbfWriter& SingleArray(std::int32_t objectId, std::span<const float> values);

    NrbfWriter& MemberReference(std::int32_t objectId);
    NrbfWriter& ObjectNull();
    NrbfWriter& ObjectNullMultiple(std::int32_t count);
    NrbfWriter& ObjectNullMultiple256(std::uint8_t count);
    // count nulls in the shortest form (array items only).
    NrbfWriter& Nulls(std::int32_t count);
    NrbfWriter& MemberPrimitiveTyped(const NrbfValue& value);
    // MemberPrimitiveUnTyped: the bare value of a primitive member or item.
    NrbfWriter& Primitive(const NrbfValue& value);
    NrbfWriter& Int32(std::int32_t value) { return Primitive(NrbfValue::Int32(value)); }
    NrbfWriter& MessageEnd();

    NrbfWriter& MethodCall(std::int32_t flags, std::string_view methodName,
                           std::string_view typeName,
                           const std::optional<std::string>& callContext = std::nullopt,
                           const std::optional<std::vector<NrbfValue>>& args = std::nullopt);
    NrbfWriter& MethodReturn(std::int32_t flags,
                             const std::optional<NrbfValue>& returnValue = std::nullopt,
                             const std::optional<std::string>& callContext = std::nullopt,
                             const std::optional<std::vector<NrbfValue>>& args = std::nullopt);

    // A generic list class record (members _items, _size, _version) with its values: _items as a
    // reference to itemsId, which the caller writes later as an array record.
    NrbfWriter& ListRecord(std::int32_t objectId, std::string_view listClassName,
                           const NrbfTypeInfo& itemsType, std::int32_t itemsId, std::int32_t size,
                           std::int32_t version = 0);
    // "System.Collections.Generic.List`1[[<element type>]]".
    static std::string ListClassName(std::string_view elementType);

    // Raw pieces for building faulty streams.
    NrbfWriter& RawByte(std::uint8_t value);
    NrbfWriter& RawInt32(std::int32_t value);
    NrbfWriter& RawString(std::string_view text);  // LengthPrefixedString
    NrbfWriter& RawLength(std::uint32_t length);   // the 7-bit length prefix alone

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    void Record(NrbfRecordType type) { RawByte(static_cast<std::uint8_t>(type)); }
    void MemberTypes(std::span<const NrbfMemberSpec> members);
    void AdditionalInfo(const NrbfTypeInfo& type);
    void ValueWithCode(const NrbfValue& value);
    void Little(std::uint64_t value, int bytes);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
