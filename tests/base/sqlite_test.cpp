/*
 * Tests the C++ wrapper around SQLite: connections, prepared statements with typed binding and
 * reading, transactions and errors. Most tests open a fresh database with a single table, write
 * through the connection or a reusable statement, then step through a query to see what was
 * stored. Failures arrive as exceptions carrying SQLite's own message, and an uncommitted
 * transaction is undone by its destructor.
 */
#include <gtest/gtest.h>

#include "base/sqlite.h"
#include "support/test_home.h"

using namespace nb;

namespace {
// The id column is SQLite's row id, so inserts that leave it out are numbered 1, 2, 3 in a new
// table.
sql::Connection freshDb() {
    auto db = sql::Connection::open(test_support::freshDirectory("sqlite") / "t.db");
    db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, x REAL, b BLOB)");
    return db;
}

std::int64_t count(sql::Connection& db) {
    auto st = db.prepare("SELECT COUNT(*) FROM t");
    // Column values exist only after a step; COUNT(*) yields exactly one row, even for an empty
    // table.
    st.step();
    return st.getInt64(0);
}
}  // namespace

TEST(Sqlite, BindStepAndColumns) {
    auto db = freshDb();
    EXPECT_EQ(db.run("INSERT INTO t (name, x, b) VALUES(?, ?, ?)", "Ábel", 2.5, sql::Blob{{1, 0, 2}}), 1);
    EXPECT_EQ(db.lastInsertRowId(), 1);
    // An empty optional is bound as NULL, and the integer 7 goes into a REAL column, which is why
    // it is read back as a double below.
    db.run("INSERT INTO t (name, x) VALUES(?, ?)", std::optional<std::string>{}, 7);
    db.runValues("INSERT INTO t (name) VALUES(?)", {sql::Value{std::string("c")}});

    auto st = db.prepare("SELECT id, name, x, b FROM t WHERE id >= ? ORDER BY id");
    st.bindAll(1);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnCount(), 4);
    EXPECT_EQ(st.columnName(1), "name");
    EXPECT_EQ(st.getText(1), "Ábel");
    EXPECT_EQ(st.getDouble(2), 2.5);
    EXPECT_EQ(st.getBlob(3).bytes, (std::vector<std::uint8_t>{1, 0, 2}));
    ASSERT_TRUE(st.step());
    EXPECT_TRUE(st.isNull(1));
    // getText turns NULL into an empty string; getOptionalText is the call that can tell the two
    // apart.
    EXPECT_EQ(st.getText(1), "");
    EXPECT_FALSE(st.getOptionalText(1).has_value());
    EXPECT_TRUE(std::holds_alternative<double>(st.getValue(2)));  // REAL affinity
    ASSERT_TRUE(st.step());
    EXPECT_FALSE(st.step());

    // A statement that has been stepped must be reset before new values can be bound. With 3
    // bound, only the row "c" is left.
    st.reset();
    st.bindAll(3);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getText(1), "c");
}

TEST(Sqlite, RerunBindsAfreshEachTime) {
    auto db = freshDb();
    auto insert = db.prepare("INSERT INTO t (name, x) VALUES(?, ?)");
    insert.rerun("a", 1.5);
    insert.rerun("b");  // the x of the run before is not kept
    // The variant for values held in a list follows the same rule as the typed one.
    insert.rerunValues({sql::Value{std::string("c")}, sql::Value{2.0}});
    auto st = db.prepare("SELECT name, x FROM t ORDER BY id");
    std::vector<std::pair<std::string, std::optional<double>>> rows;
    while (st.step()) rows.emplace_back(st.getText(0), st.getOptionalDouble(1));
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::optional<double>>>{
                        {"a", 1.5}, {"b", std::nullopt}, {"c", 2.0}}));
}

TEST(Sqlite, ErrorsCarrySqlitesMessage) {
    auto db = freshDb();
    try {
        // Compilation happens in prepare, so the misspelled keyword fails there without a step;
        // FAIL is reached only if nothing is thrown.
        db.prepare("SELEC 1");
        FAIL();
    } catch (const sql::Error& e) {
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
    }
    db.run("INSERT INTO t (id) VALUES(?)", 1);
    try {
        db.run("INSERT INTO t (id) VALUES(?)", 1);
        FAIL();
    } catch (const sql::Error& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed"), std::string::npos) << e.what();
    }
    // A second statement in the text is refused rather than silently ignored.
    EXPECT_THROW(db.prepare("SELECT 1; SELECT 2"), sql::Error);
    // Opening read-only does not create a missing database file.
    EXPECT_THROW(sql::Connection::openReadOnly(test_support::freshDirectory("sqlite") / "none.db"), sql::Error);
}

TEST(Sqlite, TransactionRollsBackUnlessCommitted) {
    auto db = freshDb();
    try {
        // The duplicate id throws before commit is reached, so leaving the scope destroys the
        // transaction and also takes back the first insert: the count is 0, not 1.
        sql::Transaction tx(db);
        db.run("INSERT INTO t (id) VALUES(?)", 1);
        db.run("INSERT INTO t (id) VALUES(?)", 1);  // fails
        tx.commit();
    } catch (const sql::Error&) {
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(db), 0);
    {
        sql::Transaction tx(db);
        db.run("INSERT INTO t (id) VALUES(?)", 2);
        tx.commit();
    }
    EXPECT_EQ(count(db), 1);
}

TEST(Sqlite, StatementMayOutliveItsConnection) {
    // Declared outside the inner scope so that it is destroyed after the connection that prepared
    // it.
    sql::Statement st;
    {
        auto db = freshDb();
        st = db.prepare("SELECT 1");
    }
    SUCCEED();  // destroying st after the connection must not crash
}
