// The script of the desktop SDK host (sdk-host.json, form in DesktopSdkHost.h) read into what
// each kind of call answers and after how long, the identity and the cloud save it names. Kept
// apart from the host so that the reader can be fuzzed alone.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

struct SdkHostScript {
    enum class Result { Success, Fail, Cancel, NotReady, Skip };
    struct Answer {
        Result result = Result::Success;
        double delay = 0.1;
    };
    static constexpr double kDefaultDelay = 0.1;

    // The kinds of call a script can answer.
    static const std::vector<std::string>& Kinds();
    // Reads a script text. Members that cannot be used are named in problems and left out.
    static SdkHostScript Parse(std::string_view iText);

    bool isObject = false;  // false: the text is no JSON object, and nothing was read
    double delay = kDefaultDelay;
    std::map<std::string, std::deque<Answer>> answers;
    std::map<std::string, std::string> identity;
    std::optional<std::string> cloudSave;
    std::vector<std::string> problems;
};

}  // namespace hx
