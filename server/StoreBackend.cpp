#include "server/StoreBackend.h"

#include "server/PostgresBackend.h"
#include "server/SqliteBackend.h"

namespace hx::server {

bool StoreBackend::IsPostgresUrl(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::int64_t StoreBackend::WriteOne(std::string_view sql,
                                    const std::function<void(Statement&)>& bind,
                                    const std::vector<Counter>& advance) {
    std::int64_t changed = 0;
    RunWrite(
        [&](SqlConnection& db) {
            Statement statement = db.Prepare(sql);
            bind(statement);
            changed = statement.Change();
        },
        Isolation::RowLocked, [&] { return advance; });
    return changed;
}

std::unique_ptr<StoreBackend> StoreBackend::Open(const std::string& location) {
    if (IsPostgresUrl(location)) {
        return std::make_unique<PostgresBackend>(location);
    }
    return std::make_unique<SqliteBackend>(location);
}

}  // namespace hx::server
