// The help and FAQ page: the help service's page "/hxfaq/" with the player's identity in the
// query, shown 0.2 s after the panel opens in the platform's web view below a top margin of
// 100 pixels (on the desktop the system browser, while the webview area shows the address),
// and closed with the panel. Each query value is percent-encoded.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace hx {

class UIFaqLayerData : public PanelData {};

class UIFaqLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIFaqLayer";
    static constexpr float kShowDelay = 0.2f;
    static constexpr int kTopMargin = 100;

    // Settings: the help service's base address (empty: the game server's) and the game's
    // application id at the publisher's backend.
    static inline std::string host;
    static inline std::string appId = "2064";

    // The identity the page is asked with.
    struct Query {
        std::string app_id;
        std::string device_id;
        std::string user_id;
        std::string login_type;
        std::string version;
        std::string platform = "Android";
    };
    // host + "/hxfaq/" + "?&" + the six keys in order; empty for an empty host.
    static std::string FaqUrl(const std::string& iHost, const Query& iQuery);
    // The query of this player and the host in use.
    static Query PlayerQuery();
    static std::string HelpHost();
    // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string PercentEncode(const std::string& iValue);

    void PressClose();
    const std::string& Url() const { return url_; }
    std::string ShownText() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void ShowPage();

    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::GameObject> webview;
    engine::Handle<engine::ui::Text> txt_state;
    engine::Handle<engine::ui::Text> txt_url;
    std::string url_;
    bool shown_ = false;
};

}  // namespace hx
