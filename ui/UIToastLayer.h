// The toast queue: a strip that plays its texts one after another with the same animation
// (the clip "AchiveToast" of the strip's animator, state "UIDialogLayer1"), then closes. Texts
// added while it plays are played after the current queue on the same panel. A common service:
// no feature opens it at present.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventArg.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace hx {

class UIToastLayerData : public PanelData {
  public:
    std::function<void()> OnShow;  // carried, never called
    std::vector<std::string> contentList;
};

class UIToastLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIToastLayer";
    static constexpr const char* kClip = "AchiveToast";
    static constexpr const char* kState = "UIDialogLayer1";

    // Queues the first argument as a text (an argument that is not a string queues an empty
    // entry): at the end of the open toast's list, or in a new toast opened on level Toast.
    // The kind is not used.
    static void AddToast(int toastType, const EventArgs& iArgs);
    // Flies a particle from the strip to the HUD menu's management button; only while the HUD
    // menu is open. callBack runs when it has arrived.
    void ShowFlyEffect(std::function<void()> callBack);

    // The text shown now and how many texts were played (tests).
    std::string ShownText() const;
    int PlayedCount() const { return _played; }
    // Forgets the record of a toast still loading (tests).
    static void Reset();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Routine PlayQueue();

    std::shared_ptr<UIToastLayerData> _info;
    engine::Handle<engine::GameObject> AchiveToast;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::Animator> _animator;
    int _played = 0;
};

}  // namespace hx
