// The settings pop-up, least form: its two tabs (the profile tab with the level, name and user
// id, and the friend-boost tab with the player's social-network friends, the boost's progress
// towards 20 friends and the invitation), the copy, help and close buttons. The switches, the
// sign-ins, the name, avatar and reward panels come with the platform services' work.
#pragma once

#include <vector>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "glm/vec4.hpp"

namespace hx {

class UISetUpLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISetUpLayer";
    static constexpr glm::vec4 _tabTxtActived{0.98039216f, 0.7411765f, 0.007843138f, 1.0f};
    static constexpr glm::vec4 _tabTxtUnActived{1.0f, 1.0f, 1.0f, 1.0f};

    // The template of a friend row.
    engine::TemplateField friendItem;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(friendItem);
    }

    void RefreshLevel();
    void RefreshProfile();
    // Lists the friends and shows the boost's progress.
    void RefreshFriendList();
    bool FriendTabShown() const;
    int FriendRows() const { return static_cast<int>(friendRows.size()); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void OnTabClicked(bool iFriendTab, bool iOn);
    engine::GameObject* Child(const char* iPath) const;

    engine::Handle<engine::ui::Toggle> NormalToggle;
    engine::Handle<engine::ui::Toggle> SpecialToggle;
    std::vector<engine::Handle<engine::GameObject>> friendRows;
    std::vector<
        std::pair<engine::Handle<engine::ui::Toggle>, engine::ui::UiEvent<bool>::ListenerId>>
        _listeners;
};

}  // namespace hx
