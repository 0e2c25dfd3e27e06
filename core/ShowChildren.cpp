/*
 * Wires the child buttons of a test object to this component's own functions by name. Start gives
 * each child with a button a click listener that passes the child's name to Run, and Run looks the
 * name up in a table of member functions. Several of the functions act directly on the running
 * game's managers, clock and panels, so their effects outlast the click. The two picture functions
 * share profilePictureUrl and the image on this object, but only AddImage needs the loader, which
 * it allocates on first use and OnDestroy hands back.
 */
#include "core/ShowChildren.h"

#include <functional>
#include <utility>

#include "core/GameLog.h"
#include "core/StorageImage.h"
#include "core/TextureUtil.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tasks/ResourceStationManager.h"
#include "ui/UIExploreRewardLayer.h"
#include "ui/UIUnlockLayer.h"

namespace hx {

ShowChildren::ShowChildren() = default;
// Defined here, where AssetLoader is complete: the header only declares it, and the unique_ptr in
// _loader needs the full type to delete it.
ShowChildren::~ShowChildren() = default;

const std::vector<std::string>& ShowChildren::FunctionNames() {
    static const std::vector<std::string> names{
        "ShowChildCount", "updateMaxItem", "speed",    "clear", "pr",
        "AddBrick",       "AddImage",      "LoadImage"};
    return names;
}

bool ShowChildren::Run(const std::string& iName) {
    // Keep these names in step with FunctionNames, which lists them separately; the match is
    // exact, including case.
    const std::vector<std::pair<const char*, void (ShowChildren::*)()>> functions{
        {"ShowChildCount", &ShowChildren::ShowChildCount},
        {"updateMaxItem", &ShowChildren::updateMaxItem},
        {"speed", &ShowChildren::speed},
        {"clear", &ShowChildren::clear},
        {"pr", &ShowChildren::pr},
        {"AddBrick", &ShowChildren::AddBrick},
        {"AddImage", &ShowChildren::AddImage},
        {"LoadImage", &ShowChildren::LoadImage},
    };
    for (const auto& [name, function] : functions) {
        if (iName == name) {
            (this->*function)();
            return true;
        }
    }
    return false;
}

void ShowChildren::Start() {
    // The test scene names its buttons after the functions they run.
    engine::Transform* root = GetTransform();
    // The listener holds a handle rather than this, so a click that comes after the component is
    // gone finds null and does nothing.
    engine::Handle<ShowChildren> self(this);
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject& child = root->GetChild(i)->GetGameObject();
        auto* button = child.GetComponent<engine::ui::Button>();
        const std::string name = child.Name();
        if (button == nullptr) {
            continue;
        }
        button->OnClick().AddListener([self, name] {
            if (ShowChildren* tools = self.Get()) {
                tools->Run(name);
            }
        });
    }
}

void ShowChildren::OnDestroy() {
    // The loader exists only if AddImage ran; it goes back through Recycle rather than being
    // deleted here.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void ShowChildren::ShowChildCount() {
    GameLog::Error(NAME, "childen count: " + std::to_string(GetTransform()->ChildCount()));
}

void ShowChildren::updateMaxItem() {
    GameDataManager::Instance().GetGameData().playerInfo.MaxItemId(1020);
}

void ShowChildren::speed() {
    engine::Time::Current().SetTimeScale(5.0f);
}

void ShowChildren::clear() {
    ResourceStationManager::Instance().Clear();
}

void ShowChildren::pr() {
    auto data = std::make_shared<UIUnlockLayerData>();
    data->unlockTypes = {FuncUnLockType::Event, FuncUnLockType::Explore};
    UIMgr::OpenPanel(UIUnlockLayer::NAME, data, PanelLevel::Const);
}

void ShowChildren::AddBrick() {
    std::vector<RewardDropInfo> rewards;
    for (int card : {5001, 5002}) {
        BuffController::SendCard(card);
        RewardDropInfo reward;
        reward.entity_id = card;
        reward.type = RewardType::SpecialGuest;
        reward.num = "1";
        rewards.push_back(reward);
    }
    auto data = std::make_shared<UIExploreRewardLayerData>();
    data->Datas(std::move(rewards));
    // The cards were granted above: the popup only shows them.
    data->autoSendReward = false;
    UIMgr::OpenPanel(UIExploreRewardLayer::NAME, data, PanelLevel::PopUI);
}

engine::ui::Image* ShowChildren::OwnImage() const {
    return GetGameObject()->GetComponent<engine::ui::Image>();
}

void ShowChildren::AddImage() {
    // Later presses reuse the loader made by the first.
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    if (!TextureUtil::LoadImage(_loader.get(), OwnImage(), profilePictureUrl, false)) {
        GameLog::Error(NAME, "AddImage():no picture at \"" + profilePictureUrl + "\"");
    }
}

void ShowChildren::LoadImage() {
    engine::TexturePtr texture;
    // Nothing is downloaded here: a picture that is not cached, or whose cached text cannot be
    // decoded, leaves the image as it was.
    if (!StorageImage::Instance().LoadTexture2D(profilePictureUrl, texture)) {
        GameLog::Error(NAME,
                       "LoadImage():the picture cache holds no \"" + profilePictureUrl + "\"");
        return;
    }
    TextureUtil::SetTextureToImage(OwnImage(), texture, false);
}

}  // namespace hx
