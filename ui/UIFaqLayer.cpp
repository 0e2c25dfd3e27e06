/*
 * Builds a help page address from the player's details and opens it through WebView shortly after
 * the panel appears. InitUI computes the address once into url_; an empty one means there is no
 * host, and the panel then shows an offline message instead of scheduling ShowPage. ShowPage runs
 * at most once and reports the outcome in the state text. Destroying the panel also closes the web
 * view.
 */
#include "ui/UIFaqLayer.h"

#include "core/LoggingBehaviour.h"
#include "core/NativeSupport.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/WaitTimeManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "net/ServerUtil.h"
#include "platform/WebView.h"

namespace hx {

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes. Letters, digits and
// - . _ ~ pass unchanged; a space (0x20) becomes "%20", and the bytes C3 A9 become "%C3%A9".
std::string UIFaqLayer::PercentEncode(const std::string& iValue) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(iValue.size());
    for (char c : iValue) {
        // Plain char may be signed, and a byte above 0x7F would then give a negative index into
        // kHex below.
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                                (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' ||
                                u == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}

std::string UIFaqLayer::FaqUrl(const std::string& iHost, const Query& iQuery) {
    std::string base = iHost;
    // Trailing slashes are dropped so that the path below does not start with a double one. A host
    // that is empty or only slashes ends up empty, and the empty result tells InitUI that no page
    // can be opened.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    if (base.empty()) {
        return "";
    }
    const std::pair<const char*, const std::string*> keys[] = {
        {"app_id", &iQuery.app_id},   {"device_id", &iQuery.device_id},
        {"user_id", &iQuery.user_id}, {"login_type", &iQuery.login_type},
        {"version", &iQuery.version}, {"platform", &iQuery.platform},
    };
    std::string url = base + "/hxfaq/" + "?";
    // Every pair starts with "&", the first included, so the query begins "?&app_id=". Empty
    // values are still sent, as "key=". Only the values are encoded; the keys are plain literals
    // that need none.
    for (const auto& [key, value] : keys) {
        url += "&";
        url += key;
        url += "=";
        url += PercentEncode(*value);
    }
    return url;
}

UIFaqLayer::Query UIFaqLayer::PlayerQuery() {
    Query query;
    query.app_id = appId;
    // Without loaded game data the device id and login type keep the defaults of Query, and the
    // address is still built.
    if (GameData* data = GameDataManager::Instance().FindGameData()) {
        query.device_id = data->playerInfo.DeviceId();
        query.login_type = data->playerInfo.PlatformName;
    }
    query.user_id = ServerUtil::userId;
    query.version = NativeSupport::getClientVersion();
    return query;
}

std::string UIFaqLayer::HelpHost() {
    // The panel's own host, when set, takes precedence over the server's.
    return host.empty() ? ServerUtil::host : host;
}

void UIFaqLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_top/btn_close");
    if (engine::Transform* area = GetTransform()->Find("webview")) {
        webview = &area->GetGameObject();
    }
    txt_state = BindChild<engine::ui::Text>(root, "webview/txt_state");
    txt_url = BindChild<engine::ui::Text>(root, "webview/txt_url");
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    // Fixed here for the panel's lifetime: a later change of host or user id does not reach the
    // page.
    url_ = FaqUrl(HelpHost(), PlayerQuery());
    if (engine::ui::Text* state = txt_state.Get()) {
        state->SetText("Opening the help page...");
    }
    if (url_.empty()) {
        LoggingBehaviour::E(this, "InitUI():no help service address; the page is not opened");
        if (engine::ui::Text* state = txt_state.Get()) {
            state->SetText("The help page cannot be reached while playing offline.");
        }
        return;
    }
    // A delayed call of the panel: a panel closed sooner never opens the page.
    StartRoutine(WaitTimeManager::Delay(kShowDelay, [this] { ShowPage(); }));
}

void UIFaqLayer::ShowPage() {
    if (shown_) {
        return;
    }
    // Set before the attempt, so a failed opening is not retried by another call.
    shown_ = true;
    WebView::Margins margins;
    margins.top = kTopMargin;
    const bool opened = WebView::Show(url_, margins);
    if (engine::ui::Text* state = txt_state.Get()) {
        state->SetText(opened ? "The help page is open in your browser."
                              : "The help page could not be opened.");
    }
    if (engine::ui::Text* text = txt_url.Get()) {
        // The address is displayed whether or not the page opened, so the player can still read it
        // after a failure.
        text->SetText(url_);
    }
}

void UIFaqLayer::PressClose() {
    CloseSelf();
}

std::string UIFaqLayer::ShownText() const {
    const engine::ui::Text* text = txt_state.Get();
    return text != nullptr ? text->GetText() : "";
}

void UIFaqLayer::OnDestroy() {
    Panel::OnDestroy();
    // Runs even when ShowPage never did, for example after an early close or without a host.
    WebView::Close();
}

}  // namespace hx
