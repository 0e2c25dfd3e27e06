/*
 * Runs a test panel whose buttons send requests to the platform SDK and whose text shows what
 * comes back. Opening it initialises the SDK and registers the panel with the bridge, and
 * destroying it takes the registration back. Results come in through onCallback, which logs them
 * and may answer a successful init or login with a follow-up call. Text changes go through Append,
 * which trims _log and copies it to the widget, so _log is the source and the widget only shows
 * it.
 */
#include "platform/SDKDemo.h"

#include <chrono>

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "platform/PaymentInterface.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformWrappers.h"
#include "platform/UserInterface.h"

namespace hx {

namespace {

constexpr const char* kTag = "SDKDemo";
// The log keeps its newest part: a long session must not grow the text without end.
constexpr std::size_t kMaxLogBytes = 4000;

}  // namespace

void SDKDemo::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    tvShowLog = BindChild<engine::ui::Text>(root, "img_box/img_log/tvShowLog");
    const struct {
        const char* path;
        void (SDKDemo::*action)();
    } buttons[] = {{"img_box/btnLogin", &SDKDemo::Login},
                   {"img_box/btnPay", &SDKDemo::Pay},
                   {"img_box/btnCallFunction", &SDKDemo::CallFunction},
                   {"img_box/btnOther", &SDKDemo::Other},
                   {"img_box/btnClear", &SDKDemo::Clear}};
    for (const auto& button : buttons) {
        // The member pointer is copied into a local because the click handler outlives both the
        // loop and the button table; capturing the loop's reference would leave it dangling.
        auto action = button.action;
        UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, button.path),
                           [this, action] { (this->*action)(); });
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { CloseSelf(); });
}

void SDKDemo::OnOpen(const UIDataPtr&) {
    GameLog::Info(kTag, "start");
    // Without a bridge the panel still opens and shows its log, but it is not registered for
    // results.
    if (PlatformBridge* bridge = PlatformBridge::Instance()) {
        PlatformSdk::getInstance().init();
        bridge->addCallback(this);
        _bridge = bridge;
    }
    Append("");
}

void SDKDemo::OnDestroy() {
    Panel::OnDestroy();
    // Unregisters from the bridge that was remembered on opening, so that it keeps no pointer to a
    // destroyed panel. If the handle is empty there is nothing to undo.
    if (PlatformBridge* bridge = _bridge.Get()) {
        bridge->removeCallback(this);
    }
    _bridge.Reset();
}

// Adds a line, trims the log and refreshes the widget. An empty line adds no line break, so
// Append("") just redraws the present text.
void SDKDemo::Append(const std::string& iLine) {
    if (!iLine.empty()) {
        _log += "\n" + iLine;
    }
    if (_log.size() > kMaxLogBytes) {
        std::size_t cut = _log.size() - kMaxLogBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves forward past
        // them and the kept text starts at a whole character. With 4005 bytes the cut starts at 5;
        // if bytes 5 and 6 are continuations it ends at 7 and 3998 bytes remain.
        while (cut < _log.size() && (static_cast<unsigned char>(_log[cut]) & 0xC0u) == 0x80u) {
            ++cut;
        }
        _log.erase(0, cut);
    }
    if (engine::ui::Text* text = tvShowLog.Get()) {
        text->SetText(_log);
    }
}

void SDKDemo::Login() {
    Append("login");
    UserInterface::getInstance().login();
}

void SDKDemo::Pay() {
    // A fixed test order: the sandbox store answers it, and the game grants nothing for an
    // order it did not start.
    using namespace std::chrono;
    constexpr long long kEpochTicks = 621355968000000000LL;
    // Microseconds times 10 gives units of 100 ns. The division by 1000 below leaves steps of 0.1
    // ms, so two orders get different ids only if they fall into different steps.
    const long long ticks =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() * 10 +
        kEpochTicks;
    const std::string orderId = "ORD123" + std::to_string(ticks / 1000);
    Append("pay " + orderId);
    PaymentInterface::getInstance().payForProduct({
        {PaymentWrapper::ARG_CP_ORDER_ID, orderId},
        {PaymentWrapper::ARG_PRODUCT_ID, "test_product"},
        {PaymentWrapper::ARG_PRODUCT_NAME, "Test product"},
        {PaymentWrapper::ARG_PRODUCT_PRICE, "1"},
        {PaymentWrapper::ARG_PRODUCT_COUNT, "1"},
        {PaymentWrapper::ARG_ROLE_ID, "test_role"},
        {PaymentWrapper::ARG_ROLE_NAME, "Test role"},
        {PaymentWrapper::ARG_ROLE_GRADE, "1"},
        {PaymentWrapper::ARG_ROLE_BALANCE, "0"},
        {PaymentWrapper::ARG_SERVER_ID, "1"},
        {PaymentWrapper::ARG_EXT, "ext"},
    });
}

void SDKDemo::CallFunction() {
    UserInterface& ui = UserInterface::getInstance();
    // The answer is only logged; the call below goes out either way.
    const bool supported = ui.isSupportFunction(UserInterface::FUNCTION_LOGOUT);
    Append(std::string("FUNCTION_LOGOUT") + (supported ? " Support" : " Not Support"));
    ui.callFunction(UserInterface::FUNCTION_LOGOUT);
}

void SDKDemo::Other() {
    PlatformSdk& sdk = PlatformSdk::getInstance();
    Append("platform id: " + sdk.getPlatformId());
    Append("platform name: " + sdk.getPlatformName());
    Append(std::string("logged in: ") +
           (UserInterface::getInstance().isLogined() ? "true" : "false"));
}

void SDKDemo::Clear() {
    _log = kClearedLog;
    Append("");
}

void SDKDemo::onCallback(const std::map<std::string, std::string>& iDict) {
    auto cls = iDict.find("class");
    auto code = iDict.find("code");
    // The end check on cls comes first because the comparison dereferences it. Results of other
    // classes, or without a code, are ignored.
    if (cls == iDict.end() || cls->second != PlatformSdk::PLATFORM_CLASSNAME ||
        code == iDict.end()) {
        return;
    }
    auto msg = iDict.find("massage");
    Append("code " + code->second + ": " + (msg != iDict.end() ? msg->second : ""));
    UserInterface& ui = UserInterface::getInstance();
    // Codes arrive as text, so the constant is turned into decimal text for the comparison. The
    // follow-up call is made only if the host supports it.
    if (code->second == std::to_string(UserWrapper::ACTION_RET_INIT_SUCCESS) &&
        ui.isSupportFunction(UserInterface::FUNCTION_SUBMIT_DATA)) {
        ui.callFunction(UserInterface::FUNCTION_SUBMIT_DATA,
                        {"test_role", "Test role", "1", "1", "Test server", "0"});
    }
    if (code->second == std::to_string(UserWrapper::ACTION_RET_LOGIN_SUCCESS) &&
        ui.isSupportFunction(UserInterface::FUNCTION_SHOW_TOOLBAR)) {
        ui.callFunction(UserInterface::FUNCTION_SHOW_TOOLBAR);
    }
}

}  // namespace hx
