/*
 * Opens, closes, stacks and sorts UI panels that are known by name under one persistent root
 * object. OpenUI marks the name as open, CreateUI loads and instantiates the template, InitUI
 * places and registers the panel, and OnOpened opens and shows it. The open marks, pending loads,
 * registered panels and top-state names are separate records, so closing has to update each one
 * that holds the name. Most panels load asynchronously and may be closed before they arrive; a
 * token per load decides whether the arrival still counts. New panels mark the list dirty, and
 * LateUpdate then assigns their canvas orders. A queue and a stack on top of OpenUI and CloseUI
 * give one-at-a-time panels and a way back.
 */
#include "core/UIManager.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/LoggingBehaviour.h"
#include "core/PanelMarkers.h"
#include "engine/assets/AssetLoader.h"
#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace hx {

// The names listed here take the blocking path in CreateUI, so the panel is registered by the time
// OpenUI returns, provided its template loads. Every other name goes through the asynchronous
// loader, and GetUI may give null for it right after OpenUI. The match is exact, case included.
UIManager::UIManager()
    : syncUIPanel{"UILoading",     "UITimeLineLayer", "UIWorkerWaiting", "UIWaterPercent",
                  "UIReserveInfo", "UIPopCoin",       "UIGuideLayer",    "UIPreviewLayer",
                  "UIGemPercent",  "UIWorldViewLayer"},
      mTemplateLoader(std::make_unique<engine::AssetLoader>()) {}

UIManager::~UIManager() = default;

// Looks in three places in turn: the remembered handle, a manager already in the scene, then a new
// root built from the template. It returns null when there is no scene or the template is
// unusable, so callers must check. A failure is not remembered, and the next call tries again.
UIManager* UIManager::Instance() {
    if (UIManager* known = s_instance.Get()) {
        return known;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        engine::Log::Error("[UIManager] no scene for the panel root");
        return nullptr;
    }
    if (UIManager* found = scene->FindFirst<UIManager>()) {
        s_instance = found;
        return found;
    }
    // The component types must be registered before the template is instantiated, because the
    // template refers to its components by registered name.
    RegisterComponents();
    engine::AssetLoader loader;
    engine::AssetPtr asset = loader.LoadResource(kRootTemplate);
    if (asset == nullptr || asset->Json() == nullptr) {
        engine::Log::Error("[UIManager] the root template \"UIRoot\" is missing or not JSON");
        return nullptr;
    }
    std::string error;
    std::optional<engine::Template> tpl = engine::Template::FromJson(*asset->Json(), &error);
    if (!tpl) {
        engine::Log::Error("[UIManager] the root template \"UIRoot\" is invalid: " + error);
        return nullptr;
    }
    engine::GameObject* root = engine::Instantiate(*tpl, *scene);
    UIManager* manager = root != nullptr ? root->GetComponent<UIManager>() : nullptr;
    if (manager == nullptr) {
        engine::Log::Error("[UIManager] the root template \"UIRoot\" has no UIManager");
        // A root without a manager is removed at once, otherwise every further call would leave
        // one more useless root in the scene.
        if (root != nullptr) {
            engine::DestroyImmediate(root);
        }
        return nullptr;
    }
    root->SetName("UIRoot");
    // The root outlives a scene reload, and with it the open panels and the records about them.
    root->SetSurvivesReload(true);
    s_instance = manager;
    return manager;
}

void UIManager::ResetInstance() {
    s_instance.Reset();
}

void UIManager::RegisterComponents() {
    engine::ui::RegisterUiComponents();
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("UIManager") == nullptr) {
        registry.Register<UIManager>("UIManager");
    }
}

// Only fills an empty slot: a second manager that wakes later does not displace the first.
void UIManager::Awake() {
    if (!s_instance) {
        s_instance = this;
    }
}

// Pending entries are dropped before the loader is disposed, so a load callback that still runs
// finds nothing to complete. The shared handle is cleared only if it points to this manager;
// destroying another one leaves it alone.
void UIManager::OnDestroy() {
    _pendingLoads.clear();
    if (mTemplateLoader) {
        mTemplateLoader->Dispose();
    }
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

void UIManager::LateUpdate() {
    SortingLayers();
}

// Gives the default bundle of an asynchronously loaded panel: "UIShop" becomes "uishop_prefab".
// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string UIManager::PanelBundleName(std::string_view iName) {
    std::string lower(iName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower + "_prefab";
}

// The lookup the other methods use to turn a name into a usable panel. It can erase from mAllUI,
// so it must not be called while iterating that map; callers copy the names first.
Panel* UIManager::Live(const std::string& iName) {
    auto it = mAllUI.find(iName);
    if (it == mAllUI.end()) {
        return nullptr;
    }
    Panel* panel = it->second.panel.Get();
    if (panel == nullptr || panel->GetGameObject() == nullptr ||
        panel->GetGameObject()->IsDestroyRequested()) {
        // The object went without the manager: forget the entry instead of using it.
        LoggingBehaviour::W(this, "panel {0} was destroyed outside the manager; dropped", iName);
        mAllUI.erase(it);
        return nullptr;
    }
    return panel;
}

// Does nothing when the name already carries an open mark, whether the panel is showing, hidden or
// still loading; a hidden panel comes back through ShowUI. A live panel without a mark is not
// created again but goes straight to OnOpened with the new record.
void UIManager::OpenUI(const std::string& iName, PanelLevel iLevel, UIDataPtr iData,
                       const std::string& iBundle) {
    // A load that a bulk close left to be judged on arrival gives way to this opening: it starts
    // over with this record, as after a close.
    if (auto pending = _pendingLoads.find(iName);
        pending != _pendingLoads.end() && !pending->second.keepIf.empty()) {
        _pendingLoads.erase(pending);
        panelShowState.erase(iName);
    }
    if (panelShowState.count(iName) != 0) {
        return;
    }
    // The mark is set before the load starts, so a second OpenUI during an asynchronous load
    // returns above instead of starting another load.
    panelShowState.insert(iName);
    Panel* existing = Live(iName);
    if (existing == nullptr) {
        // Capturing the raw this is sound because CreateUI runs the callback either before it
        // returns or after its own handle has confirmed that the manager still exists.
        CreateUI(iName, iLevel, iData, iBundle, [this, iName, iData](Panel* panel) {
            if (panel != nullptr) {
                OnOpened(*panel, iName, iData);
            }
        });
        return;
    }
    OnOpened(*existing, iName, iData);
}

void UIManager::OnOpened(Panel& iPanel, const std::string& iName, UIDataPtr iData) {
    // Open and Show run panel code that may destroy the panel, so the handle is tested again after
    // each of them before the reference is used.
    engine::Handle<Panel> handle(&iPanel);
    iPanel.Open(iData);
    if (!handle) {
        return;
    }
    if (auto* ani = dynamic_cast<IAniShow*>(&iPanel)) {
        ani->ShowAni();
    } else {
        iPanel.Show();
    }
    if (handle && dynamic_cast<ITopState*>(&iPanel) != nullptr) {
        PushTopState(iName);
    }
}

// Builds the panel's object as a child of the manager; InitUI moves it to its layer afterwards. On
// failure nothing stays in the scene and the result is null. iSource is used only in the error
// lines.
Panel* UIManager::Instantiate(const std::string& iName, const std::string& iSource,
                              const engine::Template* iTemplate) {
    engine::GameObject* object = engine::Instantiate(*iTemplate, GetGameObject()->GetScene(),
                                                     &GetGameObject()->GetTransform());
    if (object == nullptr) {
        LoggingBehaviour::E(this, "panel {0} ({1}): its template destroyed itself", iName, iSource);
        return nullptr;
    }
    Panel* panel = object->GetComponent<Panel>();
    if (panel == nullptr) {
        LoggingBehaviour::E(this, "panel {0} ({1}): the template has no Panel component", iName,
                            iSource);
        engine::DestroyImmediate(object);
        return nullptr;
    }
    return panel;
}

// Hands the panel to the callback, either at once or when the load arrives. If loading fails the
// callback is not run, and the open mark is removed so that a later OpenUI can try again. A panel
// that is already live is passed on as it is: its level, bundle and data are not set anew.
void UIManager::CreateUI(const std::string& iName, PanelLevel iLevel, UIDataPtr iData,
                         const std::string& iBundle, PanelCallback iCallback) {
    if (Panel* existing = Live(iName)) {
        if (iCallback) {
            iCallback(existing);
        }
        return;
    }
    const bool sync = std::find(syncUIPanel.begin(), syncUIPanel.end(), iName) != syncUIPanel.end();
    if (!sync) {
        const std::string bundle = iBundle.empty() ? PanelBundleName(iName) : iBundle;
        // The token tells apart two loads of the same name. Say a panel is opened with token 5,
        // closed, and opened again with token 6: when the first load arrives it finds 6 in the
        // entry, not 5, and stops. The name alone would let the first load complete the second
        // opening.
        const std::uint64_t token = _nextToken++;
        _pendingLoads[iName] = PendingLoad{token, {}};
        // The load can finish after the manager is gone, so the callback holds a handle and not a
        // raw pointer.
        engine::Handle<UIManager> self(this);
        mTemplateLoader->Add(
            bundle, iName,
            [self, iName, token, iLevel, iData, iBundle, bundle, iCallback](
                bool iOk, const engine::AssetPtr& iAsset) {
                UIManager* me = self.Get();
                if (me == nullptr) {
                    return;
                }
                auto pending = me->_pendingLoads.find(iName);
                if (pending == me->_pendingLoads.end() || pending->second.token != token) {
                    // Closed (or closed and opened again) while loading: this opening is void.
                    return;
                }
                // The filters are moved out first because erasing the entry destroys them. They
                // are judged only after instantiation, since they need a real panel to look at,
                // and the panel has to pass every one: two bulk closes during one load leave two
                // filters.
                const std::vector<PanelFilter> keepIf = std::move(pending->second.keepIf);
                me->_pendingLoads.erase(pending);
                std::string error;
                std::optional<engine::Template> tpl;
                if (iOk && iAsset != nullptr && iAsset->Json() != nullptr) {
                    tpl = engine::Template::FromJson(*iAsset->Json(), &error);
                } else {
                    error = "missing or unreadable";
                }
                Panel* panel = nullptr;
                if (tpl) {
                    panel = me->Instantiate(iName, bundle + "/" + iName, &*tpl);
                } else {
                    LoggingBehaviour::E(me, "panel {0}: template {1}/{0} failed to load: {2}",
                                        iName, bundle, error);
                    TemplateFailed("bundles/" + bundle + "/" + iName,
                                   "panel " + iName + ": " + error);
                }
                if (panel != nullptr &&
                    !std::all_of(keepIf.begin(), keepIf.end(),
                                 [panel](const PanelFilter& keep) { return keep(*panel); })) {
                    // A bulk close while it loaded does not keep its kind: it never opens.
                    engine::DestroyImmediate(panel->GetGameObject());
                    panel = nullptr;
                }
                if (panel == nullptr) {
                    me->panelShowState.erase(iName);
                    return;
                }
                me->InitUI(*panel, iName, iLevel, iData, iBundle);
                if (iCallback) {
                    iCallback(panel);
                }
            });
        mTemplateLoader->LoadAsync();
        return;
    }
    // The blocking path passes iBundle on unchanged, even when it is empty; it does not derive a
    // default bundle name as the asynchronous path does.
    auto loader = engine::AssetLoader::Allocate();
    engine::AssetPtr asset = loader->Load(iBundle, iName);
    std::string error = "missing or unreadable";
    std::optional<engine::Template> tpl;
    if (asset != nullptr && asset->Json() != nullptr) {
        tpl = engine::Template::FromJson(*asset->Json(), &error);
    }
    Panel* panel = nullptr;
    if (tpl) {
        panel = Instantiate(iName, iName, &*tpl);
    } else {
        LoggingBehaviour::E(this, "panel {0}: template failed to load: {1}", iName, error);
        TemplateFailed(iBundle.empty() ? iName : "bundles/" + iBundle + "/" + iName,
                       "panel " + iName + ": " + error);
    }
    if (panel == nullptr) {
        engine::AssetLoader::Recycle(std::move(loader));
        panelShowState.erase(iName);
        return;
    }
    // Ownership of the loader moves to the panel here. When there was no panel to take it, it was
    // recycled above instead.
    panel->SetPanelLoader(std::move(loader));
    InitUI(*panel, iName, iLevel, iData, iBundle);
    if (iCallback) {
        iCallback(panel);
    }
}

// Null means that the panel stays where Instantiate put it, directly under the manager. That is
// the case for the last three levels, and also for a level whose layer handle is empty.
engine::Transform* UIManager::LayerOf(PanelLevel iLevel) const {
    switch (iLevel) {
        case PanelLevel::Bg:
            return mBgTrans.Get();
        case PanelLevel::AnimationUnderPage:
            return mAnimationUnderTrans.Get();
        case PanelLevel::Common:
            return mCommonTrans.Get();
        case PanelLevel::AnimationOnPage:
            return mAnimationOnTrans.Get();
        case PanelLevel::PopUI:
            return mPopUITrans.Get();
        case PanelLevel::Const:
            return mConstTrans.Get();
        case PanelLevel::Toast:
            return mToastTrans.Get();
        case PanelLevel::Forward:
            return mForwardTrans.Get();
        case PanelLevel::AlwayBottom:
        case PanelLevel::Guide:
        case PanelLevel::AlwayTop:
            return nullptr;
    }
    return nullptr;
}

void UIManager::InitUI(Panel& ioPanel, const std::string& iName, PanelLevel iLevel, UIDataPtr iData,
                       const std::string& iBundle) {
    engine::GameObject* object = ioPanel.GetGameObject();
    if (engine::Transform* layer = LayerOf(iLevel)) {
        object->GetTransform().SetParent(layer, false);
    }
    // Anchors at the two corners with zero offsets stretch the panel over its whole parent,
    // whatever rectangle the template had.
    auto* rect = object->GetOrAddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The object's name must equal the registered name, because Push reads it back from the object
    // to erase the records.
    object->SetName(iName);

    // The record must be set before the panel is registered, since SortingLayers reads it from
    // each registered panel without a null check. Registration in turn comes before Init, so the
    // panel's own Init can already be found by name through GetUI.
    UIPanelInfo info;
    info.Level = iLevel;
    info.PanelBundle = iBundle;
    info.PanelName = iName;
    info.OpenTimeStamp = static_cast<std::int32_t>(engine::Time::Current().FrameCount());
    ioPanel.PanelInfo(info);
    if (mAllUI.count(iName) == 0) {
        mAllUI.emplace(iName, Entry{engine::Handle<Panel>(&ioPanel), _nextOrder++});
    }
    isUIListDirty = true;
    ioPanel.Init(iData);
}

void UIManager::Unregister(const std::string& iName) {
    mAllUI.erase(iName);
}

// Also cancels a load under way: without its pending entry, the arriving template is ignored. The
// warning is therefore kept for a name that is neither live nor loading.
void UIManager::CloseUI(const std::string& iName) {
    panelShowState.erase(iName);
    const bool wasLoading = _pendingLoads.erase(iName) != 0;
    if (Panel* panel = Live(iName)) {
        // Unregistered before Close, so that code run by the closing no longer finds the panel by
        // name. The top state is handed on last, once this panel is out of the way.
        Unregister(iName);
        panel->Close(true);
        PopTopState(iName);
        return;
    }
    if (!wasLoading) {
        LoggingBehaviour::W(this, "Close Error UI{0}", iName);
    }
}

void UIManager::ShowUI(const std::string& iName) {
    if (Panel* panel = Live(iName)) {
        panel->Show();
        PushTopState(iName);
    }
}

void UIManager::HideUI(const std::string& iName) {
    if (Panel* panel = Live(iName)) {
        panel->Hide();
        PopTopState(iName);
    }
}

Panel* UIManager::GetUI(const std::string& iName) {
    return Live(iName);
}

// The names are collected first because Live may erase an entry, which would invalidate the
// iterator of a direct loop.
std::vector<Panel*> UIManager::GetCurrentAllPanel() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : mAllUI) {
        names.push_back(name);
    }
    std::vector<Panel*> panels;
    for (const auto& name : names) {
        if (Panel* panel = Live(name)) {
            panels.push_back(panel);
        }
    }
    return panels;
}

// The pointers must still be valid on entry. The records are copied out before the first OpenUI
// because opening runs panel code that could destroy a panel later in the list. Names that still
// carry an open mark are left as they are.
void UIManager::ResumeAllPanel(const std::vector<Panel*>& iPanels) {
    std::vector<UIPanelInfo> infos;
    for (Panel* panel : iPanels) {
        if (panel != nullptr && panel->PanelInfo() != nullptr) {
            infos.push_back(*panel->PanelInfo());
        }
    }
    for (const auto& info : infos) {
        OpenUI(info.PanelName, info.Level, info.UIData, info.PanelBundle);
    }
}

// The records are emptied before any panel closes, so whatever a closing panel opens is entered
// afresh and not wiped afterwards. Handles are used because closing one panel may destroy another.
void UIManager::CloseAllUI() {
    std::vector<engine::Handle<Panel>> panels;
    for (const auto& [name, entry] : mAllUI) {
        panels.push_back(entry.panel);
    }
    panelShowState.clear();
    mAllUI.clear();
    mUIQueue.clear();
    _pendingLoads.clear();
    for (auto& handle : panels) {
        if (Panel* panel = handle.Get()) {
            panel->Close(true);
        }
    }
}

void UIManager::CloseAllBut(const PanelFilter& iKeep) {
    // A panel still loading cannot be judged yet: it keeps its open mark, and the filter
    // decides once it arrives.
    std::set<std::string> loading;
    for (auto& [name, load] : _pendingLoads) {
        if (panelShowState.count(name) != 0) {
            load.keepIf.push_back(iKeep);
            loading.insert(name);
        }
    }
    panelShowState = std::move(loading);
    // A load without an open mark is dropped, and its callback will find no entry when it arrives.
    for (auto it = _pendingLoads.begin(); it != _pendingLoads.end();) {
        it = panelShowState.count(it->first) != 0 ? std::next(it) : _pendingLoads.erase(it);
    }
    std::vector<std::pair<std::string, engine::Handle<Panel>>> closing;
    for (auto it = mAllUI.begin(); it != mAllUI.end();) {
        Panel* panel = it->second.panel.Get();
        // An empty filter keeps no registered panel.
        if (panel != nullptr && iKeep && iKeep(*panel)) {
            ++it;
            continue;
        }
        closing.emplace_back(it->first, it->second.panel);
        it = mAllUI.erase(it);
    }
    mUIQueue.clear();
    for (auto& [name, handle] : closing) {
        if (Panel* panel = handle.Get()) {
            panel->Close(true);
        }
        PopTopState(name);
    }
}

// Changes only the alpha of the matching panels, which stay registered and open. An empty filter
// matches none.
void UIManager::HideAllBtn(const PanelFilter& iWhich) {
    for (Panel* panel : GetCurrentAllPanel()) {
        if (iWhich && iWhich(*panel)) {
            panel->GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
        }
    }
}

void UIManager::ShowAllBtn(const PanelFilter& iWhich) {
    for (Panel* panel : GetCurrentAllPanel()) {
        if (iWhich && iWhich(*panel)) {
            panel->GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0f);
        }
    }
}

// Scales each panel to nothing and moves it down by one screen height without calling Hide, so
// open marks and top states do not change. ShowAllUI is the counterpart; it sets scale one and
// position zero rather than restoring earlier values.
void UIManager::HideAllUI() {
    const float height = static_cast<float>(engine::Screen::Instance().Height());
    for (Panel* panel : GetCurrentAllPanel()) {
        auto& transform = panel->GetGameObject()->GetTransform();
        transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        transform.SetLocalPosition({0.0f, -height, 0.0f});
    }
}

void UIManager::ShowAllUI() {
    for (Panel* panel : GetCurrentAllPanel()) {
        auto& transform = panel->GetGameObject()->GetTransform();
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void UIManager::PushTopState(const std::string& iName) {
    mUITopState.push_back(iName);
    if (Panel* panel = Live(iName)) {
        if (auto* top = dynamic_cast<ITopState*>(panel)) {
            top->ShowTopState();
        }
    }
}

// The last name in the list holds the top state. With A then B listed, closing B makes A show its
// state again; closing A leaves B last, and B shows its state once more.
void UIManager::PopTopState(const std::string& iName) {
    auto it = std::find(mUITopState.begin(), mUITopState.end(), iName);
    if (it != mUITopState.end()) {
        mUITopState.erase(it);
    }
    if (!mUITopState.empty()) {
        if (Panel* panel = Live(mUITopState.back())) {
            if (auto* top = dynamic_cast<ITopState*>(panel)) {
                top->ShowTopState();
            }
        }
    }
}

// The head of the queue is the panel now open and stays queued until Dequeue removes it. That is
// why only an entry added to an empty queue is opened here, while later ones wait.
void UIManager::Enqueue(std::shared_ptr<UIPanelInfo> iInfo) {
    if (!iInfo) {
        return;
    }
    const bool wasEmpty = mUIQueue.empty();
    mUIQueue.push_back(iInfo);
    if (wasEmpty) {
        OpenUI(iInfo->PanelName, iInfo->Level, iInfo->UIData, iInfo->PanelBundle);
    }
}

// With A and B queued, Dequeue("A") closes A, removes it and opens B; Dequeue("B") then closes B
// and leaves the queue empty. On an empty queue nothing happens, not even the close.
void UIManager::Dequeue(const std::string& iCurrentName) {
    if (!mUIQueue.empty()) {
        CloseUI(iCurrentName);
        // If the caller is not the head, its panel is closed but the queue stays as it is. The log
        // text says that this is not the head panel.
        if (mUIQueue.front()->PanelName != iCurrentName) {
            LoggingBehaviour::E(this, "不是头部界面");
            return;
        }
        mUIQueue.pop_front();
    }
    if (!mUIQueue.empty()) {
        const auto head = mUIQueue.front();
        OpenUI(head->PanelName, head->Level, head->UIData, head->PanelBundle);
    }
}

void UIManager::Push(Panel* iPanel) {
    if (iPanel == nullptr || iPanel->GetGameObject() == nullptr) {
        return;
    }
    const std::string name = iPanel->GetGameObject()->Name();
    iPanel->Close(true);
    auto info = std::make_shared<UIPanelInfo>();
    if (iPanel->PanelInfo() != nullptr) {
        *info = *iPanel->PanelInfo();
    } else {
        info->PanelName = name;
    }
    mUIStack.push(info);
    mAllUI.erase(name);
    // The panel is closed: without clearing its open mark, Back could never open it again.
    panelShowState.erase(name);
}

// The record is popped before the close and the opening run, so a Push made by panel code in
// between lands on a stack that no longer holds it. With an empty stack the current panel stays
// open.
void UIManager::Back(const std::string& iCurrentName) {
    if (mUIStack.empty()) {
        return;
    }
    auto info = mUIStack.top();
    mUIStack.pop();
    CloseUI(iCurrentName);
    OpenUI(info->PanelName, info->Level, info->UIData, info->PanelBundle);
}

// Runs every frame but works only after InitUI has added a panel, so several panels added in one
// frame cost a single sort.
void UIManager::SortingLayers() {
    if (!isUIListDirty) {
        return;
    }
    struct Item {
        std::string name;
        Panel* panel;
        std::uint64_t order;
    };
    std::vector<Item> items;
    for (const auto& name : [this] {
             std::vector<std::string> names;
             for (const auto& [n, e] : mAllUI) {
                 names.push_back(n);
             }
             return names;
         }()) {
        if (Panel* panel = Live(name)) {
            items.push_back({name, panel, mAllUI[name].order});
        }
    }
    // Lower levels come first, then earlier frames. Panels created in the same frame share a time
    // stamp, and the registration counter decides between them.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const UIPanelInfo* ia = a.panel->PanelInfo();
        const UIPanelInfo* ib = b.panel->PanelInfo();
        if (ia->Level != ib->Level) {
            return static_cast<int>(ia->Level) < static_cast<int>(ib->Level);
        }
        if (ia->OpenTimeStamp != ib->OpenTimeStamp) {
            return ia->OpenTimeStamp < ib->OpenTimeStamp;
        }
        return a.order < b.order;
    });
    const int rootOrder = mCanvas ? mCanvas->SortingOrder() : 0;
    int offset = rootOrder;
    int lastLevel = static_cast<int>(PanelLevel::AlwayBottom);
    for (const Item& item : items) {
        UIPanelInfo* info = item.panel->PanelInfo();
        const int level = static_cast<int>(info->Level);
        // The offset restarts with each level. With a root order of 0, the third panel of a level
        // gets twice LAYER_SORTORDER_OFFSET plus the level number times LEVEL_SORTORDER_OFFSET.
        // The step must stay small enough that a level's panels do not reach the orders of the
        // next level.
        if (level != lastLevel) {
            offset = rootOrder;
            lastLevel = level;
        }
        // A panel whose offset is unchanged keeps its canvas untouched, so adding one on top does
        // not rewrite those below it.
        if (offset != info->SortingOffset) {
            info->SortingOffset = offset;
            engine::GameObject* object = item.panel->GetGameObject();
            auto* canvas = object->GetOrAddComponent<engine::ui::Canvas>();
            canvas->SetOverrideSorting(true);
            const int order = info->SortingOffset + level * LEVEL_SORTORDER_OFFSET;
            canvas->SetSortingOrder(order);
            object->GetOrAddComponent<engine::ui::GraphicRaycaster>();
            LoggingBehaviour::I(this, "{0} ----  {1}", object->Name(), order);
        }
        offset += LAYER_SORTORDER_OFFSET;
    }
    isUIListDirty = false;
}

void UIManager::SetResolution(float iWidth, float iHeight) {
    if (mCanvasScaler) {
        mCanvasScaler->SetReferenceResolution({iWidth, iHeight});
    }
}

void UIManager::SetMatchOnWidthOrHeight(float iMatch) {
    if (mCanvasScaler) {
        mCanvasScaler->SetMatchWidthOrHeight(iMatch);
    }
}

// Without a scaler the answer is a fixed 750 by 1334, while the setters above do nothing.
glm::vec2 UIManager::GetResolution() const {
    return mCanvasScaler ? mCanvasScaler->ReferenceResolution() : glm::vec2(750.0f, 1334.0f);
}

float UIManager::GetMatchOnWithOrHeight() const {
    return mCanvasScaler ? mCanvasScaler->MatchWidthOrHeight() : 0.0f;
}

engine::ui::Canvas* UIManager::RootCanvas() const {
    return mCanvas.Get();
}

engine::GameObject* UIManager::UICamera() const {
    return mUICamera.Get();
}

// The pending entries go first, so a callback of the old loader that still arrives stops at the
// token check. A fresh loader then takes over, ready for the next CreateUI.
void UIManager::DisposeUILoader() {
    _pendingLoads.clear();
    mTemplateLoader->Dispose();
    mTemplateLoader = std::make_unique<engine::AssetLoader>();
}

}  // namespace hx
