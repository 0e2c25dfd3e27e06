// A whole MS-NRBF stream as read: its objects by id, its libraries, the root id and, for a
// remoting message, the method call or return record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/NrbfObject.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine {

class NrbfView;

// A BinaryMethodCall or BinaryMethodReturn record.
struct NrbfMethodMessage {
    NrbfRecordType record = NrbfRecordType::MethodCall;
    std::int32_t flags = 0;
    std::string methodName;  // call only
    std::string typeName;    // call only
    std::optional<std::string> callContext;
    std::optional<std::vector<NrbfValue>> args;
    std::optional<NrbfValue> returnValue;  // return only
};

class NrbfDocument {
  public:
    std::int32_t RootId() const { return rootId_; }
    std::int32_t HeaderId() const { return headerId_; }
    // Bytes up to and including the MessageEnd record; anything after it is not read.
    std::size_t StreamEnd() const { return streamEnd_; }

    const NrbfObject* Find(std::int32_t id) const;
    const NrbfObject* Root() const { return Find(rootId_); }
    // The object a value refers to (nullptr for values that are not objects).
    const NrbfObject* Resolve(const NrbfValue& value) const;
    const std::unordered_map<std::int32_t, NrbfObject>& Objects() const { return objects_; }
    const std::map<std::int32_t, std::string>& Libraries() const { return libraries_; }
    const std::optional<NrbfMethodMessage>& Method() const { return method_; }

    // A view of the root object for the typed helpers.
    NrbfView RootView() const;

  private:
    friend class NrbfReader;

    std::int32_t rootId_ = 0;
    std::int32_t headerId_ = 0;
    std::size_t streamEnd_ = 0;
    std::unordered_map<std::int32_t, NrbfObject> objects_;
    std::map<std::int32_t, std::string> libraries_;
    std::optional<NrbfMethodMessage> method_;
    NrbfValue rootValue_;
};

}  // namespace engine
