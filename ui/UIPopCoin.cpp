/*
 * Shows popping coins from a reusable pool and plays a gold burst with each one. A pop takes a
 * coin from the front of the pool, dresses it as normal or critical, places it and starts a
 * routine that hides it and puts it back at the end. The burst is loaded separately and ends on
 * its own timer. Coins and bursts are held through handles, since either may be destroyed while a
 * timer or a load is still running.
 */
#include "ui/UIPopCoin.h"

#include <optional>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/WorldToPanel.h"

namespace hx {

namespace {

engine::GameObject* ChildOf(engine::GameObject& iCoin, const char* iPath) {
    engine::Transform* t = iCoin.GetTransform().Find(iPath);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

void SetCoinText(engine::GameObject& iCoin, const char* iPath, const std::string& iText) {
    engine::GameObject* go = ChildOf(iCoin, iPath);
    if (auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr) {
        text->SetText(iText);
    }
}

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// AssetLoader, and the unique_ptr needs the full type to delete it.
UIPopCoin::UIPopCoin() : _loader(engine::AssetLoader::Allocate()) {}

UIPopCoin::~UIPopCoin() = default;

// A new coin is handed out inactive and in no pool; the caller either stores it or shows it. Null
// means the template could not be instantiated.
engine::GameObject* UIPopCoin::NewCoin() {
    engine::GameObject* coin = pnl_coin.Instantiate(*GetTransform());
    if (coin == nullptr) {
        GameLog::Error(NAME, "NewCoin():the coin template is missing");
        return nullptr;
    }
    coin->GetTransform().SetLocalScale(glm::vec3(1.0f));
    coin->SetActive(false);
    return coin;
}

void UIPopCoin::InitUI(const UIDataPtr& iData) {
    // The pool is filled before the opening data is used, so the pop requested with the panel can
    // already take a pooled coin. Opening without that data only fills the pool.
    for (int i = 0; i < kPoolSize; ++i) {
        if (engine::GameObject* coin = NewCoin()) {
            poolGoldCoin.emplace_back(coin);
        }
    }
    auto data = std::dynamic_pointer_cast<UIPopCoinData>(iData);
    if (data != nullptr) {
        PopGoldCoin(data->gold, data->position, false);
    }
}

void UIPopCoin::PopGoldCoin(const std::string& iAmount, const glm::vec3& iPosition,
                            bool iCritical) {
    engine::GameObject* coin = nullptr;
    // Handles whose coin has been destroyed are dropped on the way, until a live coin turns up or
    // the pool is empty.
    while (coin == nullptr && !poolGoldCoin.empty()) {
        coin = poolGoldCoin.front().Get();
        poolGoldCoin.pop_front();
    }
    if (coin == nullptr) {
        // Eleven pops within one second use up the ten pooled coins and create an eleventh. All of
        // them return afterwards, so the pool then holds eleven.
        coin = NewCoin();
    }
    if (coin == nullptr) {
        return;
    }
    coin->SetActive(true);
    // A reused coin keeps the state of its last showing, so the alpha, both looks and both texts
    // are set again on each pop.
    coin->GetOrAddComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0f);
    engine::GameObject* normal = ChildOf(*coin, "ANI");
    engine::GameObject* critical = ChildOf(*coin, "ANI_CRIT");
    if (normal != nullptr) {
        normal->SetActive(!iCritical);
    }
    if (critical != nullptr) {
        critical->SetActive(iCritical);
    }
    const std::string text = Format("+{0}", NumberUtil::UnitFormat(iAmount));
    SetCoinText(*coin, "ANI/txt_coin", text);
    SetCoinText(*coin, "ANI_CRIT/txt_coin", text);
    engine::GameObject* shown = iCritical ? critical : normal;
    if (auto* animator = shown != nullptr ? shown->GetComponent<engine::Animator>() : nullptr) {
        // Start time 0 makes the clip play from its beginning, also on a coin that has played it
        // before.
        animator->Play(iCritical ? "Coin02Anim" : "Coin01Anim", 0, 0.0f);
    }
    WorldToPanel::ProjectWhenPlaced(*this, coin->GetTransform(), iPosition);
    StartBurst(iPosition, iCritical);
    StartRoutine(ReturnCoin(engine::Handle<engine::GameObject>(coin)));
}

// While the delay runs the coin is not in the pool, so no other pop can take it. A coin destroyed
// in the meantime is not put back.
engine::Routine UIPopCoin::ReturnCoin(engine::Handle<engine::GameObject> iCoin) {
    co_await engine::Seconds{kCoinSeconds};
    if (engine::GameObject* coin = iCoin.Get()) {
        coin->SetActive(false);
        poolGoldCoin.push_back(iCoin);
    }
}

void UIPopCoin::StartBurst(const glm::vec3& iPosition, bool iCritical) {
    engine::Handle<UIPopCoin> self(this);
    // A critical pop at (2, 0, 4) puts its burst at (2, 1, 4) with scale 5; a normal one stays at
    // (2, 0, 4) with scale 3.
    const glm::vec3 at = iPosition + glm::vec3(0.0f, iCritical ? 1.0f : 0.0f, 0.0f);
    const float scale = iCritical ? 5.0f : 3.0f;
    // The callback captures a handle and plain values, not this, because the panel may be gone by
    // the time the asset arrives.
    _loader->AddResource(kBurst, [self, at, scale](bool iOk, const engine::AssetPtr& iAsset) {
        UIPopCoin* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        // Stays empty when the load fails, the asset has no JSON or the JSON does not parse; each
        // of these leads to the error line below.
        std::optional<engine::Template> tpl;
        std::string error = "it did not load";
        if (iOk && iAsset != nullptr && iAsset->Json() != nullptr) {
            tpl = engine::Template::FromJson(*iAsset->Json(), &error);
        }
        engine::GameObject* burst =
            tpl ? engine::Instantiate(*tpl, panel->GetGameObject()->GetScene()) : nullptr;
        if (burst == nullptr) {
            GameLog::Error(NAME, std::string("StartBurst():") + kBurst + ": " + error);
            return;
        }
        burst->GetTransform().SetPosition(at);
        burst->GetTransform().SetLocalScale(glm::vec3(scale));
        // EndBurst destroys a burst without removing its handle, so dead handles are cleared here
        // to keep the list from growing with every pop.
        std::erase_if(panel->_bursts, [](const auto& iGone) { return !iGone; });
        panel->_bursts.emplace_back(burst);
        panel->StartRoutine(panel->EndBurst(engine::Handle<engine::GameObject>(burst)));
    });
    _loader->LoadAsync();
}

engine::Routine UIPopCoin::EndBurst(engine::Handle<engine::GameObject> iBurst) {
    co_await engine::Seconds{kBurstSeconds};
    if (engine::GameObject* burst = iBurst.Get()) {
        burst->GetScene().Destroy(burst);
    }
}

// Handles of bursts that have already ended may still be in the list, so only those that resolve
// are returned.
std::vector<engine::GameObject*> UIPopCoin::Bursts() const {
    std::vector<engine::GameObject*> live;
    for (const auto& burst : _bursts) {
        if (engine::GameObject* go = burst.Get()) {
            live.push_back(go);
        }
    }
    return live;
}

void UIPopCoin::DropBursts() {
    // The bursts live in the world scene: they go with the panel that made them.
    for (const auto& burst : _bursts) {
        if (engine::GameObject* go = burst.Get()) {
            go->GetScene().Destroy(go);
        }
    }
    _bursts.clear();
}

void UIPopCoin::OnClose() {
    poolGoldCoin.clear();
    DropBursts();
}

// Bursts are dropped here as well, for a panel destroyed without being closed. After OnClose the
// list is empty and the call does nothing.
void UIPopCoin::OnDestroy() {
    DropBursts();
    Panel::OnDestroy();
}

}  // namespace hx
