// The kinds and list tags of recycle-view items, and the click handler type.
#pragma once

#include <functional>
#include <memory>

namespace hx {

class JsonDataBase;

enum class RecycleViewItemType : int { Normal = 0, Extra = 9 };

// Which list an item belongs to; handed back on clicks.
enum class RecycleViewItemTag : int {
    None = 0,
    SnsRankFriendItem = 1,
    MuseumItemArt = 2,
    MuseumItemTechnology = 3,
    MuseumItemCulture = 4,
};

// (record, display index, tag).
using OnRecycleViewClicked =
    std::function<void(const std::shared_ptr<JsonDataBase>&, int, RecycleViewItemTag)>;

}  // namespace hx
