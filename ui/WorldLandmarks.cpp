/*
 * Matches a tapped object's name against kLandmarks and shows the first match's unlock tip,
 * handing over the museum's unlock level as text only for rows flagged museumLevel.
 */
#include "ui/WorldLandmarks.h"

#include <optional>

#include "core/UIHelp.h"
#include "data/const/ConstValue.h"

namespace hx::world_landmarks {

std::string MuseumLevel() {
    return std::to_string(ConstValue::GetUnlockLevel(FuncUnLockType::Museum));
}

bool ShowTip(std::string_view iName) {
    for (const Landmark& mark : kLandmarks) {
        if (iName == mark.name) {
            UIHelp::ShowTip(
                mark.tip,
                mark.museumLevel ? std::optional<std::string>(MuseumLevel()) : std::nullopt,
                -30.0f);
            return true;
        }
    }
    return false;
}

}  // namespace hx::world_landmarks
