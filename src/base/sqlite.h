#pragma once
// A thin owner of the SQLite C API: a connection, a prepared statement with
// positional parameters ("?"), and a transaction guard.
//
//     sql::Connection db = sql::Connection::open(path);
//     sql::Transaction tx(db);
//     db.run("INSERT INTO tags (horoscope_id, tag) VALUES(?, ?)", 7, "family");
//     auto st = db.prepare("SELECT tag FROM tags WHERE horoscope_id = ?");
//     st.bindAll(7);
//     while (st.step()) tags.push_back(st.getText(0));
//     tx.commit();   // without it the guard rolls back
//
// Every failure raises sql::Error (an AppError) carrying SQLite's own message.
// A connection and its statements belong to one thread at a time.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nb::sql {

class Error : public AppError {
public:
    Error(const std::string& message, int code) : AppError(message), code_(code) {}
    // SQLite's (extended) result code.
    int code() const { return code_; }

private:
    int code_;
};

// One value to bind: NULL, an integer, a real, a text or a blob.
struct Blob {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Blob&) const = default;
};
using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string, Blob>;

class Statement;

class Connection {
public:
    // Opens the file for reading and writing, creating it when missing.
    static Connection open(const std::filesystem::path& file);
    // Opens the file read-only; it must exist.
    static Connection openReadOnly(const std::filesystem::path& file);

    Connection() = default;
    ~Connection();
    Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Closes now (also done by the destructor). Statements still alive keep
    // the connection's memory until they are finalised.
    void close();

    // Runs one or more statements without parameters.
    void exec(std::string_view sqlText);
    // Prepares one statement; text after it raises an error.
    Statement prepare(std::string_view sqlText);
    // Prepares, binds the arguments in order, steps to completion; returns
    // the number of rows changed.
    template <class... Args>
    int run(std::string_view sqlText, Args&&... args);
    int runValues(std::string_view sqlText, const std::vector<Value>& values);

    std::int64_t lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const;

    sqlite3* handle() const { return db_; }
    // The connection's latest error message.
    std::string errorMessage() const;

private:
    explicit Connection(sqlite3* db) : db_(db) {}
    static Connection openWith(const std::filesystem::path& file, int flags);
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept
        : stmt_(std::exchange(other.stmt_, nullptr)), db_(std::exchange(other.db_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& bind(int index, std::nullptr_t);
    Statement& bind(int index, std::int64_t v);
    Statement& bind(int index, int v) { return bind(index, static_cast<std::int64_t>(v)); }
    Statement& bind(int index, long long v) { return bind(index, static_cast<std::int64_t>(v)); }
    Statement& bind(int index, unsigned v) { return bind(index, static_cast<std::int64_t>(v)); }
    Statement& bind(int index, bool v) { return bind(index, static_cast<std::int64_t>(v ? 1 : 0)); }
    Statement& bind(int index, double v);
    Statement& bind(int index, std::string_view v);
    Statement& bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
    Statement& bind(int index, const char* v);
    Statement& bind(int index, const Blob& v);
    Statement& bind(int index, const Value& v);
    template <class T>
    Statement& bind(int index, const std::optional<T>& v) {
        if (v) return bind(index, *v);
        return bind(index, nullptr);
    }
    // Binds the arguments to parameters 1, 2, ... in order.
    template <class... Args>
    Statement& bindAll(Args&&... args) {
        int i = 1;
        (bind(i++, std::forward<Args>(args)), ...);
        return *this;
    }
    Statement& bindValues(const std::vector<Value>& values);

    // Steps once: true while a row is available, false when done.
    bool step();
    // Steps to the end (for statements that return no rows).
    void run();
    // Makes the statement ready to run again; bindings stay unless cleared.
    void reset();
    void clearBindings();
    // Runs the prepared statement once more with new arguments: reset, the
    // old bindings cleared (a parameter left out is NULL), the arguments
    // bound to 1, 2, ... in order, stepped to the end.
    template <class... Args>
    void rerun(Args&&... args) {
        reset();
        clearBindings();
        bindAll(std::forward<Args>(args)...);
        run();
    }
    void rerunValues(const std::vector<Value>& values);

    int columnCount() const;
    std::string columnName(int column) const;
    bool isNull(int column) const;
    std::int64_t getInt64(int column) const;
    int getInt(int column) const;
    double getDouble(int column) const;
    // NULL reads as the empty text.
    std::string getText(int column) const;
    std::optional<std::string> getOptionalText(int column) const;
    std::optional<std::int64_t> getOptionalInt64(int column) const;
    std::optional<double> getOptionalDouble(int column) const;
    Blob getBlob(int column) const;
    // The column as a Value of its stored type.
    Value getValue(int column) const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    friend class Connection;
    Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
    void check(int rc, const char* what) const;
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
};

// BEGIN at construction; ROLLBACK at destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(Connection& db, std::string_view beginStatement = "BEGIN");
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Connection& db_;
    bool open_ = false;
};

template <class... Args>
int Connection::run(std::string_view sqlText, Args&&... args) {
    Statement st = prepare(sqlText);
    st.bindAll(std::forward<Args>(args)...);
    st.run();
    return changes();
}

}  // namespace nb::sql
