// A keep-alive HTTP client of the game server for its tests: posts JSON bodies with the
// identity headers and reads the reply envelope.
#pragma once

#include <httplib.h>

#include <string>

#include "engine/json/Document.h"
#include "engine/json/JsonText.h"

namespace hx::server::testing {

struct Reply {
    int status = 0;
    std::size_t bytes = 0;        // of the body as it came
    std::string text;             // the body as it came
    engine::json::Document body;  // null when the reply is not JSON
    int Code() const {
        return body.is_object() && body.contains("code") && body["code"].is_number_integer()
                   ? body["code"].get<int>()
                   : -1;
    }
    const engine::json::Document& Data() const { return body["data"]; }
};

// An account as the tests use it: its install key, id and token.
struct Account {
    std::string key;
    std::string id;
    std::string token;
};

class ServerClient {
  public:
    explicit ServerClient(int port) : client_("127.0.0.1", port) {
        client_.set_tcp_nodelay(true);
        client_.set_keep_alive(true);
        client_.set_read_timeout(10, 0);
    }

    Reply Post(const std::string& path, const std::string& body, const std::string& token = "",
               const std::string& installKey = "") {
        httplib::Headers headers;
        if (!token.empty()) {
            headers.emplace("Authorization", "Bearer " + token);
        }
        if (!installKey.empty()) {
            headers.emplace("X-Install-Key", installKey);
        }
        Reply reply;
        auto result = client_.Post(("/" + path).c_str(), headers, body, "application/json");
        if (!result) {
            return reply;
        }
        reply.status = result->status;
        reply.bytes = result->body.size();
        reply.text = result->body;
        if (!engine::json::JsonText::Parse(result->body, reply.body)) {
            reply.body = engine::json::Document();
        }
        return reply;
    }
    Reply Post(const std::string& path, const engine::json::Document& body,
               const std::string& token = "", const std::string& installKey = "") {
        return Post(path, body.dump(), token, installKey);
    }
    // Posts with the account's token and its "user_id" added to the body.
    Reply As(const Account& account, const std::string& path, engine::json::Document body) {
        body["user_id"] = account.id;
        if (!body.contains("app_id")) {
            body["app_id"] = "2064";
        }
        return Post(path, body, account.token);
    }
    // Logs in with the key (a new account for a new key).
    Account Login(const std::string& key, const std::string& nickname = "Tess") {
        engine::json::Document body = {
            {"app_id", "2064"},     {"user_id", ""},     {"version", 1},
            {"nickname", nickname}, {"avatar", "a/1"},   {"platform", "guest"},
            {"platform_uid", "p1"}, {"device_id", "d1"}, {"fcm_token", "000000"}};
        Reply reply = Post("user/login", body, "", key);
        Account account{key, "", ""};
        if (reply.Code() == 0) {
            account.id = reply.Data()["user"]["user_id"].get<std::string>();
            account.token = reply.Data()["token"].get<std::string>();
        }
        return account;
    }

  private:
    httplib::Client client_;
};

// An install key of 32 hex digits from a number.
inline std::string Key(int n) {
    std::string digits = std::to_string(n);
    return std::string(32 - digits.size(), 'a') + digits;
}

}  // namespace hx::server::testing
