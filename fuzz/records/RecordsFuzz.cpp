// Feeds arbitrary text to the reader of each saved record, the way a stored record reaches it:
// the input is "<storage key>\n<record text>" (the key picks one of the nine records; an unknown
// key reads the player record). A record reads member by member, so a member that cannot be
// read costs only itself; what was read must write back to a text that reads again whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/save/ExploreDataInfo.h"
#include "data/save/GuideInfo.h"
#include "data/save/IslandInfo.h"
#include "data/save/OtherDataInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "data/save/ResourceStationDataInfo.h"
#include "data/save/ShopInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "engine/json/Json.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class T>
void Begin(T& record) {
    if constexpr (requires { record.BeginRead(true); }) {
        record.BeginRead(true);
    } else if constexpr (requires { record.BeginRead(); }) {
        record.BeginRead();
    }
}

template <class T>
void End(T& record) {
    if constexpr (requires { record.EndRead(); }) {
        record.EndRead();
    }
}

template <class T>
void Read(std::string_view text) {
    T record{};
    Begin(record);
    engine::json::ReadNotes notes;
    const engine::json::Result read = engine::json::FromJsonSkippingFaults(text, record, &notes);
    End(record);
    if (!read) {
        return;  // no JSON object: the record's default is used
    }
    const std::string written = engine::json::ToJson(record);
    T again{};
    Begin(again);
    engine::json::ReadNotes againNotes;
    Check(static_cast<bool>(engine::json::FromJsonSkippingFaults(written, again, &againNotes)));
    End(again);
    Check(againNotes.faultyCount == 0);
    Check(againNotes.unknownCount == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view key = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    if (key == "IslandInfo") {
        Read<hx::IslandInfo>(text);
    } else if (key == "OtherDataInfo") {
        Read<hx::OtherDataInfo>(text);
    } else if (key == "WarPlatformInfo") {
        Read<hx::WarPlatformInfo>(text);
    } else if (key == "ShopInfo") {
        Read<hx::ShopInfo>(text);
    } else if (key == "SpecialGuestInfo") {
        Read<hx::SpecialGuestInfo>(text);
    } else if (key == "ExploreDataInfo") {
        Read<hx::ExploreDataInfo>(text);
    } else if (key == "ResourceStationDataInfo") {
        Read<hx::ResourceStationDataInfo>(text);
    } else if (key == "GuideInfo") {
        Read<hx::GuideInfo>(text);
    } else {
        Read<hx::PlayerDataInfo>(text);
    }
    return 0;
}
