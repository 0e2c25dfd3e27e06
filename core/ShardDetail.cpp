/*
 * Shows a shard count as text beside an icon picked from iconList, with the quality as the
 * zero-based index into the list.
 */
#include "core/ShardDetail.h"

#include "core/LoggingBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

std::optional<std::string> ShardDetail::GetIconByQuality(int iQuality) const {
    if (iconList.empty()) {
        return std::nullopt;
    }
    // With three icons, 0 to 2 pass, while 3 or -1 is refused.
    if (iQuality < 0 || iQuality >= static_cast<int>(iconList.size())) {
        LoggingBehaviour::E(this, "GetIconByQuality():越界!!(Quality:{0}/{1})", iQuality,
                            iconList.size());
        return std::nullopt;
    }
    return iconList[static_cast<std::size_t>(iQuality)];
}

void ShardDetail::Refresh(int iQuality, int iCurCount, int iMaxCount) {
    if (engine::ui::Image* icon = Icon.Get()) {
        // Without an icon for the quality the old sprite stays, and the count below is still
        // written.
        if (auto sprite = GetIconByQuality(iQuality)) {
            icon->SetSprite(*sprite);
            icon->SetNativeSize();
        }
    }
    if (engine::ui::Text* detail = Detail.Get()) {
        detail->SetText(std::to_string(iCurCount) + "/" + std::to_string(iMaxCount));
    }
}

}  // namespace hx
