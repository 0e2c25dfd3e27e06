#include "core/UtilsJson.h"

namespace hx::detail {

void ReportJsonFailure(std::string_view reportHead, std::string_view logFormat,
                       std::string_view jsonText, std::string_view errTag,
                       std::string_view message) {
    std::string report(reportHead);
    if (!errTag.empty()) {
        report += "Tag:";
        report += errTag;
    }
    report += "):";
    report += jsonText;
    ErrorEventReporter::Report(report, ReportGold::Accumulated);
    // Reading reports failures as results, not exceptions; the stack trace is not available.
    GameLog::Error("UtilsJson", Format(logFormat, "JsonReadError", message, ""));
}

}  // namespace hx::detail
