// The diagnostic panel of the platform SDK (opened under --debug-tools): buttons that log in,
// send a test order, ask for and call a host function, show the platform's id, name and login
// state, and clear the log; every result of the executor class is appended to the log text.
// It listens beside the publisher layer (as one more bridge callback), so the game's own
// purchases and logins keep working while it is open.
#pragma once

#include <map>
#include <string>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/IPlatformCallback.h"
#include "platform/PlatformBridge.h"

namespace hx {

class SDKDemo : public Panel, public IPlatformCallback {
  public:
    static constexpr const char* NAME = "SDKDemo";
    static constexpr const char* kClearedLog = "测试结果显示";

    void Login();
    void Pay();
    void CallFunction();
    void Other();
    void Clear();
    const std::string& LogText() const { return _log; }

    void onCallback(const std::map<std::string, std::string>& iDict) override;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void Append(const std::string& iLine);

    engine::Handle<engine::ui::Text> tvShowLog;
    // The bridge this panel listens to (never created again when the panel goes at quit).
    engine::Handle<PlatformBridge> _bridge;
    std::string _log = kClearedLog;
};

}  // namespace hx
