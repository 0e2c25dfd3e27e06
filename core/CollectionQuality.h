// The qualities of museum collections, and their names (localization keys of the quality).
#pragma once

#include <string>

namespace hx {

enum class CollectionQuality : int { Lock = 0, Rare = 1, Epic = 2, Legendary = 3 };

inline std::string CollectionQualityName(CollectionQuality iQuality) {
    switch (iQuality) {
        case CollectionQuality::Lock:
            return "Lock";
        case CollectionQuality::Rare:
            return "Rare";
        case CollectionQuality::Epic:
            return "Epic";
        case CollectionQuality::Legendary:
            return "Legendary";
    }
    return std::to_string(static_cast<int>(iQuality));
}

}  // namespace hx
