/*
 * Wraps the SQLite C interface so that destructors release the handles and failing calls throw
 * Error. A Connection opens the database and prepares statements; a Statement is bound by indexes
 * from 1, stepped row by row, read by columns from 0, and reset before it runs again. It keeps the
 * raw connection handle to fetch error messages. A Transaction begins in its constructor and rolls
 * back in its destructor unless it was ended before.
 */
#include "base/sqlite.h"

#include <sqlite3.h>

namespace nb::sql {

namespace {
[[noreturn]] void raise(sqlite3* db, int rc, const std::string& what) {
    // The connection's message is more specific than the general text for rc, but it describes the
    // latest failed call, so no other SQLite call may come in between.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (!what.empty()) message = what + ": " + message;
    throw Error(message, db ? sqlite3_extended_errcode(db) : rc);
}
}  // namespace

// ------------------------------------------------------------ Connection

Connection Connection::openWith(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    // A connection and its statements belong to one thread at a time, so
    // SQLite need not lock the connection at every call (a long listing
    // reads a million column values).
    int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int code = db ? sqlite3_extended_errcode(db) : rc;
        // SQLite usually supplies a handle even when opening fails, and it must still be closed.
        // Message and code are copied out before that; a null handle is accepted.
        sqlite3_close_v2(db);
        throw Error(message + ": " + file.string(), code);
    }
    sqlite3_extended_result_codes(db, 1);
    return Connection(db);
}

Connection Connection::open(const std::filesystem::path& file) {
    return openWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Connection Connection::openReadOnly(const std::filesystem::path& file) {
    // Without the create flag a missing file is an error instead of a new, empty database.
    return openWith(file, SQLITE_OPEN_READONLY);
}

Connection::~Connection() { close(); }

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        // Clearing the source keeps its destructor from closing the handle that now belongs here.
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Connection::close() {
    if (db_) {
        // close_v2 defers the release until the last statement is finalised,
        // so a statement outliving its connection stays safe to destroy.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::exec(std::string_view sqlText) {
    if (!db_) throw Error("The database connection is closed", SQLITE_MISUSE);
    // sqlite3_exec needs a zero-terminated text, which a string_view does not promise.
    std::string text(sqlText);
    char* err = nullptr;
    // The text may hold several statements. Execution stops at the first failure, and the earlier
    // ones stay in effect unless a transaction surrounds them.
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw Error(message, sqlite3_extended_errcode(db_));
    }
}

Statement Connection::prepare(std::string_view sqlText) {
    if (!db_) throw Error("The database connection is closed", SQLITE_MISUSE);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sqlText.data(), static_cast<int>(sqlText.size()), &stmt, &tail);
    if (rc != SQLITE_OK) raise(db_, rc, "");
    // The handle is owned from here on, so the throws below finalise it.
    Statement st(stmt, db_);
    if (tail) {
        // SQLite compiles only the first statement and points tail at the rest. "SELECT 1; "
        // passes; "SELECT 1; SELECT 2" is refused, as the second would otherwise be dropped
        // silently.
        std::string_view rest(tail, static_cast<size_t>(sqlText.data() + sqlText.size() - tail));
        if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos)
            throw Error("Only one statement can be prepared at a time", SQLITE_MISUSE);
    }
    // Blank or comment-only text compiles without an error but gives no statement.
    if (!stmt) throw Error("Empty statement", SQLITE_MISUSE);
    return st;
}

int Connection::runValues(std::string_view sqlText, const std::vector<Value>& values) {
    Statement st = prepare(sqlText);
    st.bindValues(values);
    st.run();
    // SQLite counts only INSERT, UPDATE and DELETE; after another kind of statement this is still
    // the count of an earlier one.
    return changes();
}

std::int64_t Connection::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
int Connection::changes() const { return sqlite3_changes(db_); }
// Autocommit is off between BEGIN and its end, so this also sees a transaction started through
// exec().
bool Connection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }
std::string Connection::errorMessage() const { return db_ ? sqlite3_errmsg(db_) : "closed"; }

// ------------------------------------------------------------ Statement

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) raise(db_, rc, what);
}

Statement& Statement::bind(int index, std::nullptr_t) {
    check(sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}
Statement& Statement::bind(int index, std::int64_t v) {
    check(sqlite3_bind_int64(stmt_, index, v), "bind");
    return *this;
}
Statement& Statement::bind(int index, double v) {
    check(sqlite3_bind_double(stmt_, index, v), "bind");
    return *this;
}
Statement& Statement::bind(int index, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before the
    // statement runs.
    check(sqlite3_bind_text64(stmt_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
    return *this;
}
Statement& Statement::bind(int index, const char* v) {
    // A null pointer becomes SQL NULL; a string_view must not be built from it.
    if (!v) return bind(index, nullptr);
    return bind(index, std::string_view(v));
}
Statement& Statement::bind(int index, const Blob& v) {
    check(sqlite3_bind_blob64(stmt_, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT), "bind");
    return *this;
}
Statement& Statement::bind(int index, const Value& v) {
    std::visit([&](const auto& x) { bind(index, x); }, v);
    return *this;
}

Statement& Statement::bindValues(const std::vector<Value>& values) {
    // Parameters count from 1, so values[0] goes to index 1. Too many values raise an error; too
    // few leave the remaining parameters as they were.
    for (size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement must be reset before it can run again; the message is
    // read first, as the reset may replace it.
    std::string message = sqlite3_errmsg(db_);
    int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw Error(message, code);
}

void Statement::run() {
    // Rows are discarded; stepping to the end is what completes the statement.
    while (step()) {
    }
}

void Statement::reset() { sqlite3_reset(stmt_); }
void Statement::clearBindings() { sqlite3_clear_bindings(stmt_); }

void Statement::rerunValues(const std::vector<Value>& values) {
    // SQLite refuses new bindings on a statement in mid-run, so the reset comes first. It keeps
    // the old bindings, hence the clearing, after which parameters without a value are NULL.
    reset();
    clearBindings();
    bindValues(values);
    run();
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
std::string Statement::columnName(int column) const {
    const char* n = sqlite3_column_name(stmt_, column);
    return n ? n : "";
}
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
// SQL NULL reads as 0 here, as it does in getInt and getDouble; the optional getters tell the two
// apart.
std::int64_t Statement::getInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
int Statement::getInt(int column) const { return sqlite3_column_int(stmt_, column); }
double Statement::getDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::getText(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    if (!t) return {};
    // The size is asked after the text, because fetching the text may convert the value and change
    // its length. Passing it keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}
std::optional<std::string> Statement::getOptionalText(int column) const {
    if (isNull(column)) return std::nullopt;
    return getText(column);
}
std::optional<std::int64_t> Statement::getOptionalInt64(int column) const {
    if (isNull(column)) return std::nullopt;
    return getInt64(column);
}
std::optional<double> Statement::getOptionalDouble(int column) const {
    if (isNull(column)) return std::nullopt;
    return getDouble(column);
}
Blob Statement::getBlob(int column) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    int n = sqlite3_column_bytes(stmt_, column);
    Blob b;
    // SQLite gives a null pointer for an empty blob as well as for NULL; both come back as an
    // empty Blob.
    if (p && n > 0) b.bytes.assign(p, p + n);
    return b;
}
Value Statement::getValue(int column) const {
    // The type is read before any getter, since a getter may convert the column and leave its type
    // undefined.
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return getInt64(column);
        case SQLITE_FLOAT: return getDouble(column);
        case SQLITE_TEXT: return getText(column);
        case SQLITE_BLOB: return getBlob(column);
        default: return nullptr;
    }
}

// ------------------------------------------------------------ Transaction

Transaction::Transaction(Connection& db, std::string_view beginStatement) : db_(db) {
    // If this throws, the object was never constructed and its destructor does not run, so nothing
    // is rolled back.
    db_.exec(beginStatement);
    open_ = true;
}

Transaction::~Transaction() {
    // SQLite ends a transaction by itself after some errors, such as a full disk, so its real
    // state is asked as well.
    if (open_ && db_.isOpen() && db_.inTransaction()) {
        // Nothing may escape a destructor; a failed rollback leaves SQLite to
        // discard the transaction when the connection closes.
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    if (!open_) throw Error("The transaction has already ended", SQLITE_MISUSE);
    // If COMMIT fails, for example on a busy database, open_ stays true: the caller may try again,
    // or the destructor rolls back.
    db_.exec("COMMIT");
    open_ = false;
}

void Transaction::rollback() {
    if (!open_) return;
    // Cleared first, so a ROLLBACK that throws is not tried again by the destructor.
    open_ = false;
    if (db_.inTransaction()) db_.exec("ROLLBACK");
}

}  // namespace nb::sql
