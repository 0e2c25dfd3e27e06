// Base of the records read from and written to JSON text. JsonDataBaseT<T> (the form over the
// record type) gives the text form: the record's JSON text.
#pragma once

#include <string>

#include "core/ClassExtension.h"
#include "core/UtilsJson.h"

namespace hx {

class JsonDataBase : public ClassExtension {
  public:
    virtual void Clear() {}
    virtual void Init() {}
    virtual void Reset() {
        Clear();
        Init();
    }
    // The record's JSON text.
    virtual std::string ToString() const = 0;
};

// Derive a record R from JsonDataBaseT<R>; R lists its members with Reflect.
template <class T>
class JsonDataBaseT : public JsonDataBase {
  public:
    std::string ToString() const override {
        return UtilsJson<T>::ConvertToJsonString(static_cast<const T&>(*this));
    }
};

}  // namespace hx
