// The game server's schema, the same tables in SQLite and in PostgreSQL, made and brought up to
// date by the server at its start: numbered migrations, each run once in order inside one
// transaction that also records the version reached in `meta`.`schema_version`. On PostgreSQL
// the transaction holds a lock that keeps every other server process starting at the same
// moment waiting until it is done. A database of a newer version than this server knows is
// refused.
#pragma once

#include <functional>
#include <string>

#include "server/SqlConnection.h"
#include "server/StoreBackend.h"

namespace hx::server {

// The newest schema version.
constexpr int kSchemaVersion = 2;

// Brings the database to kSchemaVersion (the migrations it does not have yet) and runs `more`
// in the same transaction (the seeds). Throws StoreError naming `where` when the database is of
// a newer version or a migration fails (nothing of it is kept then).
void MigrateSchema(StoreBackend& backend, const std::string& where,
                   const std::function<void(SqlConnection&)>& more);

}  // namespace hx::server
