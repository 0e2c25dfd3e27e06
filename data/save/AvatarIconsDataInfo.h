// The player's profile icons (in the player record): brought up to date with the icon table
// on every house load, unlocked by progress and rewards, one of them selected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ClassExtension.h"
#include "data/config/EntityData_AvatarCfg.h"
#include "data/save/AvatarIconData.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class AvatarIconsDataInfo : public ClassExtension {
  public:
    std::vector<AvatarIconData> All;

    // Brings the player record's list up to date with the icon table.
    static void InitAvatarIconsData();
    void AddIconData(const EntityData_AvatarCfg* iRow, int iOrderByKey, bool iLock, bool iSelected);
    static bool IsNormalAvatarIconLock(int iIconId);
    static bool IsSpecialAvatarIconLock(int iIconId);

    void UnlockById(int iIconId);
    void Unlock(std::string_view iIconName);
    bool IsLock(std::string_view iIconName) const;
    bool IsLockById(int iIconId) const;
    void SaveCurrentIconById(int iIconId);
    void SaveCurrentIcon(std::string_view iPath);
    AvatarIconData* GetCurAvatarIconData();
    AvatarIconData* GetAvatarIconById(int iIconId);
    std::vector<AvatarIconData> GetDisplayIcons() const;
    void AddFaceBookIconData(std::string_view iPhotoPath);
    bool IsFbAvatarIconExist(AvatarIconData*& oIcon);
    int GenerateFbAvatarIconId();
    int GetFbAvatarMaxIconId() const;
    bool IsAvatarIconExist(int iIconId, AvatarIconData*& oIcon);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(All);
    }
};

}  // namespace hx
