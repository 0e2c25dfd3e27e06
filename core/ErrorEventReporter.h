// Error reports for the game server's error log (event id "3003001"). The record also
// carries the player's level, gold and gems, which only the player record knows, and is
// posted by the server client; both live above this layer, so the server subsystem installs
// the sink at start-up. Until a sink is installed every report is written as an error line.
#pragma once

#include <functional>
#include <string_view>

namespace hx {

// Which gold amount goes with the report: the current gold or the accumulated gold.
enum class ReportGold { Current, Accumulated };

class ErrorEventReporter {
  public:
    static constexpr std::string_view kEventId = "3003001";
    using Sink =
        std::function<void(std::string_view eventId, std::string_view text, ReportGold gold)>;

    // An empty sink restores the default (log line only).
    static void SetSink(Sink sink);
    static void Report(std::string_view text, ReportGold gold);
};

}  // namespace hx
