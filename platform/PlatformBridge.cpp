/*
 * Carries calls to the platform host and spreads its results among the registered callbacks.
 * invoke converts the arguments and calls the host; results come in through CCCallback, which
 * parses the text once and gives every callback the same map. The host and the current connection
 * are static, shared by all bridge instances, while the callbacks belong to one instance. Connect
 * is repeated before each call and each pump, so a host set later is picked up without another
 * Init.
 */
#include "platform/PlatformBridge.h"

#include <algorithm>

#include "core/GameLog.h"
#include "engine/base/PercentCode.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/ADListener.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

constexpr const char* kTag = "PlatformBridge";

// '%' has to be escaped too, or a text that already holds "%26" would come back as "&". For
// example "a&&b=5%" becomes "a%26%26b%3D5%25".
std::string Encode(const std::string& iText) {
    std::string out;
    out.reserve(iText.size());
    for (char c : iText) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '&':
                out += "%26";
                break;
            case '=':
                out += "%3D";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// Only the old host is disconnected here. The new one gets its sink at the next Connect, from
// Init, invoke or Update. Setting the same host again keeps the connection.
void PlatformBridge::SetHost(PlatformHost* iHost) {
    if (connectedHost_ != nullptr && connectedHost_ != iHost) {
        connectedHost_->Connect(nullptr);
        connectedHost_ = nullptr;
        connectedBridge_ = nullptr;
    }
    host_ = iHost;
}

void PlatformBridge::Connect() {
    // Does nothing while this bridge and the host are already paired, so calling it every frame is
    // cheap. A new bridge on the same host takes over from the previous one.
    if (host_ != nullptr && (connectedHost_ != host_ || connectedBridge_ != this)) {
        if (connectedHost_ != nullptr && connectedHost_ != host_) {
            connectedHost_->Connect(nullptr);
        }
        host_->Connect(this);
        connectedHost_ = host_;
        connectedBridge_ = this;
    }
}

void PlatformBridge::Init() {
    GameLog::Info(kTag, "Init(): start");
    if (host_ == nullptr) {
        GameLog::Warning(kTag, "Init(): no platform host; calls answer nothing");
        return;
    }
    proxy = host_->PlayerClass();
    mActivity = host_->CurrentActivity();
    Connect();
}

std::string PlatformBridge::invoke(const std::string& iClassName, const std::string& iMethodName,
                                   const std::vector<BridgeArg>& iArgs) {
    GameLog::Info(kTag, "invoke(): " + iClassName + "." + iMethodName);
    std::vector<HostObject> args;
    args.reserve(iArgs.size());
    for (const BridgeArg& arg : iArgs) {
        args.push_back(toAndroidObject(arg));
    }
    if (host_ == nullptr) {
        GameLog::Warning(kTag, "invoke(): no platform host for " + iMethodName);
        return "";
    }
    // The host must know its sink before the call, so that a result it sends right away can
    // arrive.
    Connect();
    return host_->Invoke(iClassName, iMethodName, args);
}

// An argument holding neither text nor map leaves the HostObject as constructed. Map entries keep
// their order and are not checked for repeated keys.
HostObject PlatformBridge::toAndroidObject(const BridgeArg& iObj) {
    HostObject out;
    if (const std::string* text = std::get_if<std::string>(&iObj)) {
        out.text = *text;
    } else if (const BridgeMap* map = std::get_if<BridgeMap>(&iObj)) {
        out.isMap = true;
        for (const auto& [key, value] : *map) {
            // The values are order and role data: only the keys are logged.
            GameLog::Info(kTag, "key:" + key);
            out.map.emplace_back(key, value);
        }
    }
    return out;
}

void PlatformBridge::addCallback(IPlatformCallback* iCallback) {
    GameLog::Info(kTag, "addCallback()");
    // A null pointer is dropped and a callback is listed once, so a second registration does not
    // deliver a result twice.
    if (iCallback != nullptr &&
        std::find(mCallbacks.begin(), mCallbacks.end(), iCallback) == mCallbacks.end()) {
        mCallbacks.push_back(iCallback);
    }
}

void PlatformBridge::removeCallback(IPlatformCallback* iCallback) {
    GameLog::Info(kTag, "removeCallback()");
    mCallbacks.erase(std::remove(mCallbacks.begin(), mCallbacks.end(), iCallback),
                     mCallbacks.end());
}

void PlatformBridge::setCallback(IPlatformCallback*) {
    GameLog::Info(kTag, "setCallback()");
}

std::string PlatformBridge::dictionaryToString(const BridgeMap& iMaps) {
    std::string out;
    for (const auto& [key, value] : iMaps) {
        // Testing for empty output is enough to place the separator, since even a pair of empty
        // texts writes "==".
        if (!out.empty()) {
            out += "&&";
        }
        out += Encode(key) + "==" + Encode(value);
    }
    return out;
}

// "code==1&&x&&code==2" gives just code = 1: x has no "==", and emplace keeps the first value of a
// repeated key.
std::map<std::string, std::string> PlatformBridge::stringToDictionary(const std::string& iMessage) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start <= iMessage.size()) {
        std::size_t end = iMessage.find("&&", start);
        if (end == std::string::npos) {
            end = iMessage.size();
        }
        const std::string part = iMessage.substr(start, end - start);
        const std::size_t eq = part.find("==");
        if (eq != std::string::npos) {
            // Decoding comes after both splits. Done earlier, an encoded "&&" or "==" inside a
            // value would be taken for a separator.
            out.emplace(engine::PercentCode::Decode(part.substr(0, eq)),
                        engine::PercentCode::Decode(part.substr(eq + 2)));
        }
        start = end + 2;
    }
    return out;
}

std::map<std::string, std::string> PlatformBridge::stringToDic(const std::string& iMessage) {
    std::map<std::string, std::string> out;
    if (iMessage.empty()) {
        return out;
    }
    engine::json::Document doc;
    if (!engine::json::JsonText::Parse(iMessage, doc) || !doc.is_object()) {
        GameLog::Error(kTag, "stringToDic(): not a JSON object");
        return out;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Members that are not texts are skipped without failing the rest: {"id":"7","n":3} gives
        // only id.
        if (it->is_string()) {
            out.emplace(it.key(), it->get<std::string>());
        }
    }
    return out;
}

void PlatformBridge::CCCallback(const std::string& iMessage) {
    const std::map<std::string, std::string> dict = stringToDictionary(iMessage);
    std::string keys;
    for (const auto& entry : dict) {
        keys += (keys.empty() ? "" : ",") + entry.first;
    }
    auto find = [&dict](const char* iKey) {
        auto it = dict.find(iKey);
        return it != dict.end() ? it->second : std::string("-");
    };
    GameLog::Info(
        kTag, "CCCallback(): class " + find("class") + " code " + find("code") + " keys " + keys);
    // A callback may register or remove callbacks: deliver to the list as it was.
    const std::vector<IPlatformCallback*> callbacks = mCallbacks;
    for (IPlatformCallback* callback : callbacks) {
        // A callback removed by an earlier one during this delivery may already be destroyed, so
        // it is looked up again before the call. One added meanwhile is not in the copy and first
        // hears the next result.
        if (std::find(mCallbacks.begin(), mCallbacks.end(), callback) != mCallbacks.end()) {
            callback->onCallback(dict);
        }
    }
}

void PlatformBridge::AdStatus(const std::string& iStatus) {
    ADListener::adCallback(iStatus);
}

void PlatformBridge::Update() {
    // Results that came before the save was loaded are handled once it is; then the store is
    // asked once which of the save's pending orders it still holds.
    QelSdk::ProcessDeferred();
    QelSdk::CheckOpenOrders();
    if (host_ != nullptr) {
        Connect();
        // The unscaled clock goes to the host, so its timing does not depend on the game's time
        // scale.
        host_->Pump(GetScene()->GetTime().UnscaledTimeSinceStart());
    }
}

void PlatformBridge::OnDestroy() {
    // Only the bridge that holds the connection ends it; an older instance that goes away later
    // leaves its successor connected. host_ stays set, so the next bridge can connect to it.
    if (connectedBridge_ == this) {
        if (connectedHost_ != nullptr) {
            connectedHost_->Connect(nullptr);
        }
        connectedHost_ = nullptr;
        connectedBridge_ = nullptr;
    }
}

}  // namespace hx
