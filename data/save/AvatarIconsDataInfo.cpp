/*
 * Builds and maintains the player's icon list from the icon table, and derives the first lock
 * state from worker and guest progress. InitAvatarIconsData() walks the table and passes each
 * supported row to AddIconData(), which adds a missing icon or refreshes the order of a known one.
 * Later calls unlock, select or look up entries by linear search over All. The Facebook icon has
 * no table row here and enters through AddFaceBookIconData().
 */
#include "data/save/AvatarIconsDataInfo.h"

#include <algorithm>

#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"

namespace hx {

// Static, because it works on the list inside the current player record and not on a caller's
// object. Repeating it adds no duplicates, since AddIconData() recognises ids already in the list.
void AvatarIconsDataInfo::InitAvatarIconsData() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        GameLog::Error("AvatarIconsDataInfo", "InitAvatarIconsData():PlayerDataInfo is null!!!");
        return;
    }
    AvatarIconsDataInfo& icons = data->playerInfo.AvatarIcons();
    for (const auto& [id, row] : EntityData_AvatarCfgMgr::Instance().Dict()) {
        if (!row) {
            continue;
        }
        // The cases are the numeric values of AvatarIconType. Type 1, FaceBook, falls to default
        // and is skipped, as its entry is made from a photo path.
        switch (row->avatarType) {
            case 0:
                // The one kind that starts selected and unlocked; the flag counts only when the
                // entry is first added, so a later choice by the player survives.
                icons.AddIconData(row.get(), -1, false, true);
                break;
            case 2:
                icons.AddIconData(row.get(), row->ID, IsNormalAvatarIconLock(row->ID), false);
                break;
            case 3:
                // Special icons use their quality as order key, so quality 1 is displayed before
                // quality 3.
                icons.AddIconData(row.get(), row->avatarQuality, IsSpecialAvatarIconLock(row->ID),
                                  false);
                break;
            case 4:
                // Event icons start locked whatever the progress, and open through Unlock() or
                // UnlockById().
                icons.AddIconData(row.get(), -1, true, false);
                break;
            default:
                break;
        }
    }
}

// Copies the row into a new entry, so the list holds no pointer to the table. A null row is
// ignored.
void AvatarIconsDataInfo::AddIconData(const EntityData_AvatarCfg* iRow, int iOrderByKey, bool iLock,
                                      bool iSelected) {
    if (iRow == nullptr) {
        return;
    }
    // For a known id only the order key is refreshed. Lock and selection stay as saved;
    // overwriting them would undo earlier unlocks and the player's choice.
    if (AvatarIconData* existing = GetAvatarIconById(iRow->ID)) {
        existing->OrderByKey = iOrderByKey;
        return;
    }
    AvatarIconData icon;
    icon.Id = iRow->ID;
    icon.Path = iRow->avatarIcon;
    icon.IconName = iRow->avatarName;
    icon.Type = static_cast<AvatarIconType>(iRow->avatarType);
    icon.Quality = static_cast<AvatarQuality>(iRow->avatarQuality);
    icon.OrderByKey = iOrderByKey;
    icon.Lock = iLock;
    icon.Selected = iSelected;
    icon.IsNewStruct = true;
    All.push_back(std::move(icon));
}

// Finds the first worker whose AvatarIcon is this icon and compares its id with the player's
// highest item id. With an empty table, no matching worker or no game data the icon counts as
// unlocked.
bool AvatarIconsDataInfo::IsNormalAvatarIconLock(int iIconId) {
    const auto& workers = EntityData_ManCfgMgr::Instance().Dict();
    if (workers.Empty()) {
        return false;
    }
    const EntityData_ManCfg* worker = nullptr;
    for (const auto& [id, row] : workers) {
        if (row && row->AvatarIcon == iIconId) {
            worker = row.get();
            break;
        }
    }
    if (worker == nullptr) {
        GameLog::Error(
            "AvatarIconsDataInfo",
            Format("IsNormalAvatarIconLock():一般工人数据不存在!(AvatarIcon:{0})!!!", iIconId));
        return false;
    }
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        GameLog::Error("AvatarIconsDataInfo", "IsNormalAvatarIconLock():PlayerDataInfo is null!!!");
        return false;
    }
    // Reaching the worker's own id opens the icon: for worker 1007 a maximum of 1006 gives locked,
    // 1007 gives unlocked.
    return data->playerInfo.MaxItemId() < worker->ID;
}

// Same search over the special guests, but the lock comes from the guest's saved record.
bool AvatarIconsDataInfo::IsSpecialAvatarIconLock(int iIconId) {
    const auto& guests = EntityData_SpecialGuestInfoCfgMgr::Instance().Dict();
    if (guests.Empty()) {
        return false;
    }
    const EntityData_SpecialGuestInfoCfg* guest = nullptr;
    for (const auto& [id, row] : guests) {
        if (row && row->AvatarIcon == iIconId) {
            guest = row.get();
            break;
        }
    }
    if (guest == nullptr) {
        GameLog::Error(
            "AvatarIconsDataInfo",
            Format("IsSpecialAvatarIconLock():特殊工人数据不存在!(AvatarIcon:{0})!!!", iIconId));
        return false;
    }
    if (GameDataManager::Instance().FindGameData() == nullptr) {
        GameLog::Error("AvatarIconsDataInfo", "IsSpecialAvatarIconLock():GetGameData is null!!!");
        return false;
    }
    GuestInfo* info = SpecialGuestInfo::GetDataById(guest->ID);
    // A guest without a saved record leaves the icon unlocked.
    return info != nullptr && info->Lock();
}

void AvatarIconsDataInfo::UnlockById(int iIconId) {
    if (AvatarIconData* icon = GetAvatarIconById(iIconId)) {
        icon->Lock = false;
        return;
    }
    E("UnlockById():头像名不存在!!!(IconId:{0})", iIconId);
}

// Opens only the first entry with this name. Entries without a name, such as the Facebook icon,
// can't match.
void AvatarIconsDataInfo::Unlock(std::string_view iIconName) {
    for (AvatarIconData& icon : All) {
        if (icon.IconName && *icon.IconName == iIconName) {
            icon.Lock = false;
            return;
        }
    }
    E("AvatarIconsDataInfo::Unlock():头像名不存在!!!(Icon:{0})", iIconName);
}

// An unknown name reads as unlocked, so false doesn't prove that the icon exists.
bool AvatarIconsDataInfo::IsLock(std::string_view iIconName) const {
    for (const AvatarIconData& icon : All) {
        if (icon.IconName && *icon.IconName == iIconName) {
            return icon.Lock;
        }
    }
    return false;
}

bool AvatarIconsDataInfo::IsLockById(int iIconId) const {
    for (const AvatarIconData& icon : All) {
        if (icon.Id == iIconId) {
            return icon.Lock;
        }
    }
    return false;
}

// Rewrites the flag on every entry, which keeps at most one selected while ids are unique. An id
// that isn't in the list clears the selection.
void AvatarIconsDataInfo::SaveCurrentIconById(int iIconId) {
    for (AvatarIconData& icon : All) {
        icon.Selected = icon.Id == iIconId;
    }
}

// Selects every entry with this path, so icons sharing a picture would all be marked;
// GetCurAvatarIconData() then returns the first.
void AvatarIconsDataInfo::SaveCurrentIcon(std::string_view iPath) {
    for (AvatarIconData& icon : All) {
        icon.Selected = icon.Path.has_value() && *icon.Path == iPath;
    }
}

AvatarIconData* AvatarIconsDataInfo::GetCurAvatarIconData() {
    for (AvatarIconData& icon : All) {
        if (icon.Selected) {
            return &icon;
        }
    }
    return nullptr;
}

// The pointer leads into All and is valid only until the vector grows or is reassigned, so don't
// keep it across an AddIconData() call.
AvatarIconData* AvatarIconsDataInfo::GetAvatarIconById(int iIconId) {
    for (AvatarIconData& icon : All) {
        if (icon.Id == iIconId) {
            return &icon;
        }
    }
    return nullptr;
}

// Returns copies, so changes to the result don't reach the saved list.
std::vector<AvatarIconData> AvatarIconsDataInfo::GetDisplayIcons() const {
    std::vector<AvatarIconData> result;
    for (const AvatarIconData& icon : All) {
        if (!icon.Lock) {
            result.push_back(icon);
        }
    }
    // Orders by type number, then by order key. The stable sort keeps list order for ties, as
    // between two special icons of equal quality.
    std::stable_sort(result.begin(), result.end(),
                     [](const AvatarIconData& a, const AvatarIconData& b) {
                         if (a.Type != b.Type) {
                             return static_cast<int>(a.Type) < static_cast<int>(b.Type);
                         }
                         return a.OrderByKey < b.OrderByKey;
                     });
    return result;
}

// Keeps a single Facebook entry: a second call replaces only its path, leaving id and selection
// untouched.
void AvatarIconsDataInfo::AddFaceBookIconData(std::string_view iPhotoPath) {
    AvatarIconData* existing = nullptr;
    if (IsFbAvatarIconExist(existing)) {
        existing->Path = std::string(iPhotoPath);
        return;
    }
    AvatarIconData icon;
    icon.Id = GenerateFbAvatarIconId();
    icon.Path = std::string(iPhotoPath);
    icon.Type = AvatarIconType::FaceBook;
    icon.Lock = false;
    icon.Selected = false;
    All.push_back(std::move(icon));
}

bool AvatarIconsDataInfo::IsFbAvatarIconExist(AvatarIconData*& oIcon) {
    oIcon = nullptr;
    for (AvatarIconData& icon : All) {
        if (icon.Type == AvatarIconType::FaceBook) {
            oIcon = &icon;
            return true;
        }
    }
    return false;
}

int AvatarIconsDataInfo::GenerateFbAvatarIconId() {
    AvatarIconData* existing = nullptr;
    if (IsFbAvatarIconExist(existing)) {
        return existing->Id;
    }
    return GetFbAvatarMaxIconId();
}

// One above the highest Facebook icon id, or 9000000 when there is none; an existing 9000000 gives
// 9000001.
int AvatarIconsDataInfo::GetFbAvatarMaxIconId() const {
    bool found = false;
    int maxId = 0;
    for (const AvatarIconData& icon : All) {
        if (icon.Type == AvatarIconType::FaceBook) {
            maxId = found ? std::max(maxId, icon.Id) : icon.Id;
            found = true;
        }
    }
    return found ? maxId + 1 : ConstValue::FB_AVATAR_ICON_MIN_ID;
}

bool AvatarIconsDataInfo::IsAvatarIconExist(int iIconId, AvatarIconData*& oIcon) {
    oIcon = GetAvatarIconById(iIconId);
    return oIcon != nullptr;
}

}  // namespace hx
