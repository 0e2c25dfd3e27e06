/*
 * Hands each report to the one sink held in a function-local static, or logs it as an error line
 * while that sink is empty; the gold choice reaches only the sink.
 */
#include "core/ErrorEventReporter.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace hx {
namespace {

ErrorEventReporter::Sink& CurrentSink() {
    static ErrorEventReporter::Sink sink;
    return sink;
}

}  // namespace

void ErrorEventReporter::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void ErrorEventReporter::Report(std::string_view text, ReportGold gold) {
    if (CurrentSink()) {
        CurrentSink()(kEventId, text, gold);
        return;
    }
    engine::Log::Error("[ErrorEventReporter] " + std::string(kEventId) + " " + std::string(text));
}

}  // namespace hx
