/*
 * Turns a loaded house into a finished one that belongs to a friend. Awake registers the
 * controller, disables the house's own DogHouseController and fits the cameras; InitHouse, called
 * later with the friend, does the rest in a fixed order. The disabled DogHouseController still
 * serves as the source of the blocks, the main camera and the widened flag. The farm land and
 * fishery come last, because the set-up callback may release the house before they are built.
 */
#include "net/FriendHouseController.h"

#include <cmath>

#include "core/ArrayUtil.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "economy/ShareBoxes.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "net/SocialContactManager.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"

namespace hx {

namespace {

constexpr const char* kTag = "FriendHouseController";

// A handle instead of a raw pointer: it gives none once its controller is gone, so OnDestroy need
// not clear it and an old house going away cannot wipe the entry of a newer one.
engine::Handle<FriendHouseController>& LastCreated() {
    static engine::Handle<FriendHouseController> handle;
    return handle;
}

bool StartsWithOrnament(const std::string& iName) {
    return iName.rfind("ornament", 0) == 0;
}

engine::SceneCamera* CameraOf(engine::Transform* iTransform) {
    return iTransform != nullptr ? iTransform->GetGameObject().GetComponent<engine::SceneCamera>()
                                 : nullptr;
}

// Text that yields no list becomes an empty one, which CheckIdInvaild then turns down.
std::vector<int> IdsOf(const std::string& iText) {
    return ArrayUtil::GetListBySplitStr(iText).value_or(std::vector<int>{});
}

}  // namespace

FriendHouseController* FriendHouseController::Instance() {
    return LastCreated().Get();
}

void FriendHouseController::Awake() {
    LastCreated() = engine::Handle<FriendHouseController>(this);
    if (auto* house = GetGameObject()->GetComponent<DogHouseController>()) {
        house->SetEnabled(false);
    }
    AjustCameraFov();
}

void FriendHouseController::OnDestroy() {
    // Releases the farm land only while it is still the current instance; one that has since
    // replaced it belongs to someone else. The fishery follows the same rule.
    if (_snsFarmLand != nullptr && _snsFarmLand == FarmLand::Instance()) {
        FarmLand::Release();
    }
    if (_snsFishery != nullptr && _snsFishery == Fishery::Instance()) {
        Fishery::Release();
    }
    _snsFarmLand = nullptr;
    _snsFishery = nullptr;
}

FriendSnsData* FriendHouseController::FriendServerData() {
    if (!_hasFriend) {
        return nullptr;
    }
    if (SocialContactManager::IsInit()) {
        // Looked up by uid on each call, so no pointer into the friend list is kept. Changes made
        // to the fallback copy do not reach the list.
        if (FriendSnsData* live =
                SocialContactManager::Instance().GetFriendSnsDataByPlatformUid(_friendUid)) {
            return live;
        }
    }
    return &_friendCopy;
}

void FriendHouseController::AjustCameraFov() {
    const double width = engine::Screen::Instance().Width();
    const double height = engine::Screen::Instance().Height();
    double h = kDesignHeight;
    // Taller means height / width above 1334 / 750, about 1.78. A 1080 x 2400 screen gives 750 /
    // 1080 x 2400 = 1666.7, so h is 1667 and the view grows by 1667 / 1334, about 1.25. Other
    // screens keep h at 1334, a factor of 1.
    if (width > 0.0 && height / width > static_cast<double>(kDesignHeight) / kDesignWidth) {
        // std::nearbyint rounds halves to the even neighbour.
        h = std::nearbyint(kDesignWidth / width * height);
    }
    auto* house = GetGameObject()->GetComponent<DogHouseController>();
    engine::Transform* main = house != nullptr ? house->MainCamera() : nullptr;
    if (main == nullptr) {
        return;
    }
    engine::Transform* parent = main->Parent();
    engine::Transform* end = parent != nullptr ? parent->Find("End Camera") : nullptr;
    for (engine::Transform* t : {main, end}) {
        if (engine::SceneCamera* camera = CameraOf(t)) {
            camera->SetCullingMask(engine::LayerMask(camera->CullingMask().Value() | kCullingBit));
        }
    }
    // The house controller's own creation step may have widened the view already; a view is
    // widened once.
    if (house->FovWidened) {
        return;
    }
    if (engine::SceneCamera* camera = CameraOf(main)) {
        // Scales the current value, so a second pass would multiply again: 60 degrees would become
        // about 75, then about 94.
        camera->SetFieldOfView(static_cast<float>(camera->FieldOfView() * h / kDesignHeight));
        house->FovWidened = true;
    }
}

void FriendHouseController::SetEndCamera() {
    auto* house = GetGameObject()->GetComponent<DogHouseController>();
    engine::Transform* main = house != nullptr ? house->MainCamera() : nullptr;
    if (main == nullptr) {
        return;
    }
    engine::Transform* parent = main->Parent();
    if (parent != nullptr) {
        if (engine::Transform* mainChild = parent->Find("Main Camera")) {
            mainChild->GetGameObject().SetActive(false);
        }
        if (engine::Transform* end = parent->Find("End Camera")) {
            end->GetGameObject().SetActive(true);
        }
    }
    if (auto* animator = main->GetGameObject().GetComponent<engine::Animator>()) {
        // Removed at once, not later, so the animator is gone before InitDefaultParam runs.
        engine::DestroyImmediate(animator);
    }
    // The camera controls start from the end camera's view.
    CameraUtil::InitDefaultParam();
}

void FriendHouseController::InitCurrentHouseState() {
    auto* house = GetGameObject()->GetComponent<DogHouseController>();
    if (house == nullptr) {
        return;
    }
    for (int i = 0; i < house->BuildBlockCount(); ++i) {
        engine::GameObject* block = house->Blocks[static_cast<std::size_t>(i)].Get();
        if (block == nullptr) {
            continue;
        }
        block->SetActive(true);
        const bool ornament = StartsWithOrnament(block->Name());
        engine::Transform& t = block->GetTransform();
        for (std::size_t k = 0; k < t.ChildCount(); ++k) {
            t.GetChild(k)->GetGameObject().SetActive(!ornament);
        }
        if (block->CompareTag(ConstValue::TAG_WATERING)) {
            const EntityData_SceneWaterInfoCfg* row = HouseManager::WaterRowOf(*house, i);
            // Entry 0 is the height for an ornament block with children, entry 1 for other water
            // blocks. A row too short for the chosen entry leaves the block where it is.
            const std::size_t level = ornament && t.ChildCount() > 0 ? 0 : 1;
            if (row != nullptr && row->WaterInfo.size() > level) {
                glm::vec3 p = t.LocalPosition();
                p.y = row->WaterInfo[level];
                t.SetLocalPosition(p);
            }
        }
        // Has to follow the SetActive(true) above, which would otherwise show the pothole again.
        if (block->CompareTag(ConstValue::TAG_POTHOLING)) {
            block->SetActive(false);
        }
    }
}

void FriendHouseController::InitHouseSteps() {
    SetEndCamera();
    InitCurrentHouseState();
    if (_initCallBack) {
        // Moved to a local and cleared before the call, so it runs at most once and stays alive
        // even if it destroys this controller. No member is touched after it.
        std::function<void()> callBack = std::move(_initCallBack);
        _initCallBack = nullptr;
        callBack();
    }
}

void FriendHouseController::InitHouse(const FriendSnsData& iFriend,
                                      std::function<void()> iCallBack) {
    _initCallBack = std::move(iCallBack);
    _friendUid = iFriend.PlatformUid;
    _friendCopy = iFriend;
    _hasFriend = true;
    HouseId = iFriend.HouseId;
    houseData = EntityData_HouseCfgMgr::Instance().GetDataByID(HouseId);
    if (houseData == nullptr) {
        GameLog::Error(kTag, Format("InitHouse():好友的房屋数据不存在!(detail:{0})",
                                    Format("{{\"PlatformUid\":\"{0}\",\"UserId\":\"{1}\","
                                           "\"HouseId\":{2}}}",
                                           iFriend.PlatformUid, iFriend.UserId, iFriend.HouseId)));
        // The callback is dropped without being run, so a caller waiting for it gets no signal
        // from here.
        _initCallBack = nullptr;
        return;
    }
    // The handle keeps the steps safe when the callback releases this house.
    engine::Handle<FriendHouseController> self(this);
    InitHouseSteps();
    if (self.Get() == nullptr) {
        return;
    }
    ShareBoxes::Instance().ReleaseAll(true);
    SnsFarmLand(InitFarmLand());
    SnsFishery(InitFishery());
}

// True means the list is usable: {0, 12} passes, while {0, -1} and an empty list do not. Callers
// then hand on the whole list, including ids of 0 or below.
bool FriendHouseController::CheckIdInvaild(const std::vector<int>& iIds) {
    for (int id : iIds) {
        if (id > 0) {
            return true;
        }
    }
    return false;
}

FarmLand* FriendHouseController::InitFarmLand() {
    if (houseData == nullptr) {
        return nullptr;
    }
    const std::vector<int> ids = IdsOf(houseData->FarmLandIDs);
    FriendSnsData* friendData = FriendServerData();
    if (!CheckIdInvaild(ids) || friendData == nullptr) {
        return nullptr;
    }
    return FarmLand::LoadFriend(HouseId, ids, friendData->PlatformUid,
                                friendData->FarmStolenRecords);
}

Fishery* FriendHouseController::InitFishery() {
    if (houseData == nullptr) {
        return nullptr;
    }
    const std::vector<int> ids = IdsOf(houseData->FisheryIDs);
    FriendSnsData* friendData = FriendServerData();
    if (!CheckIdInvaild(ids) || friendData == nullptr) {
        return nullptr;
    }
    // The records go by address, from the live record or from this controller's copy, so that
    // record has to exist for as long as the fishery uses them.
    return Fishery::Load(HouseId, FisheryPos, ids, false, friendData->PlatformUid,
                         &friendData->FishStolenRecords, "Fishery");
}

}  // namespace hx
