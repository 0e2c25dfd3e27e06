/*
 * Drives one map entry by switching its layers on and off from a single build state. Awake starts
 * it in the invlide state and requests the building effect, which arrives later through a callback
 * and then adopts whatever state is current. SetInfo supplies the name, the icon and the house id,
 * and ShowHarvestInfo depends on that id. The asset loader is held from construction until
 * OnDestroy or the destructor hands it back.
 */
#include "world/WorldItem.h"

#include <filesystem>

#include "core/GameLog.h"
#include "core/Localization.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/SpriteRegistry.h"
#include "world/IslandController.h"

namespace hx {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.8705f, 0.345f, 1.0f};

// Accepts unset or expired handles, so a template may leave out layers and SetState needs no
// checks of its own.
void Show(const engine::Handle<engine::GameObject>& iGo, bool iShown) {
    if (engine::GameObject* go = iGo.Get()) {
        go->SetActive(iShown);
    }
}

}  // namespace

const std::array<glm::vec4, 5> WorldItem::StateNameColor = {kWhite, kWhite, kYellow, kWhite,
                                                            kWhite};

WorldItem::WorldItem() : _loader(engine::AssetLoader::Allocate()) {}

// Covers an item that is destroyed without OnDestroy having run; the check skips a loader already
// handed back.
WorldItem::~WorldItem() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

std::string WorldItem::HouseIconSprite(int houseId) {
    engine::ui::SpriteRegistry& sprites = engine::ui::SpriteRegistry::Instance();
    static constexpr const char* kSheetProbe = "House1001_Sunny";
    // One known sprite stands for the whole sheet: if it is found, the file is not read again.
    // After a failed load it stays absent, so the next call tries again.
    if (sprites.Find(kSheetProbe) == nullptr) {
        const std::filesystem::path file = engine::AssetManager::Instance().Root() / "resources" /
                                           "Texture" / "HouseIcon" / "sprites.json";
        std::string error;
        if (!sprites.LoadFile(file, &error)) {
            GameLog::Error("WorldItem", "HouseIconSprite():" + error);
        }
    }
    // The name is returned even when the sheet failed to load. House 1002 in "Sunny" weather gives
    // "House1002_Sunny".
    std::string name = "House";
    name += std::to_string(houseId);
    name += '_';
    name += IslandController::Instance().GetCurIslandWeather();
    return name;
}

void WorldItem::Awake() {
    SetState(HouseBuildState::invlide, 0.0f);
    // The load may finish after the item is gone, so the callback holds a weak handle instead of
    // this.
    const engine::Handle<WorldItem> self(this);
    _loader->Add("effect_building2d_prefab", "Effect_Building2D",
                 [self](bool iOk, const engine::AssetPtr& iAsset) {
                     WorldItem* item = self.Get();
                     if (!iOk || iAsset == nullptr || item == nullptr) {
                         return;  // the item goes without the effect
                     }
                     std::optional<engine::Template> tpl = engine::Template::Parse(iAsset->Bytes());
                     engine::GameObject* effect =
                         tpl ? engine::Instantiate(*tpl, &item->GetGameObject()->GetTransform())
                             : nullptr;
                     if (effect == nullptr) {
                         return;
                     }
                     effect->GetTransform().SetLocalPosition({45.0f, -17.0f, 0.0f});
                     item->buildEffect = effect;
                     // SetState may have run while the effect was still loading and found
                     // buildEffect empty, so the current state is applied here.
                     effect->SetActive(item->CurState == HouseBuildState::building);
                 });
    _loader->LoadAsync();
}

void WorldItem::OnDestroy() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

int WorldItem::GetStateIndex(HouseBuildState state) {
    const int bits = static_cast<int>(state);
    // Zero has no set bit and would keep the loop below from ending properly, so it is turned away
    // first.
    if (bits <= 0) {
        return -1;
    }
    int index = 0;
    // Finds the lowest set bit. For 4 (binary 100) the tests at 0 and 1 fail and the one at 2
    // succeeds, giving 2; for 12 (binary 1100) the result is also 2.
    while (((bits >> index) & 1) == 0) {
        ++index;
    }
    return index;
}

void WorldItem::SetState(HouseBuildState state, float percent) {
    CurState = state;
    const bool building = state == HouseBuildState::building;
    const bool completed = state == HouseBuildState::completed;
    Show(layer_icon, completed);
    Show(layer_space,
         building || state == HouseBuildState::lockState || state == HouseBuildState::warnning);
    Show(layer_content, state != HouseBuildState::invlide);
    Show(layer_lock, state == HouseBuildState::lockState);
    Show(layer_warn, state == HouseBuildState::warnning);
    Show(layer_build, building);
    Show(buildEffect, building);
    const int index = GetStateIndex(state);
    // The index is -1 for a zero state, so the range is checked before the colour table is read;
    // outside it the name keeps its colour.
    if (engine::ui::Text* name = txt_name.Get();
        name != nullptr && index >= 0 && index < static_cast<int>(StateNameColor.size())) {
        name->SetColour(StateNameColor[static_cast<std::size_t>(index)]);
    }
    if (engine::ui::Image* fill = img_buildPorgress.Get()) {
        fill->SetFillAmount(percent);
    }
    Show(layer_earnInfo, completed);
    // Overrides the content layer switched on above: a completed house shows its icon and harvest
    // line instead. This must stay after that call.
    if (completed) {
        Show(layer_content, false);
    }
}

void WorldItem::SetInfo(const std::string& name, int houseId) {
    if (engine::ui::Image* icon = img_houseIcon.Get()) {
        icon->SetSprite(HouseIconSprite(houseId));
        // Must follow SetSprite, since the native size is taken from the sprite just set.
        icon->SetNativeSize();
    }
    if (engine::ui::Text* text = txt_name.Get()) {
        // The name is a localization key here, not the text to display.
        text->SetText(Localization::Instance().Get(name));
    }
    id = houseId;
}

void WorldItem::ShowHarvestInfo(const std::string& goldInfo, const std::string& countInfo) {
    engine::GameObject* info = layer_earnInfo.Get();
    if (info == nullptr) {
        return;
    }
    auto set = [info](const char* iPath, const std::string& iText) {
        if (engine::Transform* t = info->GetTransform().Find(iPath)) {
            if (auto* text = t->GetGameObject().GetComponent<engine::ui::Text>()) {
                text->SetText(iText);
            }
        }
    };
    int islandId = -1;
    int index = -1;
    // Uses the id stored by SetInfo, which therefore has to run first.
    IslandController::Instance().GetIslandHouseIndex(id, islandId, index);
    set("img_indexBG/txt_index", std::to_string(index + 1));
    set("GameObject/txt_goldHarvest", goldInfo);
    set("GameObject/txt_Count", countInfo);
}

void WorldItem::Click() {
    // The handler receives the scene object's name, not the house id, so whoever creates the item
    // must give it a name the handler understands.
    if (clickEven) {
        clickEven(GetGameObject()->Name());
    }
}

engine::Routine WorldItem::PlayUnlockAnima() {
    if (engine::ui::Image* icon = img_houseIcon.Get()) {
        if (auto* animator = icon->GetGameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
        }
    }
    Show(SmokeEffect, true);
    // Waits for one end of frame, not for the animation. The smoke stays on, as nothing here hides
    // it again.
    co_await engine::EndOfFrame{};
}

}  // namespace hx
