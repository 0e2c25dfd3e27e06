/*
 * Keeps orders and settings in an SQLite file and lets an order move only forward, from pending to
 * paid to consumed. The rule sits in the WHERE clause of each update, so the database tests and
 * changes the state in one statement. Writes go through Change, which reports whether a row was
 * really changed, and order reads go through Query. Open must succeed first; on a closed ledger
 * writes answer false and reads answer nothing.
 */
#include "platform/OrderLedger.h"

#include <sqlite3.h>

#include "core/GameLog.h"

namespace hx {

namespace {

constexpr const char* kTag = "OrderLedger";

// Text other than "paid" and "consumed" reads as Pending. The CHECK on the state column admits
// just the three words, so in practice that is "pending".
OrderLedger::State StateOf(const std::string& iText) {
    if (iText == "paid") {
        return OrderLedger::State::Paid;
    }
    if (iText == "consumed") {
        return OrderLedger::State::Consumed;
    }
    return OrderLedger::State::Pending;
}

}  // namespace

OrderLedger::~OrderLedger() {
    Close();
}

// May be called repeatedly. Clearing the pointer is what makes IsOpen false and turns later reads
// and writes into harmless refusals.
void OrderLedger::Close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Needs an open db_, which Open sets before calling it. SQLite allocates the message, so it is
// copied out and then released with sqlite3_free, which accepts null.
bool OrderLedger::Exec(const char* iSql, std::string* oError) const {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, iSql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (oError != nullptr) {
            *oError = message != nullptr ? message : sqlite3_errstr(rc);
        }
        sqlite3_free(message);
        return false;
    }
    return true;
}

// An earlier ledger is closed first, so after a failure the object is closed and does not fall
// back to the old file.
bool OrderLedger::Open(const std::filesystem::path& iPath, std::string* oError) {
    Close();
    std::error_code ec;
    // The error code keeps this from throwing and is not examined: if the folder is really
    // unusable, opening the file fails next and gives the reason.
    std::filesystem::create_directories(iPath.parent_path(), ec);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(iPath.string().c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a handle even when opening fails. It holds the error text, so it is
    // read first and closed afterwards; db_ is never set to it.
    if (rc != SQLITE_OK) {
        if (oError != nullptr) {
            *oError = iPath.string() + ": " + (db != nullptr ? sqlite3_errmsg(db) : "cannot open");
        }
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    // If another connection holds the lock, a statement retries for up to two seconds before it
    // fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    std::string error;
    // With WAL, synchronous=FULL syncs the log at each commit, so a state change that was reported
    // as done survives a power cut. IF NOT EXISTS keeps the rows of earlier runs.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
              "CREATE TABLE IF NOT EXISTS orders ("
              " order_id TEXT PRIMARY KEY NOT NULL,"
              " product_id TEXT NOT NULL,"
              " state TEXT NOT NULL CHECK (state IN ('pending','paid','consumed')),"
              " seq INTEGER NOT NULL);"
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,"
              " value TEXT NOT NULL);",
              &error)) {
        if (oError != nullptr) {
            *oError = iPath.string() + ": " + error;
        }
        Close();
        return false;
    }
    return true;
}

// True only if the statement ran and touched at least one row. An UPDATE or DELETE whose WHERE
// matches nothing succeeds in SQLite but answers false here, and that is how the callers learn of
// an unknown order or a wrong state.
bool OrderLedger::Change(const char* iSql, const std::vector<std::string>& iBinds) const {
    if (db_ == nullptr) {
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, iSql, -1, &statement, nullptr) != SQLITE_OK) {
        GameLog::Error(kTag, std::string("prepare: ") + sqlite3_errmsg(db_));
        return false;
    }
    for (std::size_t i = 0; i < iBinds.size(); ++i) {
        // SQLite numbers parameters from 1, so iBinds[0] fills ?1. SQLITE_TRANSIENT makes SQLite
        // take its own copy of the text.
        sqlite3_bind_text(statement, static_cast<int>(i + 1), iBinds[i].c_str(),
                          static_cast<int>(iBinds[i].size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        // A broken constraint, such as an order id that is already there, is an ordinary refusal
        // and is not logged; other failures are.
        if (rc != SQLITE_CONSTRAINT) {
            GameLog::Error(kTag, std::string("write: ") + sqlite3_errmsg(db_));
        }
        return false;
    }
    return sqlite3_changes(db_) > 0;
}

// The statement must select order_id, product_id and state in this order, because the columns are
// read by position. A failed prepare gives an empty list, just like no match.
std::vector<OrderLedger::Order> OrderLedger::Query(const char* iSql,
                                                   const std::string& iBind) const {
    std::vector<Order> out;
    if (db_ == nullptr) {
        return out;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, iSql, -1, &statement, nullptr) != SQLITE_OK) {
        GameLog::Error(kTag, std::string("prepare: ") + sqlite3_errmsg(db_));
        return out;
    }
    // Statements without a parameter pass "" as iBind, and it is then left unbound.
    if (sqlite3_bind_parameter_count(statement) > 0) {
        sqlite3_bind_text(statement, 1, iBind.c_str(), static_cast<int>(iBind.size()),
                          SQLITE_TRANSIENT);
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto column = [statement](int i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : "";
        };
        out.push_back(Order{column(0), column(1), StateOf(column(2))});
    }
    sqlite3_finalize(statement);
    return out;
}

// seq is one above the highest present: 1 in an empty table, 6 after 1, 2 and 5. It gives the age
// order that the sorted queries rely on.
bool OrderLedger::AddPending(const std::string& iOrderId, const std::string& iProductId) {
    return Change(
        "INSERT INTO orders (order_id, product_id, state, seq) VALUES (?1, ?2, 'pending',"
        " (SELECT IFNULL(MAX(seq), 0) + 1 FROM orders))",
        {iOrderId, iProductId});
}

// A second call for the same order finds it no longer pending and answers false, so a repeated
// payment result can be told from the first.
bool OrderLedger::MarkPaid(const std::string& iOrderId) {
    return Change("UPDATE orders SET state = 'paid' WHERE order_id = ?1 AND state = 'pending'",
                  {iOrderId});
}

// The row stays in the table as consumed, so LastBought can still find it and its id cannot be
// used again.
bool OrderLedger::Consume(const std::string& iOrderId) {
    return Change("UPDATE orders SET state = 'consumed' WHERE order_id = ?1 AND state = 'paid'",
                  {iOrderId});
}

bool OrderLedger::DropPending(const std::string& iOrderId) {
    return Change("DELETE FROM orders WHERE order_id = ?1 AND state = 'pending'", {iOrderId});
}

std::optional<OrderLedger::Order> OrderLedger::Find(const std::string& iOrderId) const {
    auto rows =
        Query("SELECT order_id, product_id, state FROM orders WHERE order_id = ?1", iOrderId);
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

std::vector<OrderLedger::Order> OrderLedger::PaidUnconsumed() const {
    return Query("SELECT order_id, product_id, state FROM orders WHERE state = 'paid' ORDER BY seq",
                 "");
}

std::vector<OrderLedger::Order> OrderLedger::Open() const {
    return Query(
        "SELECT order_id, product_id, state FROM orders WHERE state <> 'consumed' ORDER BY seq",
        "");
}

// With a paid order at seq 3, a consumed one at 7 and a pending one at 9, the order at 7 is
// returned.
std::optional<OrderLedger::Order> OrderLedger::LastBought(const std::string& iProductId) const {
    auto rows = Query(
        "SELECT order_id, product_id, state FROM orders WHERE product_id = ?1 AND state <> "
        "'pending' ORDER BY seq DESC LIMIT 1",
        iProductId);
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

// No value means the key was never stored or could not be read; a key stored with empty text
// answers "".
std::optional<std::string> OrderLedger::Setting(const std::string& iKey) const {
    if (db_ == nullptr) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    sqlite3_bind_text(statement, 1, iKey.c_str(), static_cast<int>(iKey.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : "";
    }
    sqlite3_finalize(statement);
    return out;
}

// Inserts or overwrites in one statement. Either way one row counts as changed, so storing the
// same value again also answers true.
bool OrderLedger::SetSetting(const std::string& iKey, const std::string& iValue) {
    return Change(
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE "
        "SET value = excluded.value",
        {iKey, iValue});
}

}  // namespace hx
