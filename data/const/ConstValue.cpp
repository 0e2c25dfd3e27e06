/*
 * Defines the shared colours, the function unlock table and the lookups over them, and resets the
 * runtime flags. Colour and unlock lookups scan small constant tables and fall back to a fixed
 * value when nothing matches. Buff descriptions go through a key table and then Localization.
 */
#include "data/const/ConstValue.h"

#include "core/GameLog.h"
#include "core/Localization.h"
#include "data/host/GameDataHost.h"

namespace hx {
namespace {

// Channels are given as 0 to 255 and scaled to 0 to 1, but alpha is already on the 0 to 1 scale.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return glm::vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                     static_cast<float>(b) / 255.0f, a);
}

// Builds four maps of one entry each, which is why GetProgressColor has to search map by map.
ConstValue::ColorList Qualities(glm::vec4 lock, glm::vec4 rare, glm::vec4 epic,
                                glm::vec4 legendary) {
    return {{{"Lock", lock}}, {{"Rare", rare}}, {{"Epic", epic}}, {{"Legendary", legendary}}};
}

// Indexed by buff type minus 1. The numbering jumps, type 6 using 118 and type 7 using 136, so
// keys cannot be computed from the type.
constexpr std::string_view kBuffTextKeys[] = {
    "UITexts_B_113", "UITexts_B_114", "UITexts_B_115", "UITexts_B_116",
    "UITexts_B_117", "UITexts_B_118", "UITexts_B_136", "UITexts_B_137",
    "UITexts_B_138", "UITexts_B_139", "UITexts_B_140", "UITexts_B_141",
    "UITexts_B_142", "UITexts_B_143", "UITexts_B_144", "UITexts_B_145",
};

}  // namespace

const glm::vec4 ConstValue::QUALITY_CLOLOR_RARE = Rgb(108, 197, 233);
const glm::vec4 ConstValue::QUALITY_CLOLOR_EPIC = Rgb(172, 106, 214);
const glm::vec4 ConstValue::QUALITY_CLOLOR_LEGENDARY = Rgb(245, 190, 11);

const ConstValue::ColorList ConstValue::LevelOutLineColor =
    Qualities(Rgb(193, 193, 193), Rgb(45, 147, 220), Rgb(83, 83, 206), Rgb(245, 190, 11));
const ConstValue::ColorList ConstValue::ProgressColor =
    Qualities(Rgb(193, 193, 193), Rgb(45, 147, 220), Rgb(92, 63, 240), Rgb(235, 127, 0));
const ConstValue::ColorList ConstValue::CollectionShardColor =
    Qualities(Rgb(193, 193, 193), Rgb(108, 198, 233), Rgb(176, 106, 214), Rgb(245, 190, 11));
const ConstValue::ColorList ConstValue::ProgressBGColor =
    Qualities(Rgb(193, 193, 193), Rgb(0, 0, 0, 0.5f), Rgb(0, 0, 0, 0.5f), Rgb(0, 0, 0, 0.5f));

// Row order is the order in which GetUnlockFuncTypes returns types: level 9 gives Explore, then
// Museum.
const std::vector<std::pair<FuncUnLockType, ConstValue::FuncUnlock>> ConstValue::_unlockInfo = {
    {FuncUnLockType::Event, FuncUnlock(11, true)},
    {FuncUnLockType::Explore, FuncUnlock(9, true)},
    {FuncUnLockType::Museum, FuncUnlock(9, true)},
    {FuncUnLockType::SnsFriendRank, FuncUnlock(10, true)},
    {FuncUnLockType::EventFriendRank, FuncUnlock(10, false)},
};

// The camera's initial flag goes back to true, unlike the other flags.
void ConstValue::ResetRuntimeFlags() {
    BHURRY_PRODUCTION = false;
    TOUCHED_ANIMALS = false;
    ISCAMERA_FOCUS = false;
    BCAMERA_ISINTIAL = true;
    CAN_UPLOAD_CLOUD_DATA = false;
    CLOUND_SERVER_DATA.clear();
}

int ConstValue::GetMinItem() {
    return GameDataHost::RoutesToEvent() ? EventWorkManId : MIN_ITEM_ID;
}

// Quality 1 and unlisted values share the rare colour.
glm::vec4 ConstValue::GetQualityColor(int iQuality) {
    switch (iQuality) {
        case 2:
            return QUALITY_CLOLOR_EPIC;
        case 3:
            return QUALITY_CLOLOR_LEGENDARY;
        default:
            return QUALITY_CLOLOR_RARE;
    }
}

// An empty key gives opaque white, an unknown one fully transparent black. Matching is
// case-sensitive.
glm::vec4 ConstValue::GetProgressColor(std::string_view iKey) {
    if (iKey.empty()) {
        return glm::vec4(1.0f);
    }
    for (const auto& map : ProgressColor) {
        if (auto it = map.find(std::string(iKey)); it != map.end()) {
            return it->second;
        }
    }
    return glm::vec4(0.0f);
}

// A type without a row yields 0.
int ConstValue::GetUnlockLevel(FuncUnLockType iType) {
    for (const auto& [type, unlock] : _unlockInfo) {
        if (type == iType) {
            return unlock.Level;
        }
    }
    return 0;
}

std::vector<FuncUnLockType> ConstValue::GetUnlockFuncTypes(int iLevel) {
    std::vector<FuncUnLockType> out;
    for (const auto& [type, unlock] : _unlockInfo) {
        // Matches the exact level, so a jump over several levels needs one call per level. Level
        // 10 gives SnsFriendRank alone, as EventFriendRank has its flag off.
        if (unlock.PlayAnima && unlock.Level == iLevel) {
            out.push_back(type);
        }
    }
    return out;
}

std::string ConstValue::GetCollectionBuffDescTxt(int iBuffType) {
    // Keeps the index below within the 16 keys.
    if (iBuffType < 1 || iBuffType > 16) {
        return "";
    }
    const std::string_view key = kBuffTextKeys[iBuffType - 1];
    std::string text = Localization::Instance().GetTranslation(key);
    // A missing translation is logged and the key itself is returned, so the caller still gets
    // visible text.
    if (text.empty()) {
        GameLog::Error("ConstValue", "GetBuffDescTxt():本地化失败!!(Txt:" + std::string(key) + ")");
        return std::string(key);
    }
    return text;
}

}  // namespace hx
