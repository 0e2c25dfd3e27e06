// Builds configuration bodies for tests: every table empty unless rows are given as cell
// texts (packed with the same field kinds the reader uses) or as raw bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigFieldKind.h"
#include "data/config/ConfigTables.h"
#include "data/config/DynamicPacketWriter.h"

namespace hx::test {

class ConfigBodyBuilder {
  public:
    using Cells = std::vector<std::string>;

    template <class Mgr>
    ConfigBodyBuilder& Rows(std::vector<Cells> rows) {
        blocks_[std::string(Mgr::TableName)] = Block<Mgr>(rows);
        return *this;
    }
    // One table's block: the row count, then the rows packed from their cells.
    template <class Mgr>
    static std::vector<uint8_t> Block(const std::vector<Cells>& rows) {
        DynamicPacketWriter w;
        w.WriteInt32(static_cast<int32_t>(rows.size()));
        for (const Cells& cells : rows) {
            typename Mgr::RowType row;
            Packer packer{cells, w};
            row.Reflect(packer);
        }
        return w.Take();
    }

    template <class Mgr>
    ConfigBodyBuilder& Raw(std::vector<uint8_t> block) {
        blocks_[std::string(Mgr::TableName)] = std::move(block);
        return *this;
    }

    std::vector<uint8_t> Body() const {
        DynamicPacketWriter w;
        ForEachConfigTable([&]<class Mgr>() {
            auto found = blocks_.find(std::string(Mgr::TableName));
            if (found == blocks_.end()) {
                w.WriteInt32(0);
            } else {
                w.WriteBytes(found->second);
            }
        });
        return w.Take();
    }

  private:
    struct Packer {
        const Cells& cells;
        DynamicPacketWriter& out;
        std::size_t column = 0;
        template <class T>
        void Field(std::string_view, T&) {
            if constexpr (std::is_same_v<T, std::string>) {
                out.WriteString(cells.at(column++));  // stored as given, quotes included
            } else {
                ConfigFieldKind<T>::Pack(cells.at(column++), out);
            }
        }
        template <class G, class S>
        void Property(std::string_view, G&&, S&&) {}
    };

    std::map<std::string, std::vector<uint8_t>> blocks_;
};

// One house row with the given id and name; the other cells hold valid values.
inline ConfigBodyBuilder::Cells HouseCells(const std::string& id, const std::string& name) {
    return {id,    "0",     name,  "src",  "icon", "5",    "4",    "NULL", "4;8",   "NULL",
            "1;2", "NULL",  "0",   "NULL", "0",    "NULL", "20",   "1000", "d",     "f",
            "2;4", "30;60", "0:0", "",     "1001", "",     "-1;0", "1;2",  "1;1;1", "bgm"};
}

}  // namespace hx::test
