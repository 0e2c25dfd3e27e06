/*
 * Parses an MS-NRBF byte stream into a document in one forward pass, followed by checks that need
 * the whole stream. Run reads the header and hands each record to the method for its kind until
 * MessageEnd; class and array records read their contents through ReadValue, which recurses for
 * records nested inline. All reads share one position and are checked against the bytes left, and
 * memory is charged to a running total held under a limit. References may point forward, so they
 * are collected and resolved at the end, before CheckGraph, which relies on every id existing. A
 * fault throws Failure, which Read turns into an error, so a caller gets no partial document.
 */
#include "engine/nrbf/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Bounds the vectors kept per dimension and the recursion of code that walks an array dimension by
// dimension, as the JSON printer does.
constexpr std::int32_t kMaxRank = 32;

// Thrown inside the parser; Read turns it into an NrbfError.
struct Failure {
    std::string message;
    std::size_t offset;
};

// A MemberReference met during the pass, whose target may be defined later. wantString is set when
// the declared type of the member or item is String; offset is that of the reference's own record,
// for the error message.
struct PendingReference {
    std::int32_t id;
    std::size_t offset;
    bool wantString;
};

// A name from the stream, made safe for a one-line message.
std::string Quote(std::string_view text) {
    // Only the first 60 bytes are shown, so a very long name cannot swell the message; a name of
    // 61 bytes gives 60 bytes and the dots. Control characters become '?', which keeps the message
    // on one line.
    constexpr std::size_t kMax = 60;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kMax) {
        out += "...";
    }
    out += '"';
    return out;
}

// Length of the UTF-8 sequence starting at text[i] and its code point; 0 when it is not valid.
std::size_t DecodeUtf8(const std::uint8_t* text, std::size_t left, char32_t* codePoint) {
    if (left == 0) {
        return 0;
    }
    std::uint8_t lead = text[0];
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // The range begins at 0xC2 because 0xC0 and 0xC1 could only start overlong forms of ASCII
        // characters.
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of the buffer when a
    // sequence is cut off.
    if (left < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 and
        // then to 0x20AC.
        value = (value << 6) | (text[i] & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 is an overlong zero below the minimum
    // 0x800, F4 90 80 80 gives 0x110000, and ED A0 80 gives the surrogate 0xD800. The code point
    // is stored only after this test.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *codePoint = value;
    return length;
}

bool ValidUtf8(const std::uint8_t* text, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        // ASCII bytes are accepted here without the cost of a decoder call; the decoder would give
        // the same answer.
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t ignored = 0;
        std::size_t length = DecodeUtf8(text + i, size - i, &ignored);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// -?digits(.digits)?
bool ValidDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    // Moves i over a run of digits and tells whether there was at least one, so "-", ".5" and "1."
    // are refused while "-1.50" passes.
    auto digits = [&]() {
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    // Anything left over makes the text invalid: "1.5x" stops at i = 3 with a size of 4. An
    // exponent is refused in the same way.
    return i == text.size();
}

// The array kinds whose record carries a lower bound for every dimension.
bool IsOffsetArray(NrbfArrayType type) {
    return type == NrbfArrayType::SingleOffset || type == NrbfArrayType::JaggedOffset ||
           type == NrbfArrayType::RectangularOffset;
}

// State of one pass over one buffer. Run is meant to be called once, since the position, the
// memory total and the tables are not reset; afterwards Read moves the public fields into the
// document. The bytes are only viewed, so the buffer must stay alive until Run returns.
class Parser {
  public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options)
        : bytes_(bytes), options_(options) {}

    void Run();

    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::size_t streamEnd = 0;
    std::unordered_map<std::int32_t, NrbfObject> objects;
    std::map<std::int32_t, std::string> libraries;
    std::optional<NrbfMethodMessage> method;

  private:
    // pos_ is moved only after a check of the bytes left, so it cannot pass the end and the
    // subtraction cannot wrap around.
    std::size_t Left() const { return bytes_.size() - pos_; }
    [[noreturn]] void Fail(std::string message, std::size_t offset) const {
        throw Failure{std::move(message), offset};
    }
    void Need(std::size_t count, std::string_view what) const;
    void Charge(std::size_t bytes) { Charge(bytes, pos_); }
    void Charge(std::size_t bytes, std::size_t offset);

    std::uint8_t U8(std::string_view what);
    template <typename T>
    T Little(std::string_view what);
    std::int32_t I32(std::string_view what) { return Little<std::int32_t>(what); }
    // A non-negative INT32 count whose items take at least minBytesEach bytes of what is left.
    std::int32_t Count(std::string_view what, std::size_t minBytesEach);
    std::string LengthPrefixed(std::string_view what);

    NrbfPrimitiveType ValuePrimitiveType(std::string_view what);
    NrbfValue Primitive(NrbfPrimitiveType type);
    NrbfTypeInfo AdditionalInfo(NrbfBinaryType type, std::string_view owner);

    void Header();
    void Library(std::size_t at);
    std::int32_t Referenceable(std::uint8_t record, std::size_t at, std::size_t depth);
    NrbfObject& NewObject(std::int32_t id, NrbfObjectKind kind, NrbfRecordType record,
                          std::size_t at, bool mustBePositive);
    std::int32_t ClassRecord(NrbfRecordType record, std::size_t at, std::size_t depth);
    std::int32_t StringRecord(std::size_t at);
    std::int32_t ArrayRecord(NrbfRecordType record, std::size_t at, std::size_t depth);
    // One member value or array item of the given type. nullRun, when given, receives the
    // count of an ObjectNullMultiple record (arrays only).
    NrbfValue ReadValue(const NrbfTypeInfo& type, std::size_t depth, std::uint32_t* nullRun);
    void ReadItems(NrbfObject& array, std::uint64_t count, const NrbfTypeInfo& itemType,
                   std::size_t depth);

    void MethodRecord(NrbfRecordType record, std::size_t at);
    void CheckFlags(std::int32_t flags, NrbfRecordType record, std::size_t at) const;
    NrbfValue ValueWithCode(std::string_view what);
    std::string StringValueWithCode(std::string_view what);

    void ResolveReferences();
    void CheckGraph() const;

    std::span<const std::uint8_t> bytes_;
    NrbfReadOptions options_;
    std::size_t pos_ = 0;
    // Total charged so far. It is not lowered when temporary data is freed, so it limits the sum
    // of all charges rather than the memory in use at one moment.
    std::size_t memory_ = 0;
    // Keyed by the object id of the class record that carried the metadata; ClassWithId records
    // look it up here.
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> classInfos_;
    std::vector<PendingReference> references_;
    // Library ids named by member and item types, each with its offset. They are checked at the
    // end, because the library record may follow the type that names it.
    std::vector<std::pair<std::int32_t, std::size_t>> typeLibraries_;
};

void Parser::Need(std::size_t count, std::string_view what) const {
    if (Left() < count) {
        Fail("truncated stream: " + std::string(what) + " needs " + std::to_string(count) +
                 " bytes but only " + std::to_string(Left()) + " are left",
             pos_);
    }
}

void Parser::Charge(std::size_t bytes, std::size_t offset) {
    // Compares against what remains instead of adding first, so a huge request cannot overflow the
    // sum. With a limit of 100 and 90 charged, 10 more pass and 11 fail. The total is raised only
    // after the check.
    if (bytes > options_.maxMemoryBytes - std::min(memory_, options_.maxMemoryBytes)) {
        Fail("the document would take more than the memory limit of " +
                 std::to_string(options_.maxMemoryBytes) + " bytes",
             offset);
    }
    memory_ += bytes;
}

std::uint8_t Parser::U8(std::string_view what) {
    Need(1, what);
    return bytes_[pos_++];
}

template <typename T>
T Parser::Little(std::string_view what) {
    Need(sizeof(T), what);
    // The value is put together from single bytes, lowest first, so the result does not depend on
    // the byte order of the machine: 02 01 read as Int16 is 0x0102, or 258. An unsigned type
    // collects the bits to keep the sign bit out of the shifts.
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::make_unsigned_t<T>>(
            static_cast<std::make_unsigned_t<T>>(bytes_[pos_ + i]) << (8 * i));
    }
    pos_ += sizeof(T);
    return static_cast<T>(value);
}

std::int32_t Parser::Count(std::string_view what, std::size_t minBytesEach) {
    // Taken before the read, so that errors point at the first byte of the count.
    std::size_t at = pos_;
    std::int32_t count = I32(what);
    if (count < 0) {
        Fail(std::string(what) + " " + std::to_string(count) + " is negative", at);
    }
    // Refuses a count the stream cannot hold before a caller reserves memory for it. Dividing
    // avoids an overflowing product: with 11 bytes left and 2 per item, at most 5 items pass.
    // minBytesEach must not be zero.
    if (static_cast<std::size_t>(count) > Left() / minBytesEach) {
        Fail("truncated stream: " + std::string(what) + " " + std::to_string(count) +
                 " needs at least " +
                 std::to_string(static_cast<std::uint64_t>(count) * minBytesEach) +
                 " bytes but only " + std::to_string(Left()) + " are left",
             at);
    }
    return count;
}

std::string Parser::LengthPrefixed(std::string_view what) {
    std::size_t at = pos_;
    // The length is stored in groups of seven bits, lowest first, with the top bit of a byte set
    // when another follows. AC 02 gives 0x2C + (2 << 7) = 300.
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t byte = U8(std::string(what) + " length");
        // The fifth byte supplies bits 28 to 30 only, so a value above 7 would pass the 31-bit
        // range. The test also refuses a continuation bit here, so the loop cannot end in the
        // middle of a length.
        if (i == 4 && byte > 0x07) {
            Fail("length of " + std::string(what) + " is out of range", at);
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // Has to come before the UTF-8 check below, which reads length bytes from the buffer.
    if (length > Left()) {
        Fail("truncated stream: " + std::string(what) + " of " + std::to_string(length) +
                 " bytes but only " + std::to_string(Left()) + " are left",
             at);
    }
    Charge(length);
    const std::uint8_t* start = bytes_.data() + pos_;
    if (!ValidUtf8(start, length)) {
        Fail(std::string(what) + " is not valid UTF-8", at);
    }
    pos_ += length;
    return std::string(reinterpret_cast<const char*>(start), length);
}

NrbfPrimitiveType Parser::ValuePrimitiveType(std::string_view what) {
    std::size_t at = pos_;
    std::uint8_t type = U8(what);
    // The raw byte is tested before the cast, so an unacceptable code is reported at its own
    // offset and does not reach Primitive.
    if (!NrbfIsValuePrimitive(type)) {
        Fail("invalid primitive type " + std::to_string(type) + " for " + std::string(what), at);
    }
    return static_cast<NrbfPrimitiveType>(type);
}

NrbfValue Parser::Primitive(NrbfPrimitiveType type) {
    std::size_t at = pos_;
    switch (type) {
        case NrbfPrimitiveType::Boolean:
            // Any nonzero byte counts as true.
            return NrbfValue::Boolean(U8("Boolean value") != 0);
        case NrbfPrimitiveType::Byte:
            return NrbfValue::Byte(U8("Byte value"));
        case NrbfPrimitiveType::SByte:
            return NrbfValue::SByte(static_cast<std::int8_t>(U8("SByte value")));
        case NrbfPrimitiveType::Char: {
            Need(1, "Char value");
            char32_t codePoint = 0;
            // A Char has no length prefix; its first byte tells whether it takes one, two, three
            // or four bytes, and the position moves by that number.
            std::size_t length = DecodeUtf8(bytes_.data() + pos_, Left(), &codePoint);
            if (length == 0) {
                Fail("Char value is not a valid UTF-8 character", at);
            }
            pos_ += length;
            return NrbfValue::Char(codePoint);
        }
        case NrbfPrimitiveType::Decimal: {
            std::string text = LengthPrefixed("Decimal value");
            // A Decimal stays text from the stream to the document, so no digit is lost and "1.50"
            // keeps its trailing zero.
            if (!ValidDecimal(text)) {
                Fail("malformed Decimal value " + Quote(text), at);
            }
            return NrbfValue::Decimal(std::move(text));
        }
        case NrbfPrimitiveType::Double:
            // The bits are read as an integer and reinterpreted, so Little deals with the byte
            // order and every pattern, NaN included, arrives unchanged.
            return NrbfValue::Double(std::bit_cast<double>(Little<std::uint64_t>("Double value")));
        case NrbfPrimitiveType::Single:
            return NrbfValue::Single(std::bit_cast<float>(Little<std::uint32_t>("Single value")));
        case NrbfPrimitiveType::Int16:
            return NrbfValue::Int16(Little<std::int16_t>("Int16 value"));
        case NrbfPrimitiveType::UInt16:
            return NrbfValue::UInt16(Little<std::uint16_t>("UInt16 value"));
        case NrbfPrimitiveType::Int32:
            return NrbfValue::Int32(Little<std::int32_t>("Int32 value"));
        case NrbfPrimitiveType::UInt32:
            return NrbfValue::UInt32(Little<std::uint32_t>("UInt32 value"));
        case NrbfPrimitiveType::Int64:
            return NrbfValue::Int64(Little<std::int64_t>("Int64 value"));
        case NrbfPrimitiveType::UInt64:
            return NrbfValue::UInt64(Little<std::uint64_t>("UInt64 value"));
        case NrbfPrimitiveType::TimeSpan:
            return NrbfValue::TimeSpan(Little<std::int64_t>("TimeSpan value"));
        case NrbfPrimitiveType::DateTime: {
            // Shifting left by two drops the kind, and the signed shift back spreads bit 61 as the
            // sign. A raw value of 0x4000000000000005 gives kind 1 and 5 ticks; one with the low
            // 62 bits all set and the top two clear gives kind 0 and -1 ticks.
            std::uint64_t raw = Little<std::uint64_t>("DateTime value");
            // Ticks are the low 62 bits (signed), the kind the top two.
            std::int64_t ticks = static_cast<std::int64_t>(raw << 2) >> 2;
            return NrbfValue::DateTime(ticks, static_cast<std::uint8_t>(raw >> 62));
        }
        case NrbfPrimitiveType::Null:
        case NrbfPrimitiveType::String:
            break;
    }
    // Reached for Null and String, which have no plain value form here; ValueWithCode handles both
    // before it calls Primitive.
    Fail("invalid primitive type " + std::to_string(static_cast<int>(type)), at);
}

NrbfTypeInfo Parser::AdditionalInfo(NrbfBinaryType type, std::string_view owner) {
    NrbfTypeInfo info;
    info.binaryType = type;
    // What follows a binary type in the stream depends on that type: a primitive type code, a
    // class name, or a class name with a library id. The remaining types have nothing more to
    // read, and reading a byte for them would shift everything after it.
    switch (type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            info.primitiveType = ValuePrimitiveType(owner);
            break;
        case NrbfBinaryType::SystemClass:
            info.className = LengthPrefixed("class name");
            break;
        case NrbfBinaryType::Class: {
            info.className = LengthPrefixed("class name");
            std::size_t at = pos_;
            info.libraryId = I32("library id");
            // Only noted here; ResolveReferences checks that the library exists once the stream
            // has ended.
            typeLibraries_.emplace_back(info.libraryId, at);
            break;
        }
        default:
            break;
    }
    return info;
}

void Parser::Header() {
    std::uint8_t record = U8("record type");
    if (record != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
        Fail("stream does not begin with a SerializationHeader record (record type " +
                 std::to_string(record) + ")",
             0);
    }
    // Both ids are taken as they come. Whether the root exists cannot be known before the objects
    // are read, so Run checks it at the end.
    rootId = I32("RootId");
    headerId = I32("HeaderId");
    std::size_t at = pos_;
    std::int32_t major = I32("MajorVersion");
    std::int32_t minor = I32("MinorVersion");
    if (major != 1 || minor != 0) {
        Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
             at);
    }
}

void Parser::Library(std::size_t at) {
    std::int32_t id = I32("library id");
    if (id <= 0) {
        Fail("library id " + std::to_string(id) + " is not positive", at);
    }
    std::string name = LengthPrefixed("library name");
    // emplace keeps an existing entry and reports it, so a repeated id is refused instead of
    // renaming a library that earlier classes have already used.
    if (!libraries.emplace(id, std::move(name)).second) {
        Fail("library id " + std::to_string(id) + " is defined twice", at);
    }
}

NrbfObject& Parser::NewObject(std::int32_t id, NrbfObjectKind kind, NrbfRecordType record,
                              std::size_t at, bool mustBePositive) {
    // Zero is refused for every kind, since a root id of 0 means that there is no root object.
    // Class records may have negative ids; strings and arrays ask for positive ones through
    // mustBePositive.
    if (id == 0 || (mustBePositive && id < 0)) {
        Fail(std::string(NrbfRecordTypeName(static_cast<std::uint8_t>(record))) +
                 " has the invalid object id " + std::to_string(id),
             at);
    }
    // The four pointers are an allowance for what the hash table keeps beside each object. The
    // charge comes before the insertion, so the limit stops the growth before it happens.
    Charge(sizeof(NrbfObject) + 4 * sizeof(void*));
    auto [it, inserted] = objects.try_emplace(id);
    if (!inserted) {
        Fail("object id " + std::to_string(id) + " is defined twice", at);
    }
    // unordered_map leaves its elements in place when it grows, so this reference stays valid
    // while nested records add further objects. ClassRecord and ArrayRecord depend on that.
    NrbfObject& object = it->second;
    object.kind = kind;
    object.id = id;
    object.offset = at;
    object.record = record;
    return object;
}

std::int32_t Parser::Referenceable(std::uint8_t record, std::size_t at, std::size_t depth) {
    // Limits the recursion of the parser itself: a top-level record has depth 1 and each record
    // nested inline adds one. Links made by reference are not counted here; CheckGraph measures
    // those.
    if (depth > options_.maxDepth) {
        Fail("objects nest deeper than " + std::to_string(options_.maxDepth) + " levels", at);
    }
    auto type = static_cast<NrbfRecordType>(record);
    switch (type) {
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembers:
        case NrbfRecordType::ClassWithMembers:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes:
            return ClassRecord(type, at, depth);
        case NrbfRecordType::BinaryObjectString:
            return StringRecord(at);
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString:
            return ArrayRecord(type, at, depth);
        default:
            break;
    }
    Fail("record type " + std::to_string(record) + " is not an object", at);
}

std::int32_t Parser::ClassRecord(NrbfRecordType record, std::size_t at, std::size_t depth) {
    std::shared_ptr<const NrbfClassInfo> info;
    std::int32_t id = 0;
    // A ClassWithId record has no metadata of its own, only the id of an earlier class record
    // whose names and types it shares. The other class records bring their metadata with them.
    if (record == NrbfRecordType::ClassWithId) {
        id = I32("object id");
        std::int32_t metadataId = I32("metadata id");
        auto it = classInfos_.find(metadataId);
        if (it == classInfos_.end()) {
            Fail("ClassWithId refers to the metadata of object " + std::to_string(metadataId) +
                     ", which is not an earlier class record",
                 at);
        }
        info = it->second;
    } else {
        auto built = std::make_shared<NrbfClassInfo>();
        id = I32("object id");
        built->name = LengthPrefixed("class name");
        bool typed = record == NrbfRecordType::SystemClassWithMembersAndTypes ||
                     record == NrbfRecordType::ClassWithMembersAndTypes;
        built->hasMemberTypes = typed;
        // A member takes at least one byte for the length of its name and, in a typed record, one
        // more for its binary type.
        std::int32_t count = Count("member count", typed ? 2 : 1);
        Charge(static_cast<std::size_t>(count) * (sizeof(std::string) + sizeof(NrbfTypeInfo)));
        built->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            built->memberNames.push_back(LengthPrefixed("member name"));
        }
        if (typed) {
            // The stream holds the binary types of all members first and the additional details of
            // all members after them, hence two loops. For a Primitive and a String member there
            // are two type bytes and then one primitive code, belonging to the first.
            std::vector<NrbfBinaryType> binaryTypes;
            binaryTypes.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                std::size_t typeAt = pos_;
                std::uint8_t binaryType = U8("member type");
                if (binaryType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
                    Fail("unknown binary type " + std::to_string(binaryType) + " of member " +
                             Quote(built->memberNames[static_cast<std::size_t>(i)]),
                         typeAt);
                }
                binaryTypes.push_back(static_cast<NrbfBinaryType>(binaryType));
            }
            for (std::int32_t i = 0; i < count; ++i) {
                built->memberTypes.push_back(
                    AdditionalInfo(binaryTypes[static_cast<std::size_t>(i)], "member type"));
            }
        } else {
            // Without type information each member is treated as Object, so ReadValue expects a
            // record in front of every value.
            built->memberTypes.assign(static_cast<std::size_t>(count), NrbfTypeInfo::Object());
        }
        if (record == NrbfRecordType::ClassWithMembersAndTypes ||
            record == NrbfRecordType::ClassWithMembers) {
            // The class's own library must already have been read, because its name is copied into
            // the metadata here. Libraries named by member types may come later.
            std::size_t libraryAt = pos_;
            built->libraryId = I32("library id");
            auto library = libraries.find(built->libraryId);
            if (library == libraries.end()) {
                Fail("class " + Quote(built->name) + " refers to library " +
                         std::to_string(built->libraryId) + ", which is not defined before it",
                     libraryAt);
            }
            built->libraryName = library->second;
        }
        info = std::move(built);
    }
    // The object is registered before its members are read, so a nested record that repeats this
    // id is refused as a duplicate.
    NrbfObject& object = NewObject(id, NrbfObjectKind::Class, record, at, false);
    if (record != NrbfRecordType::ClassWithId) {
        // Stored before the members are read, so that a member of the same class, such as the next
        // node of a list, can already reuse the metadata through ClassWithId. Objects read from
        // ClassWithId records are not entered, so a metadata id has to name the record that
        // carried the metadata.
        classInfos_[id] = info;
    }
    object.classInfo = info;
    std::size_t count = info->memberNames.size();
    Charge(count * sizeof(NrbfValue));
    object.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The null pointer tells ReadValue that this is a single value, for which a run of nulls
        // is refused.
        object.values.push_back(ReadValue(info->memberTypes[i], depth, nullptr));
        Charge(object.values.back().Text().size());
    }
    return id;
}

std::int32_t Parser::StringRecord(std::size_t at) {
    std::int32_t id = I32("object id");
    std::string text = LengthPrefixed("string value");
    NrbfObject& object =
        NewObject(id, NrbfObjectKind::String, NrbfRecordType::BinaryObjectString, at, true);
    object.text = std::move(text);
    return id;
}

std::int32_t Parser::ArrayRecord(NrbfRecordType record, std::size_t at, std::size_t depth) {
    std::int32_t id = I32("object id");
    NrbfArrayType arrayType = NrbfArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    NrbfTypeInfo itemType;
    // A BinaryArray spells out its kind, rank, lengths, any lower bounds and item type, in that
    // order. The three short records have one dimension and give only a length, followed by a
    // primitive code for ArraySinglePrimitive.
    if (record == NrbfRecordType::BinaryArray) {
        std::size_t kindAt = pos_;
        std::uint8_t kind = U8("array kind");
        if (kind > static_cast<std::uint8_t>(NrbfArrayType::RectangularOffset)) {
            Fail("unknown BinaryArray kind " + std::to_string(kind), kindAt);
        }
        arrayType = static_cast<NrbfArrayType>(kind);
        std::size_t rankAt = pos_;
        std::int32_t rank = I32("array rank");
        // Only the rectangular kinds may have more than one dimension; single and jagged arrays
        // must state a rank of 1.
        bool single = arrayType != NrbfArrayType::Rectangular &&
                      arrayType != NrbfArrayType::RectangularOffset;
        if (rank < 1 || rank > kMaxRank || (single && rank != 1)) {
            Fail("array rank " + std::to_string(rank) + " does not fit its kind", rankAt);
        }
        // Checks all the lengths together, so a short stream is refused before the first of them
        // is stored.
        Need(static_cast<std::size_t>(rank) * 4, "array lengths");
        std::uint64_t product = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::size_t lengthAt = pos_;
            std::int32_t length = I32("array length");
            if (length < 0) {
                Fail("array length " + std::to_string(length) + " is negative", lengthAt);
            }
            lengths.push_back(length);
            // The product is at most 2147483647 before each step and a length is no larger, so the
            // multiplication fits in 64 bits. [65536, 65536] gives 4294967296 and is refused. A
            // zero length makes the product 0, and later lengths cannot raise it again.
            product *= static_cast<std::uint64_t>(length);
            if (product > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail("array of more than 2147483647 items", lengthAt);
            }
        }
        // The nested arrays of a rectangular array are charged like items, so that a shape such
        // as [2147483647, 0] cannot stand for billions of empty rows.
        std::uint64_t prefix = 1;
        std::uint64_t nested = 0;
        // The last dimension is left out because ReadItems charges the items themselves. For [2,
        // 3, 4] the nested arrays are 2 + 6 = 8. Once the sum passes the limit, counting on is
        // pointless, and limit + 1 is enough to make Charge fail.
        for (std::size_t i = 0; i + 1 < lengths.size(); ++i) {
            prefix *= static_cast<std::uint64_t>(lengths[i]);
            nested += prefix;
            if (nested > options_.maxMemoryBytes) {
                break;
            }
        }
        Charge(
            static_cast<std::size_t>(std::min<std::uint64_t>(nested, options_.maxMemoryBytes + 1)) *
            sizeof(NrbfValue));
        // Only the offset kinds store lower bounds. The others get zeros, so lowerBounds has one
        // entry per dimension for every array.
        if (IsOffsetArray(arrayType)) {
            Need(static_cast<std::size_t>(rank) * 4, "array lower bounds");
            for (std::int32_t i = 0; i < rank; ++i) {
                lowerBounds.push_back(I32("array lower bound"));
            }
        } else {
            lowerBounds.assign(static_cast<std::size_t>(rank), 0);
        }
        std::size_t typeAt = pos_;
        std::uint8_t binaryType = U8("array item type");
        if (binaryType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            Fail("unknown binary type " + std::to_string(binaryType) + " of array items", typeAt);
        }
        itemType = AdditionalInfo(static_cast<NrbfBinaryType>(binaryType), "array item type");
    } else {
        std::int32_t length = I32("array length");
        if (length < 0) {
            // The length has been read already, so its first byte lies four back.
            Fail("array length " + std::to_string(length) + " is negative", pos_ - 4);
        }
        lengths.push_back(length);
        lowerBounds.push_back(0);
        // An ArraySingleObject record states no item type and keeps the default of NrbfTypeInfo.
        if (record == NrbfRecordType::ArraySinglePrimitive) {
            itemType = NrbfTypeInfo::Primitive(ValuePrimitiveType("array item type"));
        } else if (record == NrbfRecordType::ArraySingleString) {
            itemType = NrbfTypeInfo::String();
        }
    }
    // Registered before the items are read, so an item nested inside cannot take the same id.
    NrbfObject& array = NewObject(id, NrbfObjectKind::Array, record, at, true);
    array.arrayType = arrayType;
    array.lengths = std::move(lengths);
    array.lowerBounds = std::move(lowerBounds);
    array.itemType = itemType;
    // Cannot overflow: the lengths of a BinaryArray were checked as a product above, and the other
    // records have a single length. A zero in any dimension means that no items follow.
    std::uint64_t count = 1;
    for (std::int32_t length : array.lengths) {
        count *= static_cast<std::uint64_t>(length);
    }
    ReadItems(array, count, array.itemType, depth);
    return id;
}

void Parser::ReadItems(NrbfObject& array, std::uint64_t count, const NrbfTypeInfo& itemType,
                       std::size_t depth) {
    bool primitive = itemType.binaryType == NrbfBinaryType::Primitive;
    if (primitive) {
        // The minimum of 1 keeps the division below defined and is right for variable-sized items,
        // which take at least one byte. With 4 bytes per item and 39 bytes left, 39 / 4 = 9, so an
        // array of 10 is refused before anything is reserved.
        std::size_t each = std::max<std::size_t>(1, NrbfPrimitiveSize(itemType.primitiveType));
        if (count > Left() / each) {
            Fail("truncated stream: array of " + std::to_string(count) + " " +
                     NrbfPrimitiveTypeName(itemType.primitiveType) + " items needs at least " +
                     std::to_string(count * each) + " bytes but only " + std::to_string(Left()) +
                     " are left",
                 pos_);
        }
    }
    // Null runs let a few bytes stand for many items, so only what the bytes left can hold is
    // reserved up front; the rest is charged as it comes.
    std::size_t charged = static_cast<std::size_t>(std::min<std::uint64_t>(count, Left()));
    Charge(charged * sizeof(NrbfValue));
    array.values.reserve(charged);
    while (array.values.size() < count) {
        std::size_t at = pos_;
        std::uint32_t nullRun = 0;
        // Primitive items are bare values without a record in front, so there is no place for a
        // null run and no pointer is passed.
        NrbfValue value = ReadValue(itemType, depth, primitive ? nullptr : &nullRun);
        std::size_t size = array.values.size();
        std::size_t grown = size + (nullRun > 0 ? nullRun : 1);
        // Has to precede the charge and the resize, so that a run cannot push the array past its
        // count. The loop condition keeps count - size above zero.
        if (nullRun > count - size) {
            Fail("a run of " + std::to_string(nullRun) + " nulls overruns the array (" +
                     std::to_string(count - size) + " items left)",
                 at);
        }
        // charged starts with what was reserved, so only growth beyond it costs anything more.
        if (grown > charged) {
            Charge((grown - charged) * sizeof(NrbfValue));
            charged = grown;
        }
        Charge(value.Text().size());
        if (nullRun > 0) {
            // The new items are default-constructed, so a default NrbfValue has to stand for null.
            // The value returned for the run is not added as well.
            array.values.resize(grown);
        } else {
            array.values.push_back(std::move(value));
        }
    }
}

NrbfValue Parser::ReadValue(const NrbfTypeInfo& type, std::size_t depth, std::uint32_t* nullRun) {
    if (type.binaryType == NrbfBinaryType::Primitive) {
        return Primitive(type.primitiveType);
    }
    // A String slot accepts a string record, a reference to a string or a null; other object
    // records and typed primitives are refused.
    bool stringOnly = type.binaryType == NrbfBinaryType::String;
    // Repeats only for library records, which may stand in front of a value. Each is registered
    // and the next record is tried, until one yields the value or fails.
    for (;;) {
        std::size_t at = pos_;
        std::uint8_t record = U8("record type");
        switch (static_cast<NrbfRecordType>(record)) {
            case NrbfRecordType::BinaryLibrary:
                Library(at);
                continue;
            case NrbfRecordType::ObjectNull:
                return NrbfValue::Null();
            case NrbfRecordType::BinaryObjectString:
                // The text is kept in the object table and the value holds just the id, the same
                // form that a reference has.
                return NrbfValue::Object(StringRecord(at));
            case NrbfRecordType::MemberReference: {
                std::int32_t id = I32("reference id");
                // A reference must be positive, so an object with a negative id can be nested
                // inline but not referred to.
                if (id <= 0) {
                    Fail("MemberReference to the invalid object id " + std::to_string(id), at);
                }
                // The target may lie further on in the stream, so its existence and, for a String
                // slot, its kind are checked later.
                references_.push_back({id, at, stringOnly});
                return NrbfValue::Object(id);
            }
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: {
                if (nullRun == nullptr) {
                    Fail(std::string(NrbfRecordTypeName(record)) +
                             " stands for a single value here (only array items may use it)",
                         at);
                }
                // The short form holds the count in one byte and the long form in a signed INT32,
                // so a negative count can occur. Zero is refused too: ReadItems takes a run of 0
                // to mean an ordinary value.
                std::int64_t run =
                    record == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256)
                        ? U8("null count")
                        : I32("null count");
                if (run <= 0) {
                    Fail("null count " + std::to_string(run) + " is not positive", at);
                }
                *nullRun = static_cast<std::uint32_t>(run);
                // Stands for the whole run; the caller finds out how many items it covers from
                // nullRun.
                return NrbfValue::Null();
            }
            case NrbfRecordType::MemberPrimitiveTyped:
                if (!stringOnly) {
                    // A primitive in a slot without a primitive type brings its own type code in
                    // front of the value.
                    return Primitive(ValuePrimitiveType("MemberPrimitiveTyped type"));
                }
                break;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                if (!stringOnly) {
                    // The one place where the depth grows, and so where the limit in Referenceable
                    // takes hold of nested records.
                    return NrbfValue::Object(Referenceable(record, at, depth + 1));
                }
                break;
            default:
                // A name of "?" is taken to mean that the number is no record type at all. This
                // separates corrupt data from a known record in the wrong place, which leaves the
                // switch and is reported below.
                if (std::string_view(NrbfRecordTypeName(record)) == "?") {
                    Fail("unknown record type " + std::to_string(record), at);
                }
                break;
        }
        Fail(std::string(NrbfRecordTypeName(record)) + " record cannot stand for " +
                 (stringOnly ? "a string value" : "a member value"),
             at);
    }
}

void Parser::CheckFlags(std::int32_t flags, NrbfRecordType record, std::size_t at) const {
    using namespace NrbfMessageFlags;
    // Each constant gathers the flags of one group, of which at most one may be set; a group with
    // none set is accepted.
    const std::int32_t args = flags & (NoArgs | ArgsInline | ArgsIsArray | ArgsInArray);
    const std::int32_t context = flags & (NoContext | ContextInline | ContextInArray);
    const std::int32_t signature = flags & MethodSignatureInArray;
    const std::int32_t returns =
        flags & (NoReturnValue | ReturnValueVoid | ReturnValueInline | ReturnValueInArray);
    const std::int32_t exception = flags & ExceptionInArray;
    const std::int32_t generic = flags & GenericMethod;
    // Puts the flags together again from the groups, so any bit that belongs to none of them makes
    // known differ from flags.
    const std::int32_t known =
        args | context | signature | returns | exception | generic | (flags & PropertiesInArray);
    auto bits = [](std::int32_t v) { return std::popcount(static_cast<std::uint32_t>(v)); };
    // ArgsInline together with ArgsIsArray, for example, gives a bit count of 2 and fails. An
    // exception excludes arguments, a return value and a method signature, and a signature
    // excludes a return value.
    bool valid = known == flags && bits(args) <= 1 && bits(context) <= 1 && bits(returns) <= 1 &&
                 !(args && exception) && !(returns && exception) && !(returns && signature) &&
                 !(exception && signature);
    // A call can have neither a return value nor an exception, while a return can have neither a
    // method signature nor the generic flag.
    if (record == NrbfRecordType::MethodCall) {
        valid = valid && returns == 0 && exception == 0;
    } else {
        valid = valid && signature == 0 && generic == 0;
    }
    if (!valid) {
        Fail("invalid message flags " + std::to_string(flags) + " of " +
                 NrbfRecordTypeName(static_cast<std::uint8_t>(record)),
             at);
    }
}

NrbfValue Parser::ValueWithCode(std::string_view what) {
    std::size_t at = pos_;
    std::uint8_t type = U8(what);
    // Values in a method record always start with a type code. Null and String are dealt with here
    // because Primitive refuses both.
    if (type == static_cast<std::uint8_t>(NrbfPrimitiveType::Null)) {
        return NrbfValue::Null();
    }
    if (type == static_cast<std::uint8_t>(NrbfPrimitiveType::String)) {
        return NrbfValue::String(LengthPrefixed(what));
    }
    if (!NrbfIsValuePrimitive(type)) {
        Fail("invalid primitive type " + std::to_string(type) + " for " + std::string(what), at);
    }
    return Primitive(static_cast<NrbfPrimitiveType>(type));
}

std::string Parser::StringValueWithCode(std::string_view what) {
    std::size_t at = pos_;
    std::uint8_t type = U8(what);
    // A null is refused as well: the names and the call context must be present as strings
    // whenever they are read.
    if (type != static_cast<std::uint8_t>(NrbfPrimitiveType::String)) {
        Fail(std::string(what) + " has the type code " + std::to_string(type) +
                 " instead of 18 (String)",
             at);
    }
    return LengthPrefixed(what);
}

void Parser::MethodRecord(NrbfRecordType record, std::size_t at) {
    using namespace NrbfMessageFlags;
    // The document has room for one message, so a second would overwrite the first.
    if (method) {
        Fail("a second method call or return record", at);
    }
    NrbfMethodMessage message;
    message.record = record;
    message.flags = I32("message flags");
    // Checked before the flags are used, since they decide which fields are read next; a
    // contradictory set would make the following bytes be taken for the wrong thing.
    CheckFlags(message.flags, record, at);
    if (record == NrbfRecordType::MethodCall) {
        message.methodName = StringValueWithCode("method name");
        message.typeName = StringValueWithCode("type name");
    } else if (message.flags & ReturnValueInline) {
        message.returnValue = ValueWithCode("return value");
    }
    // The order of these blocks is the order of the fields in the stream. Only the inline forms
    // are read here; flags that place the context or arguments in an array leave these fields
    // unset.
    if (message.flags & ContextInline) {
        message.callContext = StringValueWithCode("call context");
    }
    if (message.flags & ArgsInline) {
        // Every argument takes at least the byte of its type code.
        std::int32_t count = Count("argument count", 1);
        Charge(static_cast<std::size_t>(count) * sizeof(NrbfValue));
        // Created even when the count is 0, so an empty argument list can be told from a message
        // without inline arguments.
        message.args.emplace();
        message.args->reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            message.args->push_back(ValueWithCode("argument"));
        }
    }
    method = std::move(message);
}

void Parser::ResolveReferences() {
    for (const PendingReference& reference : references_) {
        // By now every record has been read, so an id missing from the table is missing from the
        // stream, and forward references are found like backward ones.
        auto it = objects.find(reference.id);
        if (it == objects.end()) {
            Fail("MemberReference to object " + std::to_string(reference.id) +
                     ", which is not in the stream",
                 reference.offset);
        }
        if (reference.wantString && it->second.kind != NrbfObjectKind::String) {
            Fail("a string member refers to object " + std::to_string(reference.id) +
                     ", which is not a string",
                 reference.offset);
        }
        // A string reached by reference is used as its text wherever it is reached, so its
        // text counts once per reference.
        if (it->second.kind == NrbfObjectKind::String) {
            // The offset is passed on because pos_ is already at the end of the stream and would
            // point the error at the wrong place.
            Charge(it->second.text.size(), reference.offset);
        }
    }
    for (const auto& [libraryId, offset] : typeLibraries_) {
        if (!libraries.contains(libraryId)) {
            Fail("a member type refers to library " + std::to_string(libraryId) +
                     ", which is not in the stream",
                 offset);
        }
    }
}

// Walks every object once (iteratively, so deep graphs cannot exhaust the stack): a reference
// back to an object still being walked is a cycle; the longest chain must fit maxDepth.
void Parser::CheckGraph() const {
    enum class State : std::uint8_t { Walking, Done };
    struct Mark {
        State state;
        // Number of objects on the longest chain that starts here, counting this one. It is 0 and
        // without meaning while the state is Walking.
        std::size_t depth;
    };
    struct Frame {
        const NrbfObject* object;
        // Index of the value to look at next, which lets the walk resume an object after finishing
        // one of its children.
        std::size_t next;
        std::size_t deepest;  // deepest finished child
    };
    std::unordered_map<std::int32_t, Mark> marks;
    marks.reserve(objects.size());
    std::vector<Frame> stack;
    // Every object serves as a starting point, because some may not be reachable from the root;
    // those already marked by an earlier walk are skipped.
    for (const auto& [rootIdOfWalk, start] : objects) {
        if (marks.contains(rootIdOfWalk)) {
            continue;
        }
        marks[rootIdOfWalk] = {State::Walking, 0};
        stack.push_back({&start, 0, 0});
        while (!stack.empty()) {
            // Points into the vector, so a push_back or pop_back below can invalidate it. It must
            // not be used after either, and each turn of the loop fetches it again.
            Frame& frame = stack.back();
            const NrbfObject& object = *frame.object;
            if (frame.next >= object.values.size()) {
                // An object without children has depth 1. In a chain A to B to C the walk finishes
                // C with 1, B with 2 and A with 3.
                std::size_t depth = frame.deepest + 1;
                if (depth > options_.maxDepth) {
                    Fail("object graph nests deeper than " + std::to_string(options_.maxDepth) +
                             " levels",
                         object.offset);
                }
                marks[object.id] = {State::Done, depth};
                stack.pop_back();
                if (!stack.empty()) {
                    // Passes the result up to the object that led here, which may have a deeper
                    // child already.
                    stack.back().deepest = std::max(stack.back().deepest, depth);
                }
                continue;
            }
            // next moves on before the child is pushed; otherwise the walk would come back to the
            // same value and never finish.
            const NrbfValue& value = object.values[frame.next++];
            if (!value.IsObject()) {
                continue;
            }
            auto mark = marks.find(value.ObjectId());
            if (mark == marks.end()) {
                marks[value.ObjectId()] = {State::Walking, 0};
                // at finds the id, as ResolveReferences has confirmed every reference and objects
                // nested inline are registered when they are read.
                stack.push_back({&objects.at(value.ObjectId()), 0, 0});
            } else if (mark->second.state == State::Walking) {
                // Walking means that the object is still on the stack, so this value leads back to
                // one of its own ancestors or to itself.
                Fail("reference cycle through object " + std::to_string(value.ObjectId()),
                     object.offset);
            } else {
                // A shared child is not walked again; its stored depth is enough, which keeps the
                // work in proportion to the number of values even when many objects share
                // children.
                frame.deepest = std::max(frame.deepest, mark->second.depth);
            }
        }
    }
}

void Parser::Run() {
    Header();
    for (bool ended = false; !ended;) {
        std::size_t at = pos_;
        std::uint8_t record = U8("record type");
        switch (static_cast<NrbfRecordType>(record)) {
            case NrbfRecordType::MessageEnd:
                ended = true;
                break;
            case NrbfRecordType::BinaryLibrary:
                Library(at);
                break;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                // The returned id is not needed here: the object is in the table already.
                // Top-level records start at depth 1.
                Referenceable(record, at, 1);
                break;
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn:
                MethodRecord(static_cast<NrbfRecordType>(record), at);
                break;
            case NrbfRecordType::SerializedStreamHeader:
                // Fail does not return, so control cannot run on into the default case.
                Fail("a second SerializationHeader record", at);
            default:
                if (std::string_view(NrbfRecordTypeName(record)) == "?") {
                    Fail("unknown record type " + std::to_string(record), at);
                }
                Fail(
                    std::string(NrbfRecordTypeName(record)) + " record outside of a class or array",
                    at);
        }
    }
    // The position just after the MessageEnd byte; whatever follows in the buffer is ignored.
    streamEnd = pos_;
    ResolveReferences();
    // A root id of 0 is accepted only with a method message; any other id must name an object that
    // was read. The error gives offset 1 because the root id follows the one-byte record type at
    // the start.
    if (rootId == 0 ? !method : !objects.contains(rootId)) {
        Fail("the root object " + std::to_string(rootId) + " is not in the stream", 1);
    }
    // Comes after ResolveReferences on purpose, since it looks up every id without testing whether
    // it exists.
    CheckGraph();
}

}  // namespace

std::string NrbfError::What() const {
    return message + " at offset " + std::to_string(offset);
}

NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes,
                                const NrbfReadOptions& options) {
    NrbfReadResult result;
    try {
        Parser parser(bytes, options);
        parser.Run();
        // Filled in here because the document's fields are private and open only to NrbfReader.
        // The tables are moved, as the parser is about to be destroyed.
        NrbfDocument document;
        document.rootId_ = parser.rootId;
        document.headerId_ = parser.headerId;
        document.streamEnd_ = parser.streamEnd;
        document.objects_ = std::move(parser.objects);
        document.libraries_ = std::move(parser.libraries);
        document.method_ = std::move(parser.method);
        // With a root id of 0 the root value stays as it was constructed.
        if (document.rootId_ != 0) {
            document.rootValue_ = NrbfValue::Object(document.rootId_);
        }
        // The last step of the try block, so result.document is set only when parsing and all
        // checks have succeeded.
        result.document = std::move(document);
    } catch (const Failure& failure) {
        result.error = {failure.message, failure.offset};
    } catch (const std::bad_alloc&) {
        // The exception does not say where in the stream it arose, so the offset is simply 0.
        result.error = {"out of memory while reading the stream", 0};
    }
    return result;
}

NrbfReadResult NrbfReader::ReadFile(const std::string& path, const NrbfReadOptions& options) {
    NrbfReadResult result;
    // Opened at its end, so that tellg below gives the size of the file.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        result.error = {"cannot open " + Quote(path), 0};
        return result;
    }
    std::streamoff size = file.tellg();
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size < 0 || static_cast<std::uint64_t>(size) > options.maxFileBytes) {
        result.error = {"file " + Quote(path) + " is larger than " +
                            std::to_string(options.maxFileBytes) + " bytes",
                        0};
        return result;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Back to the beginning, because opening with ate left the position at the end.
    file.seekg(0);
    // Reading fewer bytes than size also counts as a failure, for instance when the file has
    // shrunk since it was measured.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        result.error = {"cannot read " + Quote(path), 0};
        return result;
    }
    // The buffer is needed only during this call, as the parser copies the texts it keeps into
    // strings of their own.
    return Read(bytes, options);
}

}  // namespace engine
