// Account calls of the platform SDK: login, the queries and named functions of the host
// executor (or of the current activity).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hx {

class UserInterface {
  public:
    static constexpr const char* FUNCTION_LOGOUT = "logout";
    static constexpr const char* FUNCTION_ENTER_PLATFORM = "enterPlatform";
    static constexpr const char* FUNCTION_SHOW_TOOLBAR = "showToolBar";
    static constexpr const char* FUNCTION_HIDE_TOOLBAR = "hideToolBar";
    static constexpr const char* FUNCTION_ACCOUNT_SWITCH = "accountSwitch";
    static constexpr const char* FUNCTION_EXIT = "exit";
    static constexpr const char* FUNCTION_PAUSE = "pause";
    static constexpr const char* FUNCTION_DESTROY = "destroy";
    static constexpr const char* FUNCTION_SUBMIT_DATA = "submitData";

    static UserInterface& getInstance();

    void login();
    void thirdLogin();
    // True only when the host answers exactly "true".
    bool isLogined();
    std::string getUserId();
    bool isSupportFunction(const std::string& iFunctionName);
    // The no-argument method of the current activity.
    void callFunction(const std::string& iFunctionName);
    // The executor's "callFunction" with the name first, then the arguments.
    void callFunction(const std::string& iFunctionName, const std::vector<std::string>& iArgs);

    // The JSON object of the map, "" for an empty map.
    static std::string SerializeDictionaryToJsonString(
        const std::map<std::string, std::string>& iMap);
};

}  // namespace hx
