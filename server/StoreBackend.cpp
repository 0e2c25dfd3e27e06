/*
 * Picks the store's backend from the location's first characters alone: either PostgreSQL scheme,
 * matched with case, makes a PostgresBackend, and any other text goes to SqliteBackend.
 */
#include "server/StoreBackend.h"

#include "server/PostgresBackend.h"
#include "server/SqliteBackend.h"

namespace hx::server {

bool StoreBackend::IsPostgresUrl(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<StoreBackend> StoreBackend::Open(const std::string& location) {
    if (IsPostgresUrl(location)) {
        return std::make_unique<PostgresBackend>(location);
    }
    return std::make_unique<SqliteBackend>(location);
}

}  // namespace hx::server
