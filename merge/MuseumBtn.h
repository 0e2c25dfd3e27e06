// The HUD's museum button: a lock until the museum unlocks, a red dot for new collections
// (checked by its red-mark updater). Unlocked, a press opens the museum; locked, it shows the
// unlock tip with the unlock level.
#pragma once

#include "core/BtnItem.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace hx {

class UIRedMarkUpdater;

class MuseumBtn : public BtnItem {
  public:
    static constexpr const char* NAME = "MuseumBtn";

    engine::Handle<engine::ui::Button> btn;
    engine::Handle<engine::GameObject> img_redPoint;
    engine::Handle<engine::GameObject> img_lock_mark;
    engine::Handle<UIRedMarkUpdater> RedMarkUpdater;

    bool Unlocked() const { return _unlock; }
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ReadUnlock();

    bool _unlock = false;
};

}  // namespace hx
