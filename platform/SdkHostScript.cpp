#include "platform/SdkHostScript.h"

#include <algorithm>

#include "engine/json/Document.h"
#include "engine/json/JsonText.h"

namespace hx {

namespace {

bool ResultOf(const std::string& iText, SdkHostScript::Result& oResult) {
    using R = SdkHostScript::Result;
    static const std::map<std::string, R> results = {
        {"success", R::Success}, {"reward", R::Success},    {"fail", R::Fail},
        {"cancel", R::Cancel},   {"notReady", R::NotReady}, {"skip", R::Skip}};
    auto it = results.find(iText);
    if (it == results.end()) {
        return false;
    }
    oResult = it->second;
    return true;
}

bool IsDelay(const engine::json::Document& iValue) {
    return iValue.is_number() && iValue.get<double>() >= 0.0 && iValue.get<double>() <= 3600.0;
}

}  // namespace

const std::vector<std::string>& SdkHostScript::Kinds() {
    static const std::vector<std::string> kinds = {"init",
                                                   "login",
                                                   "logout",
                                                   "appleLogin",
                                                   "pay",
                                                   "rewardLoad",
                                                   "rewardAd",
                                                   "rewardReady",
                                                   "interstitialLoad",
                                                   "interstitial",
                                                   "interstitialReady",
                                                   "banner",
                                                   "share",
                                                   "gameService",
                                                   "friendList"};
    return kinds;
}

SdkHostScript SdkHostScript::Parse(std::string_view iText) {
    SdkHostScript script;
    engine::json::Document doc;
    if (!engine::json::JsonText::Parse(iText, doc) || !doc.is_object()) {
        return script;
    }
    script.isObject = true;
    if (auto it = doc.find("delay"); it != doc.end()) {
        if (IsDelay(*it)) {
            script.delay = it->get<double>();
        } else {
            script.problems.push_back("delay");
        }
    }
    auto readAnswer = [&script](const engine::json::Document& iItem, Answer& oAnswer) {
        oAnswer.delay = script.delay;
        if (iItem.is_string()) {
            return ResultOf(iItem.get<std::string>(), oAnswer.result);
        }
        if (!iItem.is_object()) {
            return false;
        }
        auto result = iItem.find("result");
        if (result == iItem.end() || !result->is_string() ||
            !ResultOf(result->get<std::string>(), oAnswer.result)) {
            return false;
        }
        if (auto delay = iItem.find("delay"); delay != iItem.end()) {
            if (!IsDelay(*delay)) {
                return false;
            }
            oAnswer.delay = delay->get<double>();
        }
        return true;
    };
    if (auto it = doc.find("answers"); it != doc.end()) {
        if (!it->is_object()) {
            script.problems.push_back("answers");
        } else {
            for (auto entry = it->begin(); entry != it->end(); ++entry) {
                const std::string kind = entry.key();
                if (std::find(Kinds().begin(), Kinds().end(), kind) == Kinds().end()) {
                    script.problems.push_back(kind);
                    continue;
                }
                std::deque<Answer> list;
                bool ok = true;
                if (entry->is_array()) {
                    for (const auto& item : *entry) {
                        Answer answer;
                        ok = ok && readAnswer(item, answer);
                        list.push_back(answer);
                    }
                    ok = ok && !list.empty();
                } else {
                    Answer answer;
                    ok = readAnswer(*entry, answer);
                    list.push_back(answer);
                }
                if (ok) {
                    script.answers[kind] = std::move(list);
                } else {
                    script.problems.push_back(kind);
                }
            }
        }
    }
    if (auto it = doc.find("identity"); it != doc.end() && it->is_object()) {
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            if (entry->is_string()) {
                script.identity[entry.key()] = entry->get<std::string>();
            }
        }
    }
    if (auto it = doc.find("cloudSave"); it != doc.end() && it->is_string()) {
        script.cloudSave = it->get<std::string>();
    }
    return script;
}

}  // namespace hx
