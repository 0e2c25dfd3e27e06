/*
 * Fills the island list when its panel opens and turns a press on a row's travel button into a
 * move to that island. OnOpen clones the row template for the entries of the island table, and
 * InitByData picks the marked, locked or travel look of a row from the saved island id and the
 * highest unlocked id. A press writes the new id to the save, closes the list and starts the
 * loading, whose callback opens the map. The rows share one travel flag held by the panel, so a
 * second press, on whichever row, is dropped.
 */
#include "ui/UIIslandLayer.h"

#include <cmath>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/IslandData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/IslandController.h"

namespace hx {

namespace {

constexpr const char* kIconFolder = "IslandIcon";
// Distance from one row to the next; OnOpen derives the row positions and the content height from
// it.
constexpr float kRowHeight = 260.0f;

void SetActive(engine::GameObject* iGo, bool iActive) {
    if (iGo != nullptr) {
        iGo->SetActive(iActive);
    }
}

void SetText(const engine::Handle<engine::ui::Text>& iText, const std::string& iValue) {
    if (engine::ui::Text* text = iText.Get()) {
        text->SetText(iValue);
    }
}

// "+{0}%" with the boost in the shortest general number format (200, 150, 12.5).
std::string BoostText(float iBuff) {
    // Rounded to hundredths of a percent so that a float such as 1.1 shows 110.
    return Format("+{0}%", std::round(static_cast<double>(iBuff) * 10000.0) / 100.0);
}

}  // namespace

IslandItem::IslandItem() : _loader(engine::AssetLoader::Allocate()) {}

// Covers a row whose OnDestroy did not run; the check skips a loader that was already moved out.
IslandItem::~IslandItem() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void IslandItem::Awake() {
    UIHelp::OnBtnClick(btn_Leave.Get(), [this] { OnClickLeave(); });
}

void IslandItem::OnDestroy() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// Keeps a copy of the row and of the saved island id, because OnClickLeave compares the two later.
void IslandItem::InitByData(const EntityData_IslandCfg& iRow) {
    GameData& game = GameDataManager::Instance().GetGameData();
    curId = game.otherInfo.IslandId;
    data = iRow;
    Localization& texts = Localization::Instance();
    SetText(txt_islandName, texts.Get(data.Name));
    SetText(txt_description, texts.Get(data.Descrip));
    const IslandData* island = IslandController::Instance().GetCurIslandData(data.ID);
    // An island without saved data shows a gold amount of 0.
    SetText(txt_totalGold, NumberUtil::UnitFormat(island != nullptr ? island->Gold : "0"));
    const bool current = data.ID == curId;
    SetActive(layer_seleced.Get(), current);
    if (engine::ui::Image* icon = img_iconBG.Get()) {
        // If the sprites are not available, the image keeps the picture and size it has from the
        // template.
        if (UIHelp::EnsureSprites(kIconFolder, data.IconName)) {
            icon->SetSprite(data.IconName);
            icon->SetNativeSize();
        }
    }
    if (engine::ui::Text* buff = txt_totalBuff.Get()) {
        // CoinBuff is a factor shown as a percentage, so 2.0 reads "+200%". Below 1.0 the label's
        // parent is hidden together with the label.
        buff->SetText(BoostText(data.CoinBuff));
        if (engine::Transform* parent = buff->GetTransform()->Parent()) {
            parent->GetGameObject().SetActive(data.CoinBuff >= 1.0f);
        }
    }
    engine::GameObject* leave = btn_Leave.Get() != nullptr ? btn_Leave->GetGameObject() : nullptr;
    // Islands are unlocked in id order. With MaxIslandId 3, row 4 shows the lock without gold or
    // button, while row 3 shows its gold, and the button too unless it is the current island.
    if (data.ID > game.otherInfo.MaxIslandId) {
        SetActive(leave, false);
        SetActive(layer_gold.Get(), false);
        SetActive(layer_lock.Get(), true);
    } else {
        SetActive(layer_lock.Get(), false);
        SetActive(layer_gold.Get(), true);
        SetActive(leave, !current);
    }
}

void IslandItem::OnClickLeave() {
    GameData& game = GameDataManager::Instance().GetGameData();
    if (data.ID == curId || data.ID > game.otherInfo.MaxIslandId) {
        return;  // the current island and locked ones are no destination
    }
    UIIslandLayer* list = UIMgr::GetPanel<UIIslandLayer>();
    // If the panel is not found, the travel goes ahead without the flag.
    if (list != nullptr && !list->TakeTravel()) {
        return;
    }
    // Written before the loading starts, so that code reading the save from then on sees the new
    // island.
    game.otherInfo.IslandId = data.ID;
    UIMgr::ClosePanel(UIIslandLayer::NAME);
    // The callback captures nothing on purpose: this row belongs to the list closed above and may
    // be gone when the loading ends.
    LoadingController::Instance().LoadingHouse(true, [] {
        UIMgr::OpenPanel("UIWorldLayer", PanelLevel::PopUI);
        EventListenerManager::Instance().Trigger("OnClickTravel");
    });
}

// Nothing in this class clears the flag, so one panel instance allows one travel.
bool UIIslandLayer::TakeTravel() {
    if (_travelling) {
        return false;
    }
    _travelling = true;
    return true;
}

void UIIslandLayer::OnOpen(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    engine::Transform* content = root.GetTransform().Find("img_box/scrollview/Content");
    // Not a reason to stop: the close button is still bound below, so the panel can be left.
    if (content == nullptr) {
        GameLog::Error(NAME, "layout has no img_box/scrollview/Content");
    }
    std::vector<std::pair<int, std::shared_ptr<EntityData_IslandCfg>>> rows =
        IslandController::IslandTable();
    if (content != nullptr) {
        for (const auto& [id, row] : rows) {
            if (row == nullptr) {
                continue;
            }
            engine::GameObject* go = IslandItemTemplate.Instantiate(*content);
            IslandItem* item = go != nullptr ? go->GetComponent<IslandItem>() : nullptr;
            if (item == nullptr) {
                GameLog::Error(NAME, "the row template has no IslandItem");
                continue;
            }
            go->SetActive(true);
            go->GetTransform().SetLocalScale(glm::vec3(1.0f));
            if (auto* rect = go->GetComponent<engine::ui::RectTransform>()) {
                // The count is read before the row is added, so the first row sits at -130 and the
                // second at -390. Skipped entries are not counted and leave no gap.
                rect->SetAnchoredPosition(
                    {0.0f, -kRowHeight * (static_cast<float>(_items.size()) + 0.5f)});
            }
            item->InitByData(*row);
            _items.push_back(item);
        }
        // The closing entry after the rows.
        if (engine::Transform* next = content->Find("item_next")) {
            // With three rows the closing entry sits at -840 and the content becomes 900 high,
            // which leaves 60 below that position.
            next->SetAsLastSibling();
            if (auto* rect = next->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
                rect->SetAnchoredPosition(
                    {0.0f, -kRowHeight * static_cast<float>(_items.size()) - 60.0f});
            }
        }
        if (auto* rect = content->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->SetSizeDelta(
                {rect->SizeDelta().x, kRowHeight * static_cast<float>(_items.size()) + 120.0f});
        }
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { CloseSelf(); });
}

}  // namespace hx
