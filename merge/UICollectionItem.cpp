/*
 * Binds a recycled list row to a collection and draws it. Awake finds the row's parts once;
 * InitData then swaps the collection each time the row is reused, and UpdateUI redraws everything
 * from it. Parts are held by handle and checked before use, so a prefab lacking one simply omits
 * it. The text, fill and mark methods only compute, and UpdateUI puts their results on the
 * widgets. The second component here is the empty-list node, whose button leads from the museum to
 * exploration.
 */
#include "merge/UICollectionItem.h"

#include <algorithm>
#include <typeinfo>

#include "core/CollectionQuality.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/CollectionData.h"
#include "merge/UIMuseumLayer.h"

namespace hx {

namespace {

constexpr glm::vec4 kFullColour{100.0f / 255.0f, 190.0f / 255.0f, 76.0f / 255.0f, 1.0f};
constexpr glm::vec4 kPartColour{76.0f / 255.0f, 179.0f / 255.0f, 238.0f / 255.0f, 1.0f};

// The name is that of the object's actual class, not of the base pointer. Null is handled first
// because typeid on a dereferenced null pointer throws.
std::string TypeName(const std::shared_ptr<UIRecycleViewItemData>& iData) {
    return iData != nullptr ? typeid(*iData).name() : "null";
}

}  // namespace

void UICollectionItem::Awake() {
    engine::GameObject& self = *GetGameObject();
    BgBtn = engine::Handle<engine::ui::Button>(self.GetComponent<engine::ui::Button>());
    // A button on the row itself wins; only without one is a child called "BgBtn" searched for.
    if (BgBtn.Get() == nullptr) {
        BgBtn = DeepPart<engine::ui::Button>(self, "BgBtn");
    }
    BgImage = DeepPart<engine::ui::Image>(self, "BgImage");
    Icon = DeepPart<engine::ui::Image>(self, "Icon");
    Level_Txt = DeepPart<engine::ui::Text>(self, "Level_Txt");
    Level_OutLine = DeepPart<engine::ui::Image>(self, "Level_OutLine");
    Progress = DeepPart<engine::ui::Image>(self, "Progress");
    Progress_Txt = DeepPart<engine::ui::Text>(self, "Progress_Txt");
    engine::Transform* mark = FindDeep(self.GetTransform(), "UpgradeMark");
    UpgradeMark =
        engine::Handle<engine::GameObject>(mark != nullptr ? &mark->GetGameObject() : nullptr);
    UIRecycleViewItem::Awake();
}

void UICollectionItem::InitData(std::shared_ptr<UIRecycleViewItemData> iData,
                                RecycleViewItemTag iTag) {
    UIRecycleViewItem::InitData(iData, iTag);
    // Data of another type leaves this null, which also drops the previous collection, so a reused
    // row cannot act on its old one.
    _collectionData = std::dynamic_pointer_cast<CollectionData>(iData);
    if (_collectionData == nullptr) {
        GameLog::Error(
            NAME, Format("InitData():数据类型错误!({0} is nor CollectionData)", TypeName(iData)));
    }
}

void UICollectionItem::SetName() {
    if (Data == nullptr) {
        return;  // not bound yet
    }
    if (_collectionData == nullptr) {
        GameLog::Error(
            NAME, Format("SetName():数据类型错误!({0} is nor CollectionData)", TypeName(Data)));
        return;
    }
    GetGameObject()->SetName(Format("{0}_{1}", _collectionData->ModelName(), Index));
}

void UICollectionItem::RegisterEvents() {
    // A reused row may be registered again; the flag keeps it from adding a second click handler.
    if (_registered) {
        return;
    }
    _registered = true;
    UIHelp::OnBtnClick(BgBtn.Get(), [this] {
        // The members are read at the time of the tap, so this single handler reports whichever
        // collection the row shows then.
        if (OnClicked) {
            OnClicked(_collectionData, DisplayIndex, ItemTag);
        }
    });
}

std::string UICollectionItem::ProgressText() const {
    if (_collectionData == nullptr) {
        return "";
    }
    const int need = _collectionData->PieceMaxNum();
    // A requirement below 1 has no ratio: the bare piece count is shown.
    if (need < 1) {
        return Format("{0}", _collectionData->PieceNum());
    }
    // Tested after the requirement check, so a top-level collection whose requirement is below 1
    // shows the bare count and not this text. Otherwise 3 pieces of 10 give "3/10".
    if (_collectionData->IsMaxLevel()) {
        return Localization::Instance().Get("UITexts_B_119");
    }
    return Format("{0}/{1}", _collectionData->PieceNum(), need);
}

float UICollectionItem::ProgressFill() const {
    if (_collectionData == nullptr) {
        return 0.0f;
    }
    const int need = _collectionData->PieceMaxNum();
    // No requirement means a full bar and avoids dividing by zero. 3 of 10 gives 0.3, and 12 of 10
    // is clamped to 1.
    const float ratio =
        need < 1 ? 1.0f
                 : static_cast<float>(_collectionData->PieceNum()) / static_cast<float>(need);
    return std::clamp(ratio, 0.0f, 1.0f);
}

bool UICollectionItem::UpgradeMarkShown() const {
    return _collectionData != nullptr &&
           (_collectionData->Activatable() || _collectionData->Upgradable());
}

// Expects a bound collection: UpdateUI checks for null before calling, and nothing here checks
// again.
void UICollectionItem::SetIcon() {
    engine::ui::Image* icon = Icon.Get();
    if (icon == nullptr) {
        return;
    }
    const std::string name = _collectionData->IconName();
    if (!UIHelp::ShowSheetSprite(icon, kSpriteFolder, name)) {
        GameLog::Error(NAME,
                       Format("SetIcon():Failed!!(ID:{0} Icon:{1})", _collectionData->Id(), name));
        // Clears the picture so that a reused row does not go on showing the icon of its previous
        // collection.
        icon->SetSprite(std::string());
        return;
    }
    icon->SetGrey(!_collectionData->Activated());
}

void UICollectionItem::UpdateUI() {
    if (_collectionData == nullptr) {
        return;
    }
    // Clamped because it indexes both the background list and the colour table. The list comes
    // from the prefab and may be shorter, hence the size check below.
    const int quality = std::clamp(_collectionData->Quality(), 0, 3);
    if (engine::ui::Image* bg = BgImage.Get();
        bg != nullptr && static_cast<std::size_t>(quality) < QualitySpriteBGs.size()) {
        UIHelp::ShowSheetSprite(bg, kSpriteFolder, QualitySpriteBGs[quality]);
    }
    SetIcon();
    const float fill = ProgressFill();
    if (engine::ui::Image* bar = Progress.Get()) {
        bar->SetFillAmount(fill);
        const int need = _collectionData->PieceMaxNum();
        // Decided from the piece counts, not the float fill, so the colour changes exactly when
        // the requirement is reached.
        const bool full = need < 1 || _collectionData->PieceNum() >= need;
        bar->SetColour(full ? kFullColour : kPartColour);
    }
    if (engine::ui::Text* text = Progress_Txt.Get()) {
        text->SetText(ProgressText());
    }
    SetShown(UpgradeMark.Get(), UpgradeMarkShown());
    if (engine::ui::Text* level = Level_Txt.Get()) {
        level->SetText(Format("Lv.{0}", _collectionData->Level()));
    }
    if (engine::ui::Image* outline = Level_OutLine.Get()) {
        const std::string qualityName =
            CollectionQualityName(static_cast<CollectionQuality>(quality));
        const auto& colours = ConstValue::ProgressColor[static_cast<std::size_t>(quality)];
        // The colours of a quality are keyed by its name; without an entry the outline keeps its
        // present colour.
        auto found = colours.find(qualityName);
        if (found != colours.end()) {
            outline->SetColour(found->second);
        }
    }
}

void UINoCollection::Awake() {
    engine::Transform* found = FindDeep(GetGameObject()->GetTransform(), "btn_get_more");
    auto* button =
        found != nullptr ? found->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (button == nullptr) {
        GameLog::Warning(NAME,
                         Format("Awake():btn_get_more is missing on {0}", GetGameObject()->Name()));
        return;
    }
    // The handler captures nothing, so it does not depend on this node still existing once the
    // museum panel is closed.
    UIHelp::OnBtnClick(button, [] {
        if (UIMgr::GetPanel(UIMuseumLayer::NAME) != nullptr) {
            UIMgr::ClosePanel(UIMuseumLayer::NAME);
        }
        UIMgr::OpenPanel("UIExploreLayer", PanelLevel::PopUI);
    });
}

}  // namespace hx
