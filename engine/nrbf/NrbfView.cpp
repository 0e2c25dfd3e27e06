/*
 * Gives read access to a document through pairs of pointers, one to the document and one to a
 * value in it. Object turns a reference into the object it names, and the class, array and string
 * queries build on that, while the numeric ones read the value directly. A missing view has a null
 * value pointer and yields further missing views or nullopt. Views own nothing, so the document
 * must outlive them and its values must not move meanwhile.
 */
#include "engine/nrbf/NrbfView.h"

#include <limits>

#include "engine/nrbf/NrbfDocument.h"

namespace engine {

NrbfView::NrbfView(const NrbfDocument* document, const NrbfValue* value)
    : document_(document), value_(value) {}

const NrbfObject* NrbfView::Object() const {
    // Makes the missing view work everywhere: the methods that go through Object then take their
    // not-found path without a test of their own.
    if (document_ == nullptr || value_ == nullptr) {
        return nullptr;
    }
    return document_->Resolve(*value_);
}

bool NrbfView::IsClass() const {
    const NrbfObject* object = Object();
    return object != nullptr && object->kind == NrbfObjectKind::Class;
}

bool NrbfView::IsArray() const {
    const NrbfObject* object = Object();
    return object != nullptr && object->kind == NrbfObjectKind::Array;
}

bool NrbfView::IsString() const {
    // An inline string has no object id to resolve, so it is recognised by its kind before the
    // lookup.
    if (value_ != nullptr && value_->Kind() == NrbfValueKind::String) {
        return true;
    }
    const NrbfObject* object = Object();
    return object != nullptr && object->kind == NrbfObjectKind::String;
}

std::string_view NrbfView::ClassName() const {
    const NrbfObject* object = Object();
    return object != nullptr ? std::string_view(object->ClassName()) : std::string_view();
}

NrbfView NrbfView::Member(std::string_view name) const {
    const NrbfObject* object = Object();
    if (object == nullptr) {
        return {};
    }
    const NrbfValue* member = object->Member(name);
    // Points at the member inside the document's object, so no value is copied. A member that
    // holds null still gives a view for which Exists is true and IsNull is true.
    return member != nullptr ? NrbfView(document_, member) : NrbfView();
}

std::optional<std::string> NrbfView::AsString() const {
    if (value_ != nullptr && value_->Kind() == NrbfValueKind::String) {
        return value_->Text();
    }
    const NrbfObject* object = Object();
    if (object != nullptr && object->kind == NrbfObjectKind::String) {
        return object->text;
    }
    return std::nullopt;
}

std::optional<std::int64_t> NrbfView::AsInt64() const {
    if (value_ == nullptr) {
        return std::nullopt;
    }
    switch (value_->Kind()) {
        case NrbfValueKind::SByte:
        case NrbfValueKind::Int16:
        case NrbfValueKind::Int32:
        case NrbfValueKind::Int64:
            return value_->AsInt64();
        case NrbfValueKind::Byte:
        case NrbfValueKind::UInt16:
        case NrbfValueKind::UInt32:
        case NrbfValueKind::UInt64:
            // Refuses unsigned values from 2^63 up, which the cast would turn negative:
            // 9223372036854775807 is returned, 9223372036854775808 gives nothing.
            if (value_->AsUInt64() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(value_->AsUInt64());
            }
            return std::nullopt;
        // Boolean, Char, DateTime and TimeSpan also keep their value in the integer bits, but they
        // are not treated as integers.
        default:
            return std::nullopt;
    }
}

// Goes through the 64-bit reading so that the range is tested before narrowing. A UInt32 of
// 3000000000 gives nothing instead of a negative number.
std::optional<std::int32_t> NrbfView::AsInt32() const {
    std::optional<std::int64_t> wide = AsInt64();
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

std::optional<double> NrbfView::AsDouble() const {
    if (value_ != nullptr &&
        (value_->Kind() == NrbfValueKind::Single || value_->Kind() == NrbfValueKind::Double)) {
        return value_->AsDouble();
    }
    return std::nullopt;
}

// Null items are kept as views too, so an index here matches the position in the array.
std::optional<std::vector<NrbfView>> NrbfView::Items() const {
    const NrbfObject* object = Object();
    if (object == nullptr || object->kind != NrbfObjectKind::Array) {
        return std::nullopt;
    }
    std::vector<NrbfView> items;
    items.reserve(object->values.size());
    for (const NrbfValue& item : object->values) {
        items.emplace_back(document_, &item);
    }
    return items;
}

std::optional<std::vector<NrbfView>> NrbfView::ListItems() const {
    if (!IsClass()) {
        return std::nullopt;
    }
    std::optional<std::int32_t> size = Member("_size").AsInt32();
    std::optional<std::vector<NrbfView>> items = Member("_items").Items();
    // The array behind a list is usually longer than the list, with unused entries at the end.
    // With _size 3 and four entries in _items the resize below drops the last view; a _size of 5
    // or -1 gives nothing, so resize never has to add entries.
    if (!size || !items || *size < 0 || static_cast<std::size_t>(*size) > items->size()) {
        return std::nullopt;
    }
    items->resize(static_cast<std::size_t>(*size));
    return items;
}

std::optional<std::vector<float>> NrbfView::AsSingleArray() const {
    const NrbfObject* object = Object();
    if (object == nullptr || object->kind != NrbfObjectKind::Array) {
        return std::nullopt;
    }
    std::vector<float> floats;
    floats.reserve(object->values.size());
    for (const NrbfValue& item : object->values) {
        // A single item of another kind, null included, rejects the whole array. An array without
        // items never gets here and gives an empty vector, whatever its declared item type.
        if (item.Kind() != NrbfValueKind::Single) {
            return std::nullopt;
        }
        floats.push_back(item.AsSingle());
    }
    return floats;
}

}  // namespace engine
