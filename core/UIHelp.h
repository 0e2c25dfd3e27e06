// Functions that panels and controllers share: binding buttons with their click sound, tips and
// message boxes, adding and spending gold, gems, guest shards and brick resources, the rewarded
// video and purchase flows, the floating gold and brick effects, weighted picks and the
// special-guest type guarantee, collection grants, and a few number texts. Its only state is
// the statics below; every player value lives in the player record.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/PopTipsType.h"
#include "core/RewardWeight.h"
#include "core/UITextsType.h"
#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "ui/MsgBoxType.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIHelp {
  public:
    using Action = std::function<void()>;
    using BoolListener = std::function<void(bool)>;
    using TextListener = std::function<void(const std::string&)>;

    static constexpr const char* kGoldEffect = "Effect_ResourceGold";
    static constexpr const char* kBrickEffect = "Effect_ResourceCreate";

    // The listener of the rewarded video now pending (cleared once it is called).
    static inline BoolListener adlistener;
    // Gold pop effects that finished their show, to be reused (an entry whose object is gone is
    // skipped); used as a stack.
    static inline std::vector<engine::Handle<engine::GameObject>> effPool;

    // Replaces the button's click listeners by one: the sound (when on), then the action.
    static void OnBtnClick(engine::ui::Button* iButton, Action iAction, bool isSoundOn = true,
                           const std::string& iSe = "Audio/touch");

    // The localized text of the pop-tips row, formatted with the argument when one is given.
    static void ShowTip(PopTipsType iTip, std::optional<std::string> iArg = std::nullopt,
                        float posY = -30.0f);
    static void ShowTip(int iTipId, std::optional<std::string> iArg = std::nullopt,
                        float posY = -30.0f);
    // A floating tip with the message (the open tip panel shows it, or one is opened).
    static void ShowTip(const std::string& iMessage, float posY = -30.0f);

    static void ShowMsgBox(MsgBoxType iType, MsgBoxStyle iStyle, const std::string& iText,
                           Action iLeft = nullptr, Action iMiddle = nullptr,
                           Action iRight = nullptr);
    static void ShowMsgBoxNoAndYes(MsgBoxType iType, const std::string& iText, Action iLeft,
                                   Action iRight);
    static void ShowMsgBoxConfirm(MsgBoxType iType, const std::string& iText, Action iAction);

    // A player-written text (a name) as it is shown literally in a text that draws colour
    // tags: a zero-width space after each '<' keeps it from opening or closing a tag.
    static std::string LiteralText(const std::string& iText);
    // The localization key of the UI-texts row; empty (an error line) without a row.
    static std::string GetUITextById(int iId);
    static std::string GetUITextById(UITextsType iId) {
        return GetUITextById(static_cast<int>(iId));
    }

    static void AddCoin(const std::string& iAmount, const std::string& iFrom = "",
                        bool playSoundEF = true);
    static void AddGem(int iCount, const std::string& iFrom = "");
    static void AddMaterial(int iCount);
    static void CostCoin(const std::string& iAmount, BoolListener iListener = nullptr);
    static void CostGem(const std::string& iType, int iCount, BoolListener iListener = nullptr);
    static void CostShard(int iGuestId, BoolListener iListener = nullptr);
    static bool HadEnoughGold(const std::string& iAmount);

    // Shows a rewarded video; the listener gets its result exactly once.
    static void WatchVideoAD(const std::string& iType, BoolListener iListener = nullptr);
    // Opens the purchase wait panel, which starts the payment.
    static void Purchase(const std::string& iProductId, const std::string& iPrice,
                         const std::string& iProductName, TextListener iListener,
                         TextListener iErrListener);

    static void PopAddCoin(const std::string& iAmount, const glm::vec3& iPos,
                           bool bCritical = false, bool autoAdd = true);
    static void UIPopCoin(const std::string& iAmount, const glm::vec2& iPos, bool bCritical = false,
                          bool autoAdd = true);
    static void PlayEff(const std::string& iAmount, const glm::vec3& iPos, bool iCritical);
    // The brick pop effect at the newest house's brick point; none without a house.
    static engine::GameObject* PopAddBrick(const std::string& iAmount);
    static void PopAddBrick(const std::string& iAmount, engine::Transform* iParent);
    static void PopAddBrick(const std::string& iAmount, const glm::vec3& iPos);

    static int RandomIndex(int iDefault, const std::vector<RewardWeight>& iWeights);
    static bool IsArchivedTypeGuarentee(int iGuestId);
    static void ArchiveTypeGuarentee(int iGuestId);
    static int GetRandomSameTypeWorker(int iGuestId);
    static void AchiveACollection(int iId, const std::string& iCount);
    static bool RandomCollection(int iChestType, RewardDropInfo& oReward, bool iAutoAdd = false);
    static void LoadFriendHouse(const std::string& iPlatformUid, Action iOnCompleted);
    // The position of a merge-board cell; (0, 0) with an error line while the board is closed.
    static glm::vec2 GetGridPosByIndex(int iIndex);
    static void LogEventByTypeHouseId(const std::string& iEventName);
    static int GetWorkManSpeedInfo(int iId);
    // Loads the sprite descriptions of resources/Texture/<iFolder>/sprites.json once (the
    // sprites a panel names); false, with an error, when they cannot be read.
    static bool EnsureSprites(const std::string& iFolder, const std::string& iProbe);
    // Shows sprite `iName` of that folder's sheet on the image (loading the sheet when needed);
    // false, the image unchanged, for an empty name or one the sheet lacks.
    static bool ShowSheetSprite(engine::ui::Image* iImage, const std::string& iFolder,
                                const std::string& iName);
    static std::string CvtDouble(double iValue, bool noUnit = false);
    static std::string CvtDouble(float iValue, bool noUnit = false);
    static std::string ConvertPerSecGain(double iValue);

    // A copy of the object made member by member through its Reflect list (fields, then the
    // properties with a setter; a property that fails to copy keeps its default); a type
    // without a member list is copied whole; none gives none.
    template <class T>
    static std::shared_ptr<T> CopyOjbect(const T* iObject);

    // The random source of the weighted picks: a whole number in [0, n) for n > 0 (tests).
    static void SetRandom(std::function<int(int)> iRandom);
    // Forgets the statics (tests).
    static void Reset();
    // A whole number in [0, n) from the random source; 0 for n <= 0.
    static int Random(int iCount);
};

namespace uihelp_detail {

struct CopyReader {
    std::vector<const void*> fields;
    std::vector<std::any> properties;
    template <class T>
    void Field(std::string_view, T& member) {
        fields.push_back(&member);
    }
    template <class G, class S>
    void Property(std::string_view, G&& get, S&&) {
        try {
            properties.emplace_back(get());
        } catch (...) {
            properties.emplace_back();
        }
    }
};

struct CopyWriter {
    const CopyReader* from = nullptr;
    std::size_t field = 0;
    std::size_t property = 0;
    template <class T>
    void Field(std::string_view, T& member) {
        member = *static_cast<const T*>(from->fields[field++]);
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&& set) {
        using V = engine::reflect::PropertyType<G>;
        const std::any& value = from->properties[property++];
        try {
            if (const V* v = std::any_cast<V>(&value)) {
                set(*v);
            }
        } catch (...) {
            // A property that cannot be set keeps its default.
        }
    }
};

}  // namespace uihelp_detail

template <class T>
std::shared_ptr<T> UIHelp::CopyOjbect(const T* iObject) {
    if (iObject == nullptr) {
        return nullptr;
    }
    if constexpr (engine::reflect::Reflectable<T>) {
        auto copy = std::make_shared<T>();
        uihelp_detail::CopyReader reader;
        const_cast<T*>(iObject)->Reflect(reader);
        uihelp_detail::CopyWriter writer{&reader};
        copy->Reflect(writer);
        return copy;
    } else {
        return std::make_shared<T>(*iObject);
    }
}

}  // namespace hx
