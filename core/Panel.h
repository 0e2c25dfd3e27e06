// The base component of every panel. The manager calls Init once when the panel is created,
// then Open and Show on every opening; Hide and Show while it is open; Close when it goes.
// A panel's name is its class name (the constant NAME of each panel class); its template is
// the asset of that name in the bundle "<lower-case name>_prefab".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/IPanel.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AssetLoader;
}  // namespace engine

namespace hx {

class Panel : public engine::Component, public IPanel {
  public:
    Panel();
    ~Panel() override;

    engine::Transform* Transform() override;
    UIPanelInfo* PanelInfo() override { return _hasInfo ? &_panelInfo : nullptr; }
    void PanelInfo(const UIPanelInfo& iInfo) override {
        _panelInfo = iInfo;
        _hasInfo = true;
    }
    // Keeps the record, then OnInit, InitUI and RegisterUIEvent.
    void Init(UIDataPtr iData) override;
    void Open(UIDataPtr iData) override;
    // Activates the object, then OnShow.
    void Show() override;
    // OnHide, then deactivates the object.
    void Hide() override;
    // Writes the record back, runs the one-shot on-closed action, OnClose, destroys the object
    // when asked and releases the panel's own loader.
    void Close(bool iDestroy) override;

    // Closes this panel through the manager.
    void CloseSelf();
    // Plays the animator's state of the clip from its start and closes the panel once the clip
    // has played; closes at once without an animator.
    void CloseAfterClip(engine::Animator* iAnimator, const std::string& iClip);
    // An action run once when the panel closes.
    void SetOnClosed(std::function<void()> iAction) { _onClosed = std::move(iAction); }
    const UIDataPtr& Data() const { return _data; }
    // The loader that holds the template of a panel loaded at once.
    void SetPanelLoader(std::unique_ptr<engine::AssetLoader> iLoader);
    bool HasPanelLoader() const { return _panelLoader != nullptr; }

    template <class V>
    void Reflect(V&) {}

  protected:
    virtual void OnInit(const UIDataPtr&) {}
    virtual void InitUI(const UIDataPtr&) {}
    virtual void RegisterUIEvent() {}
    virtual void OnOpen(const UIDataPtr&) {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnClose() {}
    // Removes the panel's bus registrations; a derived OnDestroy calls this first.
    void OnDestroy() override;

    UIDataPtr _data;

  private:
    UIPanelInfo _panelInfo;
    bool _hasInfo = false;
    std::function<void()> _onClosed;
    std::unique_ptr<engine::AssetLoader> _panelLoader;
};

}  // namespace hx
