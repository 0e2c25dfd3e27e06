#include "net/ServerUtil.h"

#include "core/GameLog.h"

namespace hx {

namespace {
engine::json::Document& RemoteList() {
    static engine::json::Document list;
    return list;
}
ServerUtil::ErrorSink& Sink() {
    static ServerUtil::ErrorSink sink;
    return sink;
}
ServerUtil::Transport& CurrentTransport() {
    static ServerUtil::Transport transport;
    return transport;
}
}  // namespace

void ServerUtil::SetRemoteConfigList(engine::json::Document iList) {
    RemoteList() = std::move(iList);
}

std::optional<engine::json::Document> ServerUtil::GetRemoteConfigByCfgId(std::string_view iCfgId) {
    const engine::json::Document& list = RemoteList();
    if (!list.is_array()) {
        return std::nullopt;
    }
    for (const auto& entry : list) {
        if (!entry.is_object()) {
            continue;
        }
        auto found = entry.find("cfg_id");
        if (found == entry.end()) {
            continue;
        }
        std::string id;
        if (found->is_string()) {
            id = found->get<std::string>();
        } else if (found->is_number_integer()) {
            id = std::to_string(found->get<long long>());
        } else {
            continue;
        }
        if (id == iCfgId) {
            return entry;
        }
    }
    return std::nullopt;
}

void ServerUtil::SetErrorSink(ErrorSink iSink) {
    Sink() = std::move(iSink);
}

void ServerUtil::LogErrorEvent(const std::string& event_id, const std::string& value,
                               int user_level, const std::string& gold, int diamond, int point) {
    if (Sink()) {
        Sink()(event_id, value, user_level, gold, diamond, point);
        return;
    }
    GameLog::Error("ServerUtil", "error event " + event_id + ": " + value);
}

void ServerUtil::UploadErrorLogToServer(const std::string& iText, int iType) {
    if (Sink()) {
        Sink()("", iText, iType, "", 0, 0);
        return;
    }
    GameLog::Error("ServerUtil", "error log: " + iText);
}

void ServerUtil::SetTransport(Transport iTransport) {
    CurrentTransport() = std::move(iTransport);
}

bool ServerUtil::HasServer() {
    return static_cast<bool>(CurrentTransport());
}

void ServerUtil::Post(const std::string& iEndpoint, const engine::json::Document& iBody,
                      Reply iReply) {
    if (!CurrentTransport()) {
        GameLog::Warning("ServerUtil", "no game server configured; " + iEndpoint + " not sent");
        if (iReply) {
            iReply(false, engine::json::Document());
        }
        return;
    }
    // A copy: the transport may be replaced by the reply it calls.
    Transport transport = CurrentTransport();
    transport(iEndpoint, iBody, std::move(iReply));
}

std::optional<ResUserLoginData> ResUserLoginData::FromJson(const engine::json::Document& iBody) {
    if (!iBody.is_object()) {
        return std::nullopt;
    }
    auto data = iBody.find("data");
    if (data == iBody.end() || !data->is_object()) {
        return std::nullopt;
    }
    auto user = data->find("user");
    if (user == data->end() || !user->is_object()) {
        return std::nullopt;
    }
    auto id = user->find("user_id");
    ResUserLoginData reply;
    if (id != user->end() && id->is_string()) {
        reply.user_id = id->get<std::string>();
    } else if (id != user->end() && id->is_number_integer()) {
        reply.user_id = std::to_string(id->get<long long>());
    }
    if (reply.user_id.empty()) {
        return std::nullopt;
    }
    reply.body = iBody;
    return reply;
}

void ServerUtil::Login(std::function<void(const ResUserLoginData&)> iOnLogin) {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = userId;
    body["version"] = "100";
    Post("user/login", body, [iOnLogin](bool ok, const engine::json::Document& reply) {
        if (!ok) {
            GameLog::Warning("ServerUtil", "Login failed; playing offline");
            return;
        }
        std::optional<ResUserLoginData> data = ResUserLoginData::FromJson(reply);
        if (!data) {
            GameLog::Warning("ServerUtil", "Login reply without a user id; playing offline");
            return;
        }
        if (iOnLogin) {
            iOnLogin(*data);
        }
    });
}

void ServerUtil::GetNewestEventList(
    std::function<void(const engine::json::Document&, const engine::json::Document&)> iOnReply) {
    if (userId.empty()) {
        return;
    }
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = userId;
    Post("event/getEventListComplex", body,
         [iOnReply](bool ok, const engine::json::Document& reply) {
             if (!ok || !iOnReply) {
                 return;
             }
             engine::json::Document events = engine::json::Document::array();
             engine::json::Document settlements = engine::json::Document::array();
             if (reply.is_object()) {
                 auto data = reply.find("data");
                 const engine::json::Document& d = data != reply.end() ? *data : reply;
                 if (d.is_object()) {
                     if (auto e = d.find("event_list"); e != d.end() && e->is_array()) {
                         events = *e;
                     }
                     if (auto st = d.find("settlement_list"); st != d.end() && st->is_array()) {
                         settlements = *st;
                     }
                 }
             }
             iOnReply(events, settlements);
         });
}

void ServerUtil::PullEventRankInfo(int iEventId, const std::vector<std::string>& iFriendIds,
                                   std::function<void(const engine::json::Document&)> iOnReply) {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = userId;
    body["event_id"] = iEventId;
    body["friend_ids"] = iFriendIds;
    Post("rank/getEventRankInfo", body, [iOnReply](bool ok, const engine::json::Document& reply) {
        if (!ok || !iOnReply || !reply.is_object()) {
            return;
        }
        auto data = reply.find("data");
        if (data != reply.end()) {
            iOnReply(*data);
        }
    });
}

bool ServerUtil::IsSelf(const std::string& iUserId) {
    return !iUserId.empty() && !userId.empty() && iUserId == userId;
}

void ServerUtil::Reset() {
    RemoteList() = engine::json::Document();
    Sink() = nullptr;
    CurrentTransport() = nullptr;
    userId.clear();
}

}  // namespace hx
