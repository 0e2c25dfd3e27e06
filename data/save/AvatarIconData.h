// One profile icon of the player: the icon table's id (or the Facebook photo icon's), picture,
// name, kind, quality, selection, lock, display order, and whether it was made from the table.
#pragma once

#include <optional>
#include <string>

#include "data/save/AvatarIconType.h"
#include "data/save/AvatarQuality.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct AvatarIconData {
    int Id = -1;
    std::optional<std::string> Path;
    std::optional<std::string> IconName;
    AvatarIconType Type = AvatarIconType::UnKnow;
    AvatarQuality Quality = AvatarQuality::Rare;
    bool Selected = false;
    bool Lock = false;
    int OrderByKey = -1;
    bool IsNewStruct = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Id);
        HX_FIELD(Path);
        HX_FIELD(IconName);
        HX_FIELD(Type);
        HX_FIELD(Quality);
        HX_FIELD(Selected);
        HX_FIELD(Lock);
        HX_FIELD(OrderByKey);
        HX_FIELD(IsNewStruct);
    }
};

}  // namespace hx
