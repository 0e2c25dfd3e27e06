// A typed look at one value of a document: members by name, strings, numbers, arrays, the items
// of a generic list and float arrays. A view of a missing value answers "nothing" everywhere,
// so chains like view.Member("a").Member("b").AsInt32() need no checks between the steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfObject.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine {

class NrbfDocument;

class NrbfView {
  public:
    NrbfView() = default;  // missing
    NrbfView(const NrbfDocument* document, const NrbfValue* value);

    bool Exists() const { return value_ != nullptr; }
    bool IsNull() const { return value_ != nullptr && value_->IsNull(); }
    const NrbfValue* Value() const { return value_; }
    // The string, class or array object the value refers to, nullptr otherwise.
    const NrbfObject* Object() const;
    bool IsClass() const;
    bool IsArray() const;
    bool IsString() const;               // a string object or an inline string
    std::string_view ClassName() const;  // empty when not a class

    // The member of a class of that name; missing when absent or not a class.
    NrbfView Member(std::string_view name) const;

    std::optional<std::string> AsString() const;
    // Integers of any width whose value fits; nothing for other kinds.
    std::optional<std::int32_t> AsInt32() const;
    std::optional<std::int64_t> AsInt64() const;
    // Single or Double.
    std::optional<double> AsDouble() const;

    // The items of an array of any kind, in row-major order.
    std::optional<std::vector<NrbfView>> Items() const;
    // The items of a generic list object (members _items and _size): the first _size entries of
    // _items. Nothing when the value is not such a list or _size is out of range.
    std::optional<std::vector<NrbfView>> ListItems() const;
    // An array whose items are all Single values (a float[]).
    std::optional<std::vector<float>> AsSingleArray() const;

  private:
    const NrbfDocument* document_ = nullptr;
    const NrbfValue* value_ = nullptr;
};

}  // namespace engine
