// The two shapes of table manager: a lazily created single instance holding its rows in an
// insertion-ordered dictionary by key (a repeated key replaces the row in the first row's
// place), or, for the crops, a plain list in file order. Lookups of absent keys give null.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/config/ConfigRowReader.h"
#include "data/config/DynamicPacket.h"
#include "data/config/OrderedMap.h"

namespace hx {

template <class Derived, class Row, class Key>
class ConfigDictMgr {
  public:
    using RowType = Row;
    using KeyType = Key;
    using RowPtr = std::shared_ptr<Row>;

    static Derived& Instance() {
        if (!mInstance) {
            mInstance = std::make_unique<Derived>();
        }
        return *mInstance;
    }
    // Drops the instance; the next Instance() starts empty (tests and tools).
    static void Reset() { mInstance.reset(); }

    const OrderedMap<Key, RowPtr>& Dict() const { return mDict; }

    void Deserialize(DynamicPacket& packet) {
        const int32_t count = ReadConfigRowCount(packet, Derived::TableName);
        for (int32_t i = 0; i < count; ++i) {
            RowPtr row = ReadConfigRow<Row>(packet, Derived::TableName, i, count);
            const Key key = Derived::KeyOf(*row);
            mDict.InsertOrAssign(key, std::move(row));
        }
    }

  protected:
    RowPtr Find(const Key& key) const {
        const RowPtr* found = mDict.Find(key);
        return found ? *found : nullptr;
    }

    OrderedMap<Key, RowPtr> mDict;

  private:
    static inline std::unique_ptr<Derived> mInstance;
};

template <class Derived, class Row>
class ConfigListMgr {
  public:
    using RowType = Row;
    using RowPtr = std::shared_ptr<Row>;

    static Derived& Instance() {
        if (!mInstance) {
            mInstance = std::make_unique<Derived>();
        }
        return *mInstance;
    }
    static void Reset() { mInstance.reset(); }

    const std::vector<RowPtr>& List() const { return mList; }

    void Deserialize(DynamicPacket& packet) {
        const int32_t count = ReadConfigRowCount(packet, Derived::TableName);
        for (int32_t i = 0; i < count; ++i) {
            mList.push_back(ReadConfigRow<Row>(packet, Derived::TableName, i, count));
        }
    }

  protected:
    std::vector<RowPtr> mList;

  private:
    static inline std::unique_ptr<Derived> mInstance;
};

}  // namespace hx
