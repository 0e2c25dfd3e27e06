/*
 * Runs the store's SQL over one libpq connection, saving round trips by sending commands in
 * pipelines. A Begin call only notes its BEGIN in begin_; the first command after it carries it to
 * the server, so a null begin_ at commit or rollback means that the BEGIN has been sent. Prepare
 * finds or makes the cached statement for an SQL text, the first Step executes it, and Execute
 * passes its commands through Pipelined. When Live has to open a new connection it raises epoch_,
 * which tells each statement that its prepared names are gone.
 */
#include "server/PostgresConnection.h"

#include <charconv>
#include <cstdlib>
#include <utility>

#include "server/PqLibrary.h"

namespace hx::server {

namespace {

// The parameter types the store binds (PostgreSQL's fixed type ids).
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;
constexpr Oid kBytea = 17;

// libpq's functions; loaded by the first connection (Live), which every other call follows.
const PqLibrary& Pq() {
    return PqLibrary::Loaded();
}

// The result's own message comes first, the connection's is the fallback, and "failed" stands in
// when both are empty. libpq ends its messages with a newline, which is cut off.
std::string ErrorOf(const PGresult* result, const PGconn* conn) {
    std::string message;
    if (result != nullptr) {
        message = Pq().resultErrorMessage(result);
    }
    if (message.empty() && conn != nullptr) {
        message = Pq().errorMessage(conn);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? std::string("failed") : message;
}

// Empty when there is no result or it carries no state. PostgresBackend compares the state to
// decide whether a write is run again, so it has to reach the exception unchanged.
std::string SqlStateOf(const PGresult* result) {
    const char* state =
        result != nullptr ? Pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state != nullptr ? std::string(state) : std::string();
}

}  // namespace

// Turns the store's numbered placeholders into PostgreSQL's: "a = ?1 AND b = '?2'" becomes "a = $1
// AND b = '?2'". Only the question mark is replaced, the digits are copied by the next passes; one
// without a digit after it stays, as does everything inside single or double quotes.
std::string PostgresConnection::Translate(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;  // a doubled quote closes and opens again: still inside
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9') {
            out.push_back('$');
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::string PostgresConnection::Describe(const std::string& url) {
    std::string shown = url;
    const std::size_t scheme = shown.find("://");
    if (scheme != std::string::npos) {
        const std::size_t begin = scheme + 3;
        const std::size_t end = shown.find_first_of("/?", begin);
        // The last '@' before the path or query ends the user part, so an '@' within the password
        // is masked with it.
        const std::size_t at = shown.rfind('@', end == std::string::npos ? shown.size() : end);
        if (at != std::string::npos && at >= begin) {
            const std::size_t colon = shown.find(':', begin);
            if (colon != std::string::npos && colon < at) {
                shown.replace(colon + 1, at - colon - 1, "***");
            }
        }
    }
    // A password among the parameters ("password=..." in a query or a key=value list).
    for (std::size_t at = shown.find("password="); at != std::string::npos;
         at = shown.find("password=", at + 1)) {
        const std::size_t value = at + 9;
        const std::size_t end = shown.find_first_of("& ", value);
        shown.replace(value, (end == std::string::npos ? shown.size() : end) - value, "***");
    }
    return shown;
}

// Connects at once, so an unusable URL throws here and not at the first statement.
PostgresConnection::PostgresConnection(const std::string& url) : url_(url) {
    Live();
}

PostgresConnection::~PostgresConnection() {
    cache_.clear();
    if (conn_ != nullptr) {
        Pq().finish(conn_);
    }
}

// Gives the open connection, or replaces a broken one. The status is what libpq already knows, so
// the check costs no round trip, and a connection the server has just dropped is noticed only when
// a command on it fails.
PGconn* PostgresConnection::Live() {
    if (conn_ != nullptr && Pq().status(conn_) == CONNECTION_OK) {
        return conn_;
    }
    if (conn_ != nullptr) {
        Pq().finish(conn_);
        conn_ = nullptr;
    }
    std::string unloaded;
    // The library must be loaded before the first call through Pq(). A conn_ that is not null
    // proves that it is, which is why the checks above may come first.
    if (PqLibrary::Get(&unloaded) == nullptr) {
        throw PostgresError(unloaded, "");  // "cannot load libpq: ..."
    }
    PGconn* conn = Pq().connectdb(url_.c_str());
    if (conn == nullptr || Pq().status(conn) != CONNECTION_OK) {
        // The reason is copied before finish frees the connection that holds it; libpq wants
        // finish called for a failed connection too.
        const std::string why = conn != nullptr ? ErrorOf(nullptr, conn) : "out of memory";
        if (conn != nullptr) {
            Pq().finish(conn);
        }
        throw PostgresError("cannot connect to " + Describe(url_) + ": " + why, "");
    }
    conn_ = conn;
    // Prepared statements live in the server's session, so every new connection makes the names
    // the statements remember void.
    ++epoch_;
    // The server's notices (warnings) are not written to the process's stderr.
    Pq().setNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // Texts are UTF-8 both ways; no notices on the server's log.
    Pq().setClientEncoding(conn_, "UTF8");
    ++roundTrips_;
    Check(Pq().exec(conn_, "SET client_min_messages = warning"), "SET client_min_messages");
    return conn_;
}

// Takes over the result and clears it on both paths, so a caller passes one it owns and does not
// touch it again. A null result counts as a fatal error.
void PostgresConnection::Check(PGresult* result, std::string_view what) {
    const ExecStatusType status = result != nullptr ? Pq().resultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        Pq().clear(result);
        return;
    }
    std::string message(what);
    message += ": ";
    message += ErrorOf(result, conn_);
    // Message and state are copied out first, since libpq's texts belong to the result and go with
    // it.
    std::string state = SqlStateOf(result);
    Pq().clear(result);
    throw PostgresError(message, std::move(state));
}

// The count runs on across reconnects, so a name is not used twice by this object: "hx1", "hx2"
// and so on.
std::string PostgresConnection::NextName() {
    return "hx" + std::to_string(++names_);
}

// Keyed by the text as the store wrote it, while the statement holds the translated one. Uses of
// the same text share one object, with its parameters, result and prepared names; it is held by
// pointer, so the reference stays good when the cache grows.
PostgresStatement& PostgresConnection::Cached(std::string_view sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        found = cache_
                    .emplace(std::string(sql),
                             std::make_unique<PostgresStatement>(*this, Translate(sql)))
                    .first;
    }
    return *found->second;
}

Statement PostgresConnection::Prepare(std::string_view sql) {
    return Statement(Cached(sql));
}

void PostgresConnection::ClearResult::operator()(PGresult* result) const {
    Pq().clear(result);
}

// Sends the pending BEGIN, if there is one, and the commands with one sync at the end, all in one
// round trip. The answer has one result per command in their order, without the BEGIN's. A failed
// command does not throw here: its result tells, and the caller must check it.
std::vector<PostgresConnection::Result> PostgresConnection::Pipelined(
    const std::vector<Queued>& commands) {
    PGconn* conn = Live();
    // Taken before sending, so the BEGIN goes out once and later calls see the transaction as
    // opened.
    const char* begin = std::exchange(begin_, nullptr);
    // Every result is read before anything is thrown, so the connection is ready for the next
    // command; one that cannot be read to its end is dropped.
    auto drop = [&](const std::string& why) {
        // The message is read before the connection is freed. With conn_ null the next Live
        // connects anew.
        const std::string message = why + ": " + ErrorOf(nullptr, conn);
        Pq().finish(conn_);
        conn_ = nullptr;
        return PostgresError(message, "");
    };
    if (Pq().enterPipelineMode(conn) != 1) {
        throw drop("cannot send a pipeline");
    }
    bool queued = begin == nullptr ||
                  Pq().sendQueryParams(conn, begin, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    for (const Queued& command : commands) {
        // After the first send that fails, the rest are not sent.
        queued = queued && command.send(conn) == 1;
    }
    ++roundTrips_;
    if (!queued || Pq().pipelineSync(conn) != 1) {
        throw drop("cannot send " + std::string(commands.empty() ? "BEGIN" : commands.back().what));
    }
    Result began;
    std::vector<Result> results;
    // With a BEGIN and three commands four results are read; the first goes to `began`, the other
    // three are returned.
    const std::size_t expected = commands.size() + (begin != nullptr ? 1 : 0);
    for (std::size_t i = 0; i < expected; ++i) {
        Result result(Pq().getResult(conn));
        // Commands the server skips after a failed one still give a result marked as aborted, so a
        // null here means that the connection broke.
        if (result == nullptr) {
            throw drop("the connection ended");
        }
        // A command's results end with a null one.
        while (PGresult* more = Pq().getResult(conn)) {
            Pq().clear(more);
        }
        if (begin != nullptr && i == 0) {
            began = std::move(result);
        } else {
            results.push_back(std::move(result));
        }
    }
    // The sync has a result of its own, with no null one after it. Only once it is read can the
    // connection leave pipeline mode, which the plain exec calls need.
    Result sync(Pq().getResult(conn));
    if (sync == nullptr || Pq().resultStatus(sync.get()) != PGRES_PIPELINE_SYNC ||
        Pq().exitPipelineMode(conn) != 1) {
        throw drop("the pipeline did not end");
    }
    if (began != nullptr) {
        Check(began.release(), begin);
    }
    return results;
}

// Runs SQL without parameters, several commands at once if need be. A pending BEGIN goes first in
// a round trip of its own.
void PostgresConnection::Exec(const char* sql) {
    PGconn* conn = Live();
    // Statements of several commands (the schema) cannot go in a pipeline.
    if (const char* begin = std::exchange(begin_, nullptr)) {
        ++roundTrips_;
        Check(Pq().exec(conn, begin), begin);
    }
    ++roundTrips_;
    Check(Pq().exec(conn, sql), sql);
}

// Sends nothing yet. At REPEATABLE READ all statements up to EndRead see the one snapshot taken by
// the first of them.
void PostgresConnection::BeginRead() {
    begin_ = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
}

// Does not pass on a PostgresError: a read-only transaction has no changes to lose, and its rows
// have been read already.
void PostgresConnection::EndRead() {
    if (std::exchange(begin_, nullptr) != nullptr) {
        return;  // nothing was read: no transaction was opened
    }
    try {
        Exec("COMMIT");
    } catch (const PostgresError&) {
        try {
            Rollback();
        } catch (const PostgresError&) {
        }
    }
}

// At SERIALIZABLE a statement or the COMMIT itself can fail because of a concurrent write. The
// caller then has to roll back and run the whole transaction again, as PostgresBackend::Retried
// does.
void PostgresConnection::BeginWrite() {
    begin_ = "BEGIN ISOLATION LEVEL SERIALIZABLE";
}

// At READ COMMITTED each statement sees what was committed before it began, so a condition must be
// checked in the statement that changes the row, not in an earlier read.
void PostgresConnection::BeginRowLocked() {
    begin_ = "BEGIN ISOLATION LEVEL READ COMMITTED";
}

void PostgresConnection::Commit() {
    CommitThen({});
}

namespace {

// The commit of a transaction that had failed: PostgreSQL rolled it back.
PostgresError FailedCommit() {
    return PostgresError("COMMIT: the transaction had failed and was rolled back", "25P02");
}

}  // namespace

// Lists what ends a write: the COMMIT when `open`, then each statement of `after`, which runs
// outside the transaction. `open` also holds for a BEGIN still pending, as it will have run by the
// time the COMMIT does. The commands keep only the pointers of `after`, so its texts must live
// until they are sent.
std::vector<PostgresConnection::Queued> PostgresConnection::CommitCommands(
    const std::vector<const char*>& after, bool open) {
    auto plain = [](const char* sql) {
        return Queued{[sql](PGconn* conn) {
                          return Pq().sendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr,
                                                      nullptr, 0);
                      },
                      sql};
    };
    // Looked up in libpq without a round trip. If the COMMIT were sent all the same, the server
    // would answer it with a rollback and no error, and the statements of `after` would run for a
    // write that was not kept.
    if (open && Pq().transactionStatus(Live()) == PQTRANS_INERROR) {
        Exec("ROLLBACK");  // nothing of it is kept, and nothing runs after it
        throw FailedCommit();
    }
    std::vector<Queued> commands;
    if (open) {
        commands.push_back(plain("COMMIT"));
    }
    for (const char* sql : after) {
        commands.push_back(plain(sql));
    }
    return commands;
}

// `next` is the place of the COMMIT's result. For a statement prepared and run in the same
// pipeline, results 0 and 1 are its own, so `next` is 2 and the results from 3 on belong to
// after[0], after[1] and so on.
void PostgresConnection::CheckCommit(std::vector<Result>& results, std::size_t next,
                                     const std::vector<const char*>& after, bool open) {
    if (open) {
        PGresult* result = results[next++].release();
        // COMMIT of a failed transaction answers "ROLLBACK" without an error.
        if (result != nullptr && Pq().resultStatus(result) == PGRES_COMMAND_OK &&
            std::string_view(Pq().cmdStatus(result)) == "ROLLBACK") {
            Pq().clear(result);
            throw FailedCommit();
        }
        Check(result, "COMMIT");
    }
    for (std::size_t i = 0; next < results.size(); ++i, ++next) {
        PGresult* result = results[next].release();
        const ExecStatusType status = Pq().resultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            Pq().clear(result);
            continue;
        }
        // After a durable commit: not a race lost, never to be run again.
        std::string message = std::string(after[i]) + " after COMMIT: " + ErrorOf(result, conn_);
        Pq().clear(result);
        throw PostgresError(message, "");
    }
}

void PostgresConnection::CommitThen(const std::vector<const char*>& after) {
    // A transaction that ran no statement was never opened.
    const bool open = std::exchange(begin_, nullptr) == nullptr;
    const std::vector<Queued> commands = CommitCommands(after, open);
    // Neither a transaction nor anything to run after it: no round trip is made.
    if (commands.empty()) {
        return;
    }
    std::vector<Result> results = Pipelined(commands);
    CheckCommit(results, 0, after, open);
}

// A whole write of one statement in one round trip: the pending BEGIN, the prepare on its first
// run, the statement, the COMMIT and `after`. It throws when any of them fails, so a count is
// returned only for a committed change.
std::int64_t PostgresConnection::ChangeAndCommit(std::string_view sql,
                                                 const std::function<void(Statement&)>& bind,
                                                 const std::vector<const char*>& after) {
    PostgresStatement& statement = Cached(sql);
    Statement bound(statement);
    bind(bound);
    statement.Execute(&after);
    // Read from the statement's own result, which Execute kept, not from the COMMIT's.
    return statement.Changes();
}

// May be called in any state, also after an error that has already ended the transaction.
void PostgresConnection::Rollback() {
    if (std::exchange(begin_, nullptr) != nullptr) {
        return;  // never opened
    }
    // A failed COMMIT or a lost connection has ended the transaction already.
    if (conn_ == nullptr || Pq().status(conn_) != CONNECTION_OK ||
        Pq().transactionStatus(conn_) == PQTRANS_IDLE) {
        return;
    }
    Exec("ROLLBACK");
}

PostgresStatement::PostgresStatement(PostgresConnection& connection, std::string sql)
    : connection_(connection), sql_(std::move(sql)) {}

PostgresStatement::~PostgresStatement() {
    if (result_ != nullptr) {
        Pq().clear(result_);
    }
}

// Indexes start at 1, as in the SQL. Binding 3 first makes three slots, and 1 and 2 hold a default
// Parameter, the same as BindNull sets, until they are bound. The reference holds only until the
// next call, which may move the slots.
PostgresStatement::Parameter& PostgresStatement::At(int index) {
    const auto slot = static_cast<std::size_t>(index - 1);
    if (parameters_.size() <= slot) {
        parameters_.resize(slot + 1);
    }
    return parameters_[slot];
}

// Numbers travel as decimal text with their type named, so no byte order is involved. Like the
// texts below, the value is copied, and the caller's may go before the statement runs.
void PostgresStatement::Bind(int index, std::int64_t value) {
    Parameter& parameter = At(index);
    parameter = {kInt8, std::to_string(value), false, false};
}

void PostgresStatement::Bind(int index, std::string_view value) {
    Parameter& parameter = At(index);
    parameter = {kText, std::string(value), false, false};
}

// Sent in binary format with its length, so zero bytes and backslashes arrive as they are.
void PostgresStatement::BindBlob(int index, std::string_view bytes) {
    Parameter& parameter = At(index);
    parameter = {kBytea, std::string(bytes), false, true};
}

void PostgresStatement::BindNull(int index) {
    At(index) = Parameter{};
}

// Runs the statement with the parameters bound now and leaves its result for Step and the getters.
// With `commit` given, the COMMIT and those statements follow in the same pipeline.
void PostgresStatement::Execute(const std::vector<const char*>* commit) {
    connection_.Live();  // a connection opened again holds none of the statements
    if (epoch_ != connection_.epoch_) {
        prepared_.clear();  // a new connection holds none of them
        epoch_ = connection_.epoch_;
    }
    // The types are part of the key: the same SQL bound once with a number and once with a text is
    // prepared twice, under two names.
    std::vector<Oid> types;
    types.reserve(parameters_.size());
    for (const Parameter& parameter : parameters_) {
        types.push_back(parameter.type);
    }
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Parameter& parameter : parameters_) {
        // These point into parameters_, which must not change until Pipelined has sent the
        // commands. libpq reads a text value up to its zero byte, which a std::string's data()
        // has, and uses the length for binary ones.
        values.push_back(parameter.null ? nullptr : parameter.value.data());
        lengths.push_back(static_cast<int>(parameter.value.size()));
        formats.push_back(parameter.binary ? 1 : 0);
    }
    const int count = static_cast<int>(types.size());
    // Prepared on its first run, in the same round trip.
    auto known = prepared_.find(types);
    const std::string name = known != prepared_.end() ? known->second : connection_.NextName();
    std::vector<PostgresConnection::Queued> commands;
    if (known == prepared_.end()) {
        // The commands capture locals by reference; that holds because Pipelined sends them before
        // this method returns.
        commands.push_back({[&](PGconn* c) {
                                return Pq().sendPrepare(c, name.c_str(), sql_.c_str(), count,
                                                        types.data());
                            },
                            sql_});
    }
    commands.push_back({[&](PGconn* c) {
                            return Pq().sendQueryPrepared(c, name.c_str(), count, values.data(),
                                                          lengths.data(), formats.data(), 0);
                        },
                        sql_});
    // Where the statement's own result will be: 0 when it was prepared earlier, 1 when its prepare
    // goes first.
    const std::size_t run = commands.size() - 1;
    if (commit != nullptr) {
        // The statement opens the transaction (its BEGIN goes first) or runs in the open one.
        for (PostgresConnection::Queued& command : connection_.CommitCommands(*commit, true)) {
            commands.push_back(std::move(command));
        }
    }
    std::vector<PostgresConnection::Result> results = connection_.Pipelined(commands);
    if (known == prepared_.end()) {
        // A prepared statement outlives a failed run (and its transaction).
        PGresult* prepared = results.front().release();
        connection_.Check(prepared, sql_);  // throws when the statement is not prepared
        // Noted before the run's result is looked at, so that a run that fails does not make the
        // next one prepare the same statement again.
        prepared_.emplace(types, name);
    }
    PGresult* result = results[run].release();
    const ExecStatusType status = Pq().resultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // Takes the result and clears it, so result_ is set only after a run that succeeded.
        connection_.Check(result, sql_);  // throws
    }
    result_ = result;
    rows_ = status == PGRES_TUPLES_OK ? Pq().ntuples(result) : 0;
    row_ = -1;
    if (commit != nullptr) {
        connection_.CheckCommit(results, run + 1, *commit, true);
    }
}

// Runs the statement on the first call only. With two rows, row_ goes from -1 to 0 and 1 and then
// rests at 2, where the getters find no row and further calls return false.
bool PostgresStatement::Step() {
    if (result_ == nullptr) {
        Execute();
    }
    if (row_ + 1 >= rows_) {
        row_ = rows_;
        return false;
    }
    ++row_;
    return true;
}

// Results come as text. A boolean's "t" gives 1, while "f" cannot be parsed and leaves 0. NULL and
// a missing row give 0 as well; IsNull tells them from a stored 0.
std::int64_t PostgresStatement::Int(int column) const {
    if (result_ == nullptr || row_ < 0 || row_ >= rows_ || Pq().getisnull(result_, row_, column)) {
        return 0;
    }
    const char* text = Pq().getvalue(result_, row_, column);
    const std::string_view value(text,
                                 static_cast<std::size_t>(Pq().getlength(result_, row_, column)));
    if (value == "t") {
        return 1;
    }
    std::int64_t number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

// NULL and a missing row give an empty text, the same as a stored empty one.
std::string PostgresStatement::Text(int column) const {
    if (result_ == nullptr || row_ < 0 || row_ >= rows_ || Pq().getisnull(result_, row_, column)) {
        return {};
    }
    return std::string(Pq().getvalue(result_, row_, column),
                       static_cast<std::size_t>(Pq().getlength(result_, row_, column)));
}

// Also true before the first Step and after the last row.
bool PostgresStatement::IsNull(int column) const {
    return result_ == nullptr || row_ < 0 || row_ >= rows_ ||
           Pq().getisnull(result_, row_, column) != 0;
}

std::int64_t PostgresStatement::Changes() const {
    if (result_ == nullptr) {
        return 0;
    }
    // The command tag's count ("UPDATE 1"), for the commands that change rows (a SELECT's
    // tag counts the rows it read).
    const std::string_view tag = Pq().cmdStatus(result_);
    if (!tag.starts_with("INSERT ") && !tag.starts_with("UPDATE ") && !tag.starts_with("DELETE ") &&
        !tag.starts_with("MERGE ")) {
        return 0;
    }
    // For "INSERT 0 3" libpq gives "3", the last number of the tag.
    const char* count = Pq().cmdTuples(result_);
    return count == nullptr || *count == '\0' ? 0 : std::strtoll(count, nullptr, 10);
}

// Needed before another run, since Step executes only while there is no result. The bindings go
// too, but the prepared names stay, so the next run with the same types saves the prepare.
void PostgresStatement::Reset() {
    if (result_ != nullptr) {
        Pq().clear(result_);
        result_ = nullptr;
    }
    row_ = -1;
    rows_ = 0;
    parameters_.clear();
}

}  // namespace hx::server
