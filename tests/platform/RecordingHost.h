// A platform host for tests: it records every call with its arguments, answers queries from a
// table and lets the test deliver result texts and ad statuses to the connected bridge.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/PlatformBridge.h"
#include "platform/PlatformHost.h"
#include "platform/PlatformSdk.h"

namespace hx::testing {

class RecordingHost : public PlatformHost {
  public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<HostObject> args;
    };

    std::string PlayerClass() const override { return "test.PlayerActivity"; }
    std::string CurrentActivity() const override { return "currentActivity"; }
    void Connect(PlatformHostSink* iSink) override { sink = iSink; }
    std::string Invoke(const std::string& iClassName, const std::string& iMethodName,
                       const std::vector<HostObject>& iArgs) override {
        calls.push_back({iClassName, iMethodName, iArgs});
        auto it = answers.find(iMethodName);
        return it != answers.end() ? it->second : "";
    }
    void Pump(double) override {}

    // Sends one result of the executor class, as the host writes it.
    void Result(int iCode, const std::string& iMessage) {
        ASSERT_NE(sink, nullptr);
        sink->CCCallback(
            PlatformBridge::dictionaryToString({{"class", PlatformSdk::PLATFORM_CLASSNAME},
                                                {"code", std::to_string(iCode)},
                                                {"massage", iMessage}}));
    }
    // The executor's callFunction calls of one function, oldest first (their arguments after
    // the function name).
    std::vector<std::vector<std::string>> Functions(const std::string& iName) const {
        std::vector<std::vector<std::string>> out;
        for (const Call& call : calls) {
            if (call.method == "callFunction" && !call.args.empty() && call.args[0].text == iName) {
                std::vector<std::string> args;
                for (std::size_t i = 1; i < call.args.size(); ++i) {
                    args.push_back(call.args[i].text);
                }
                out.push_back(args);
            }
        }
        return out;
    }
    int Count(const std::string& iMethod) const {
        int n = 0;
        for (const Call& call : calls) {
            n += call.method == iMethod ? 1 : 0;
        }
        return n;
    }

    PlatformHostSink* sink = nullptr;
    std::vector<Call> calls;
    std::map<std::string, std::string> answers;
};

}  // namespace hx::testing
