// Reads one row of a configuration table from a packet by walking the row's Reflect listing.
// A failed read is re-thrown with the table, row and field it happened in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/config/ConfigError.h"
#include "data/config/ConfigFieldKind.h"
#include "data/config/DynamicPacket.h"

namespace hx {

class ConfigRowReader {
  public:
    ConfigRowReader(DynamicPacket& packet, std::string_view table, int32_t row, int32_t rowCount)
        : packet_(packet), table_(table), row_(row), rowCount_(rowCount) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        try {
            value = ConfigFieldKind<T>::Read(packet_);
        } catch (const ConfigError& e) {
            throw ConfigError("table " + std::string(table_) + ", row " + std::to_string(row_ + 1) +
                              " of " + std::to_string(rowCount_) + ", field " + std::string(name) +
                              " (" + std::string(ConfigFieldKind<T>::Name) + "): " + e.what());
        }
    }

    // Rows have no properties; listed only so any Reflect body can be walked.
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}

  private:
    DynamicPacket& packet_;
    std::string_view table_;
    int32_t row_;
    int32_t rowCount_;
};

// The row count that starts every table block.
inline int32_t ReadConfigRowCount(DynamicPacket& packet, std::string_view table) {
    const std::size_t at = packet.Position();
    int32_t count = 0;
    try {
        count = packet.PackReadInt32();
    } catch (const ConfigError& e) {
        throw ConfigError("table " + std::string(table) + ", row count: " + e.what());
    }
    if (count < 0) {
        throw ConfigError("table " + std::string(table) + ", row count: negative count " +
                          std::to_string(count) + " at offset " + std::to_string(at));
    }
    return count;
}

template <class Row>
std::shared_ptr<Row> ReadConfigRow(DynamicPacket& packet, std::string_view table, int32_t row,
                                   int32_t rowCount) {
    auto result = std::make_shared<Row>();
    ConfigRowReader reader(packet, table, row, rowCount);
    result->Reflect(reader);
    return result;
}

}  // namespace hx
