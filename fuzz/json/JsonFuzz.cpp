// Feeds arbitrary bytes to the one JSON reader the engine and the game use, the way assets and
// saved records reach it: as the text of a ".json" asset (templates are checked on top) and as
// a record's text read into a record with members of every mapped kind. Whatever the reader
// accepts must write back to a text that it accepts again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"
#include "engine/template/Template.h"

namespace {

enum class Kind : std::int8_t { None = 0, Some = 1 };

struct Slot {
    std::int32_t Index = 0;
    std::string Name;
    std::vector<float> Values;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Index);
        HX_FIELD(Name);
        HX_FIELD(Values);
    }
};

// Members of every kind a saved record holds, and a property whose setter refuses values.
struct Record {
    bool flag = false;
    std::int8_t small = 0;
    std::uint16_t unsignedShort = 0;
    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double amount = 0.0;
    std::string text;
    Kind kind = Kind::None;
    std::optional<std::int32_t> maybe;
    std::pair<std::int32_t, std::string> pair;
    std::vector<Slot> slots;
    std::map<std::int32_t, Slot> byId;
    std::map<std::string, std::vector<std::int64_t>> byName;
    std::map<Kind, double> byKind;
    engine::json::Document any;
    Slot nested;
    std::int32_t level = 1;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(flag);
        HX_FIELD(small);
        HX_FIELD(unsignedShort);
        HX_FIELD(count);
        HX_FIELD(big);
        HX_FIELD(ratio);
        HX_FIELD(amount);
        HX_FIELD(text);
        HX_FIELD(kind);
        HX_FIELD(maybe);
        HX_FIELD(pair);
        HX_FIELD(slots);
        HX_FIELD(byId);
        HX_FIELD(byName);
        HX_FIELD(byKind);
        HX_FIELD(any);
        HX_FIELD(nested);
        v.Property(
            "Level", [this] { return level; },
            [this](std::int32_t value) {
                if (value < 1) {
                    throw std::invalid_argument("a level starts at 1");
                }
                level = value;
            });
    }
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // As an asset: a ".json" file is parsed when it is loaded.
    engine::Asset asset(engine::AssetSource::Bundle, "fuzz_prefab", "Fuzz", "Fuzz.json", text);
    std::string error;
    const bool decoded = asset.Decode(&error);
    Check(decoded == (asset.Json() != nullptr));
    Check(decoded || !error.empty());

    engine::json::Document doc;
    const engine::json::Result parsed = engine::json::JsonText::Parse(text, doc);
    Check(static_cast<bool>(parsed) == decoded);
    if (!parsed) {
        return 0;
    }
    // What was read writes back to a text that reads again, compact and indented.
    engine::json::Document again;
    Check(static_cast<bool>(
        engine::json::JsonText::Parse(engine::json::JsonText::Write(doc), again)));
    Check(static_cast<bool>(
        engine::json::JsonText::Parse(engine::json::JsonText::Write(doc, 2), again)));

    // As a template (panel layouts, house templates): checked, never built here.
    (void)engine::Template::FromJson(doc, &error);

    // As a saved record.
    Record record;
    const engine::json::Result read = engine::json::FromDocument(doc, record);
    if (read) {
        (void)engine::json::ToJson(record);
    }
    return 0;
}
