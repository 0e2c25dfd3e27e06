// The panel manager: opens panels by name on a level, loads their templates (asynchronously,
// or at once for a fixed list of names), places them on the layer of their level under the one
// root canvas, keeps the draw order of all panels by level and opening order, remembers which
// names are open, and closes, hides and shows panels singly or by group. It lives once, on the
// root object "UIRoot" (the built-in resource template "UIRoot"), which survives scene reloads.
//
// A panel name is, in order: closed; loading (open mark, template on its way); open (open mark,
// registered, active); hidden (open mark, registered, inactive); kept (registered without the
// open mark, left by CloseAllBut).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelLevel.h"
#include "core/UIPanelInfo.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class AssetLoader;
class GameObject;
class Template;
class Transform;
namespace ui {
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIManager : public engine::Component {
  public:
    static constexpr int LEVEL_SORTORDER_OFFSET = 500;
    static constexpr int LAYER_SORTORDER_OFFSET = 10;
    static constexpr int ManagerId = 3000;
    // The built-in resource the root is made from.
    static constexpr const char* kRootTemplate = "UIRoot";

    UIManager();
    ~UIManager() override;

    // The live manager: the known one, else the one in the scene, else a new root made from the
    // "UIRoot" template (nullptr, with an error line, when that fails or no scene exists).
    static UIManager* Instance();
    // Forgets the known manager (tests).
    static void ResetInstance();
    // Registers UIManager and the engine's UI components for templates (safe to repeat).
    static void RegisterComponents();

    using PanelCallback = std::function<void(Panel*)>;
    using PanelFilter = std::function<bool(Panel&)>;
    // Called with the file ("bundles/<bundle>/<name>") and the reason when a panel's template
    // is missing or cannot be read (the game tells the player); nullptr removes it.
    using TemplateFailureHandler =
        std::function<void(const std::string& iFile, const std::string& iWhy)>;
    static void SetTemplateFailureHandler(TemplateFailureHandler iHandler) {
        s_templateFailure = std::move(iHandler);
    }

    void OpenUI(const std::string& iName, PanelLevel iLevel = PanelLevel::Common,
                UIDataPtr iData = nullptr, const std::string& iBundle = "");
    void CreateUI(const std::string& iName, PanelLevel iLevel, UIDataPtr iData,
                  const std::string& iBundle, PanelCallback iCallback);
    void InitUI(Panel& ioPanel, const std::string& iName, PanelLevel iLevel, UIDataPtr iData,
                const std::string& iBundle);
    void CloseUI(const std::string& iName);
    void ShowUI(const std::string& iName);
    void HideUI(const std::string& iName);
    // The registered live panel of the name, or nullptr.
    Panel* GetUI(const std::string& iName);
    std::vector<Panel*> GetCurrentAllPanel();
    void ResumeAllPanel(const std::vector<Panel*>& iPanels);

    // Closes every panel (each runs its Close), cancels the loading ones, clears the queue.
    void CloseAllUI();
    // Closes every panel the filter refuses (each runs its Close) and clears every open mark;
    // the others stay registered and visible ("kept"). No filter closes every panel.
    void CloseAllBut(const PanelFilter& iKeep);
    // Fades the panels the filter accepts to alpha 0 (hide) or 1 (show) through a canvas group.
    void HideAllBtn(const PanelFilter& iWhich);
    void ShowAllBtn(const PanelFilter& iWhich);
    // Moves every panel out of sight (scale zero, one screen height down), and back.
    void HideAllUI();
    void ShowAllUI();

    void PushTopState(const std::string& iName);
    void PopTopState(const std::string& iName);
    const std::vector<std::string>& TopStates() const { return mUITopState; }

    void Enqueue(std::shared_ptr<UIPanelInfo> iInfo);
    template <class T>
    void EnqueueUI(PanelLevel iLevel, UIDataPtr iData = nullptr, const std::string& iBundle = "",
                   const std::string& iTemplate = "") {
        auto info = std::make_shared<UIPanelInfo>();
        info->PanelName = iTemplate.empty() ? std::string(T::NAME) : iTemplate;
        info->Level = iLevel;
        info->UIData = std::move(iData);
        info->PanelBundle = iBundle;
        Enqueue(std::move(info));
    }
    void Dequeue(const std::string& iCurrentName);
    std::size_t QueueCount() const { return mUIQueue.size(); }

    void Push(Panel* iPanel);
    void Back(const std::string& iCurrentName);
    std::size_t StackCount() const { return mUIStack.size(); }

    // Sorts the panels when a registration happened since the last pass (run each LateUpdate).
    void SortingLayers();

    void SetResolution(float iWidth, float iHeight);
    void SetMatchOnWidthOrHeight(float iMatch);
    glm::vec2 GetResolution() const;
    float GetMatchOnWithOrHeight() const;
    engine::ui::Canvas* RootCanvas() const;
    engine::GameObject* UICamera() const;
    // The layer object of a level (nullptr for the levels without one).
    engine::Transform* LayerOf(PanelLevel iLevel) const;
    void DisposeUILoader();

    bool IsOpen(const std::string& iName) const { return panelShowState.count(iName) != 0; }
    bool IsRegistered(const std::string& iName) const { return mAllUI.count(iName) != 0; }
    bool IsLoading(const std::string& iName) const { return _pendingLoads.count(iName) != 0; }
    const std::vector<std::string>& SyncPanels() const { return syncUIPanel; }
    // The bundle of a panel by the naming rule: "<lower-case name>_prefab".
    static std::string PanelBundleName(std::string_view iName);

    template <class V>
    void Reflect(V& v) {
        v.Field("mBgTrans", mBgTrans);
        v.Field("mAnimationUnderTrans", mAnimationUnderTrans);
        v.Field("mCommonTrans", mCommonTrans);
        v.Field("mAnimationOnTrans", mAnimationOnTrans);
        v.Field("mPopUITrans", mPopUITrans);
        v.Field("mConstTrans", mConstTrans);
        v.Field("mToastTrans", mToastTrans);
        v.Field("mForwardTrans", mForwardTrans);
        v.Field("mUICamera", mUICamera);
        v.Field("mCanvas", mCanvas);
        v.Field("mCanvasScaler", mCanvasScaler);
        v.Field("mGraphicRaycaster", mGraphicRaycaster);
    }

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Entry {
        engine::Handle<Panel> panel;
        std::uint64_t order = 0;  // registration sequence: ties in a frame keep opening order
    };
    // The registered live panel, dropping an entry whose object is gone.
    Panel* Live(const std::string& iName);
    void OnOpened(Panel& iPanel, const std::string& iName, UIDataPtr iData);
    Panel* Instantiate(const std::string& iName, const std::string& iTemplateText,
                       const engine::Template* iTemplate);
    void Unregister(const std::string& iName);

    std::vector<std::string> syncUIPanel;
    std::map<std::string, Entry> mAllUI;
    std::set<std::string> panelShowState;
    std::vector<std::string> mUITopState;
    std::stack<std::shared_ptr<UIPanelInfo>> mUIStack;
    std::deque<std::shared_ptr<UIPanelInfo>> mUIQueue;
    bool isUIListDirty = false;
    std::unique_ptr<engine::AssetLoader> mTemplateLoader;
    // Asynchronous template loads in flight, by name; a load whose token is no longer listed
    // (the panel was closed meanwhile) is dropped when it arrives. A bulk close while it loads
    // leaves its filter here: the panel that arrives stays only when every such filter keeps it.
    struct PendingLoad {
        std::uint64_t token = 0;
        std::vector<PanelFilter> keepIf;
    };
    std::map<std::string, PendingLoad> _pendingLoads;
    std::uint64_t _nextToken = 1;
    std::uint64_t _nextOrder = 1;

    engine::Handle<engine::Transform> mBgTrans;
    engine::Handle<engine::Transform> mAnimationUnderTrans;
    engine::Handle<engine::Transform> mCommonTrans;
    engine::Handle<engine::Transform> mAnimationOnTrans;
    engine::Handle<engine::Transform> mPopUITrans;
    engine::Handle<engine::Transform> mConstTrans;
    engine::Handle<engine::Transform> mToastTrans;
    engine::Handle<engine::Transform> mForwardTrans;
    engine::Handle<engine::GameObject> mUICamera;
    engine::Handle<engine::ui::Canvas> mCanvas;
    engine::Handle<engine::ui::CanvasScaler> mCanvasScaler;
    engine::Handle<engine::ui::GraphicRaycaster> mGraphicRaycaster;

    static inline engine::Handle<UIManager> s_instance;
    static inline TemplateFailureHandler s_templateFailure;
    static void TemplateFailed(const std::string& iFile, const std::string& iWhy) {
        if (s_templateFailure) {
            s_templateFailure(iFile, iWhy);
        }
    }
};

}  // namespace hx
