/*
 * Runs a three-tab collection panel: unlocked items from the save are sorted into one list per
 * category, and each tab shows its list in a recycling view. Set-up fills the lists first, then
 * binds tabs, views and red marks, then fills the one visible view; the other two wait until their
 * tab is selected. A tab change runs through SwitchView, which restyles the tab, clears the new
 * flags and swaps the views. The category records are the shared state, and callbacks look them up
 * again by tag. A click on an item hands the displayed list to the collection panel, whose close
 * callback refreshes the view it came from.
 */
#include "merge/UIMuseumLayer.h"

#include <algorithm>
#include <typeinfo>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UIRecycleView.h"
#include "core/UIRedMarkUpdater.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "merge/CollectionData.h"
#include "merge/UICollectionLayerData.h"
#include "platform/AdManager.h"
#include "platform/QelSdk.h"

namespace hx {

// The opening step is a replaceable function object. OnCollectinClick tests it before calling, so
// an empty one opens nothing while the click is still logged.
std::function<void(std::shared_ptr<UICollectionLayerData>)> UIMuseumLayer::OpenCollectionLayer =
    [](std::shared_ptr<UICollectionLayerData> iData) {
        UIMgr::OpenPanel(UICollectionLayerData::kPanelName, std::move(iData), PanelLevel::Common);
    };

void UIMuseumLayer::InitUI(const UIDataPtr&) {
    const RecycleViewItemTag tags[] = {RecycleViewItemTag::MuseumItemArt,
                                       RecycleViewItemTag::MuseumItemTechnology,
                                       RecycleViewItemTag::MuseumItemCulture};
    const char* names[] = {"Art", "Technology", "Culture"};
    const char* initFns[] = {"InitArtView", "InitTechnologyView", "InitCultureView"};
    const char* switchFns[] = {"SwitchArtView", "SwitchTechnologyView", "SwitchCultureView"};
    // The tags must be set before anything else runs, because Find matches on them and BuildLists
    // uses its result without a null test. The three arrays run in parallel: index 1 gives the
    // Technology tag, its child name prefix and its two log names.
    for (std::size_t i = 0; i < _cats.size(); ++i) {
        _cats[i].tag = tags[i];
        _cats[i].name = names[i];
        _cats[i].initFn = initFns[i];
        _cats[i].switchFn = switchFns[i];
    }
    // The lists come before the tabs because InitTabs at once asks HasNew, which reads them. The
    // tabs come before the views because InitTabs also resolves the view handles that InitView
    // needs.
    BuildLists();
    _anim = engine::Handle<engine::Animator>(GetGameObject()->GetComponent<engine::Animator>());
    InitTabs();
    // The one view opened here must belong to the tab that InitTabs selects, which is Art, or the
    // highlighted tab and the visible list would differ.
    InitView(_cats[0], true);
    InitView(_cats[1], false);
    InitView(_cats[2], false);
    UIHelp::OnBtnClick(ButtonNamed("btn_close"), [this] { CloseAnim(); });
    if (engine::ui::Button* more = ButtonNamed("btn_get_more")) {
        UIHelp::OnBtnClick(more, [this] { GetMore(); });
    }
}

void UIMuseumLayer::OnDestroy() {
    Panel::OnDestroy();
    RewardController::TriggerGiftPackageProbability(0.1f);
}

// Gives null both when the panel has no game object and when no descendant has the name, so
// callers must test the result. The const_cast only lets const lookups reach the non-const
// accessor.
engine::GameObject* UIMuseumLayer::Child(const std::string& iName) const {
    engine::GameObject* self = const_cast<UIMuseumLayer*>(this)->GetGameObject();
    engine::Transform* found = self != nullptr ? FindDeep(self->GetTransform(), iName) : nullptr;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

engine::ui::Button* UIMuseumLayer::ButtonNamed(const std::string& iName) const {
    engine::GameObject* go = Child(iName);
    return go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
}

UIMuseumLayer::Category* UIMuseumLayer::Find(RecycleViewItemTag iTag) {
    for (Category& cat : _cats) {
        if (cat.tag == iTag) {
            return &cat;
        }
    }
    return nullptr;
}

const UIMuseumLayer::Category* UIMuseumLayer::Find(RecycleViewItemTag iTag) const {
    return const_cast<UIMuseumLayer*>(this)->Find(iTag);
}

const std::vector<std::shared_ptr<CollectionData>>& UIMuseumLayer::Datas(
    RecycleViewItemTag iTag) const {
    // An unknown tag still needs something to refer to, so one static empty list stands in. For a
    // known tag the reference is to the category's own list, not a copy.
    static const std::vector<std::shared_ptr<CollectionData>> kNone;
    const Category* cat = Find(iTag);
    return cat != nullptr ? cat->datas : kNone;
}

UIRecycleView* UIMuseumLayer::View(RecycleViewItemTag iTag) const {
    const Category* cat = Find(iTag);
    return cat != nullptr ? cat->view.Get() : nullptr;
}

engine::ui::Toggle* UIMuseumLayer::Tab(RecycleViewItemTag iTag) const {
    const Category* cat = Find(iTag);
    return cat != nullptr ? cat->tab.Get() : nullptr;
}

engine::GameObject* UIMuseumLayer::TabRedMark(RecycleViewItemTag iTag) const {
    const Category* cat = Find(iTag);
    return cat != nullptr ? cat->redMark.Get() : nullptr;
}

// With no game data loaded the lists stay empty, and the panel still opens.
void UIMuseumLayer::BuildLists() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    for (auto& [id, item] : data->playerInfo.Collections) {
        // The config row is looked up before the lock test, so a locked item with no row is
        // reported too.
        auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(id);
        if (row == nullptr) {
            GameLog::Error(NAME,
                           Format("InitData():数据不存在！请检查Excel表格设定!!(ID:{0})", id));
            continue;
        }
        if (item.Locked) {
            continue;
        }
        Category* cat = nullptr;
        switch (row->Type) {
            case static_cast<int>(CollectionType::Culture):
                cat = Find(RecycleViewItemTag::MuseumItemCulture);
                break;
            case static_cast<int>(CollectionType::Technology):
                cat = Find(RecycleViewItemTag::MuseumItemTechnology);
                break;
            case static_cast<int>(CollectionType::Art):
                cat = Find(RecycleViewItemTag::MuseumItemArt);
                break;
            default:
                GameLog::Error(
                    NAME, Format("InitData():数据类型错误！请检查Excel表格设定!!!!(ID:{0})", id));
                // This continue belongs to the for loop, not the switch: an item of unknown type
                // is logged and skipped, so cat is never null at the push below.
                continue;
        }
        // The address of the save entry is passed on, taken from the reference in the loop, so it
        // points into Collections and not at a temporary.
        cat->datas.push_back(CollectionData::Create(row, &item));
    }
    for (Category& cat : _cats) {
        // Highest OrderValue first. The sort is stable, so ties keep the order in which
        // Collections was walked: values 3, 7, 3 become 7, 3, 3 with the earlier 3 still ahead.
        std::stable_sort(cat.datas.begin(), cat.datas.end(), [](const auto& a, const auto& b) {
            return a->OrderValue > b->OrderValue;
        });
    }
}

void UIMuseumLayer::InitTabs() {
    for (Category& cat : _cats) {
        const std::string name = cat.name;
        // Child names are built from the category name: Art gives ArtTab, ArtTabText,
        // ArtTabRedMark and ArtView. A missing child leaves an empty handle, which later code
        // tests before use.
        engine::GameObject* tab = Child(name + "Tab");
        cat.tab = engine::Handle<engine::ui::Toggle>(
            tab != nullptr ? tab->GetComponent<engine::ui::Toggle>() : nullptr);
        engine::GameObject* text = Child(name + "TabText");
        cat.tabText = engine::Handle<engine::ui::Text>(
            text != nullptr ? text->GetComponent<engine::ui::Text>() : nullptr);
        cat.redMark = engine::Handle<engine::GameObject>(Child(name + "TabRedMark"));
        engine::GameObject* view = Child(name + "View");
        cat.view = engine::Handle<UIRecycleView>(
            view != nullptr ? view->GetComponent<UIRecycleView>() : nullptr);
        cat.updater = engine::Handle<UIRedMarkUpdater>(
            tab != nullptr ? tab->GetComponent<UIRedMarkUpdater>() : nullptr);
        if (engine::ui::Toggle* toggle = cat.tab.Get()) {
            // Zero means no listener yet. Removing the old one first keeps a repeated set-up from
            // running SwitchView twice per change.
            if (cat.listener != 0) {
                toggle->OnValueChanged().RemoveListener(cat.listener);
            }
            const RecycleViewItemTag tag = cat.tag;
            cat.listener = toggle->OnValueChanged().AddListener([this, tag](bool iOn) {
                if (Category* c = Find(tag)) {
                    SwitchView(*c, iOn);
                }
            });
        }
        if (UIRedMarkUpdater* updater = cat.updater.Get()) {
            const RecycleViewItemTag tag = cat.tag;
            updater->StatusCheck = [this, tag] {
                const Category* c = Find(tag);
                return c != nullptr && HasNew(*c);
            };
            updater->StatusRefresh = [this, tag](bool iShown) {
                Category* c = Find(tag);
                if (c == nullptr) {
                    return;
                }
                // The selected tab never shows its mark, even when the check reports new items,
                // because its list is already on screen.
                const bool selected = c->tab.Get() != nullptr && c->tab.Get()->IsOn();
                SetShown(c->redMark.Get(), iShown && !selected);
            };
            updater->StatusRefresh(updater->StatusCheck());
        }
    }
    // The Art tab is the selected one after set-up.
    for (Category& cat : _cats) {
        const bool on = cat.tag == RecycleViewItemTag::MuseumItemArt;
        if (engine::ui::Toggle* toggle = cat.tab.Get()) {
            // Set without notifying, since the listener added above would otherwise run SwitchView
            // before InitUI reaches the views.
            toggle->SetIsOnWithoutNotify(on);
        }
        StyleTab(cat, on);
    }
}

// Text and toggle are handled separately, so a tab without a toggle still gets its text colour.
// Only the height changes; the width is read back and kept.
void UIMuseumLayer::StyleTab(Category& ioCat, bool iOn) {
    if (engine::ui::Text* text = ioCat.tabText.Get()) {
        text->SetColour(iOn ? kTabTextOn : kTabTextOff);
    }
    engine::ui::Toggle* toggle = ioCat.tab.Get();
    if (toggle == nullptr) {
        return;
    }
    if (auto* rect = toggle->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta({rect->SizeDelta().x, iOn ? kTabHeightOn : kTabHeightOff});
    }
    // SwitchView calls this from the toggle's own listener, so a differing state is corrected
    // without a notification that would enter SwitchView again.
    if (toggle->IsOn() != iOn) {
        toggle->SetIsOnWithoutNotify(iOn);
    }
}

bool UIMuseumLayer::HasNew(const Category& iCat) {
    return std::any_of(iCat.datas.begin(), iCat.datas.end(), [](const auto& d) {
        return d->UData != nullptr && !d->UData->Locked && d->UData->IsNew;
    });
}

// Clearing writes through UData, so HasNew answers false for this category until a flag is set
// again.
void UIMuseumLayer::ClearNew(Category& ioCat) {
    for (const auto& d : ioCat.datas) {
        if (d->UData != nullptr) {
            d->UData->IsNew = false;
        }
    }
}

void UIMuseumLayer::InitView(Category& ioCat, bool iVisible) {
    UIRecycleView* view = ioCat.view.Get();
    if (view == nullptr) {
        GameLog::Error(NAME, Format("{0}():艺术View未指定!请检查预制体设定!!(Name:{1})",
                                    ioCat.initFn, GetGameObject()->Name()));
        return;
    }
    view->GetGameObject()->SetActive(iVisible);
    if (iVisible) {
        ClearNew(ioCat);
    }
    // Tested before the hidden case, so an empty category is logged at set-up even if its tab is
    // never selected.
    if (ioCat.datas.empty()) {
        GameLog::Warning(NAME, Format("{0}():艺术收藏品无数据!!", ioCat.initFn));
        return;
    }
    if (!iVisible) {
        return;  // a hidden list is filled the first time its tab is selected
    }
    view->Initialize(
        ioCat.datas, ioCat.tag, false, false,
        [this](const std::shared_ptr<JsonDataBase>& iData, int iIndex, RecycleViewItemTag iTag) {
            OnCollectinClick(iData, iIndex, iTag);
        },
        nullptr);
}

void UIMuseumLayer::SwitchView(Category& ioCat, bool iOn) {
    StyleTab(ioCat, iOn);
    UIRecycleView* view = ioCat.view.Get();
    if (view == nullptr) {
        const char* kind = ioCat.tag == RecycleViewItemTag::MuseumItemTechnology ? "科技" : "艺术";
        GameLog::Error(NAME, Format("{0}():{1}View未指定!请检查预制体设定!!(Name:{2})",
                                    ioCat.switchFn, kind, GetGameObject()->Name()));
        return;
    }
    view->GetGameObject()->SetActive(iOn);
    if (iOn) {
        ClearNew(ioCat);
        // Once the view reports its items created, a refresh is enough. Otherwise InitView fills
        // it, which is how a list skipped at set-up gets its content on first selection.
        if (view->IsAllItemCreated()) {
            view->RefreshUI();
        } else {
            InitView(ioCat, true);
        }
        // Hides the other views directly instead of waiting for their toggles to report off. Their
        // text colour and height still change only through their own SwitchView call.
        for (Category& other : _cats) {
            if (&other != &ioCat && other.view.Get() != nullptr) {
                other.view.Get()->GetGameObject()->SetActive(false);
            }
        }
    }
    // A selected tab always hides its mark; a tab being left shows it only if something in its
    // list is still flagged new.
    SetShown(ioCat.redMark.Get(), !iOn && HasNew(ioCat));
}

void UIMuseumLayer::OnCollectinClick(const std::shared_ptr<JsonDataBase>& iData, int iDisplayIndex,
                                     RecycleViewItemTag iTag) {
    if (std::dynamic_pointer_cast<CollectionData>(iData) == nullptr) {
        const std::string type = iData != nullptr ? typeid(*iData).name() : "null";
        GameLog::Error(NAME,
                       Format("OnCollectinClick():数据类型错误!({0} is nor CollectionData)", type));
        return;
    }
    auto data = std::make_shared<UICollectionLayerData>();
    if (UIRecycleView* view = View(iTag)) {
        for (const auto& record : view->Records) {
            // Taken from the view's own Records. A record of another type would be added as null
            // rather than dropped, so positions keep matching the source list.
            data->Collections.push_back(std::dynamic_pointer_cast<CollectionData>(record));
        }
    }
    data->CurIndex = iDisplayIndex;
    data->Tag = iTag;
    // The callback may come after this panel is gone, so it holds a handle and tests it instead of
    // using this directly.
    engine::Handle<UIMuseumLayer> self(this);
    data->OnClosed = [self](RecycleViewItemTag iClosedTag) {
        if (UIMuseumLayer* museum = self.Get()) {
            museum->OnCollectionLayerClosed(iClosedTag);
        }
    };
    if (OpenCollectionLayer) {
        OpenCollectionLayer(data);
    }
    QelSdk::logEvent("collection_click");
}

void UIMuseumLayer::OnCollectionLayerClosed(RecycleViewItemTag iTag) {
    if (UIRecycleView* view = View(iTag)) {
        view->RefreshUI();
    }
}

// The flag is set on the first press and not reset here, so further presses do nothing while the
// clip plays. Without an animator there is no clip to wait for, and the panel closes at once.
void UIMuseumLayer::CloseAnim() {
    if (_closing) {
        return;
    }
    _closing = true;
    if (_anim.Get() == nullptr) {
        CloseSelf();
        AdManager::Instance().showInterstitial(InterstitialType::closeWorkerList, nullptr);
        return;
    }
    CloseAfterClip(_anim.Get(), kCloseClip);
}

// Closes the panel first if it is registered as open, without the closing clip. The steps after
// CloseSelf use no member of this object; the event goes out before the next panel opens.
void UIMuseumLayer::GetMore() {
    if (UIMgr::GetPanel(NAME) != nullptr) {
        CloseSelf();
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnClickGetMore);
    UIMgr::OpenPanel("UIExploreLayer", PanelLevel::PopUI);
}

}  // namespace hx
