// The normal-chest button inside the shop: the chests left today, the video badge and the
// "Free" text, or "Tomorrow" and a grey look once the day's chests are gone; while a wait runs
// it shows the wait as "mm:ss".
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class NormalChest : public engine::Component {
  public:
    static constexpr const char* NAME = "NormalChest";

    void UpdateUI();
    bool IsGrey() const;
    bool Waiting() const { return wait; }

    template <class V>
    void Reflect(V&) {}

  protected:
    void Update() override;

  private:
    void Bind();

    bool _bound = false;
    bool wait = false;
    engine::ui::Image* greyImage = nullptr;
    engine::ui::Button* btn_adFree = nullptr;
    engine::GameObject* img_ad = nullptr;
    engine::ui::Text* txt_free = nullptr;
    engine::GameObject* img_countBG = nullptr;
    engine::ui::Text* txt_count = nullptr;
};

}  // namespace hx
