// Feeds arbitrary bytes to the MS-NRBF reader; whatever it accepts is also printed as JSON and
// walked through the typed helpers, so those paths see the same inputs.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/NrbfJson.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::NrbfReadOptions options;
    options.maxMemoryBytes = std::size_t{64} << 20;
    engine::NrbfReadResult result = engine::NrbfReader::Read(std::span(data, size), options);
    if (!result.Ok()) {
        return 0;
    }
    (void)engine::NrbfJson::Write(*result.document);
    engine::NrbfView root = result.document->RootView();
    (void)root.AsSingleArray();
    if (auto lists = root.ListItems()) {
        for (const engine::NrbfView& list : *lists) {
            if (auto items = list.ListItems()) {
                for (const engine::NrbfView& item : *items) {
                    (void)item.Member("name").AsString();
                    (void)item.Member("prefab").AsInt32();
                }
            }
        }
    }
    return 0;
}
