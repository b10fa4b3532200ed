/*
 * Tests the typed key-value store that keeps its values in a JSON file. Setters change the value
 * in memory and write the file at once, so the tests check durability by opening a second store on
 * the same path or by parsing the file directly. They also cover key prefixes, writers on several
 * threads, and files or single values the store cannot use. Each test works in a fresh directory,
 * which lets some of them count what is left beside the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "base/preferences.h"
#include "support/test_home.h"

using namespace nb;

namespace {
// Counts direct entries only, without descending; subfolders would count as well.
int filesIn(const std::filesystem::path& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
    return n;
}
}  // namespace

TEST(Preferences, ValuesOfEachKindSurviveAReopen) {
    auto file = test_support::freshDirectory("prefs") / "preferences.json";
    {
        Preferences p(file);
        EXPECT_FALSE(p.containsKey("settings"));
        p.setString("settings", "{\"a\": \"ő\"}");
        // Larger than 32 bits can hold, so a store that narrowed integers would fail on reopening.
        p.setInt("sync.horoscopes.last", 1734567890123);
        p.setBool("horoscope.dialog.expandedBasic", false);
        // In memory at once.
        EXPECT_EQ(p.getString("settings"), "{\"a\": \"ő\"}");
    }
    Preferences p(file);
    EXPECT_EQ(p.getString("settings"), "{\"a\": \"ő\"}");
    EXPECT_EQ(p.getInt("sync.horoscopes.last"), 1734567890123);
    EXPECT_EQ(p.getBool("horoscope.dialog.expandedBasic"), false);
    EXPECT_FALSE(p.getString("missing").has_value());
    // Keys come back in the order they were first set, not sorted.
    EXPECT_EQ(p.keys(), (std::vector<std::string>{"settings", "sync.horoscopes.last",
                                                  "horoscope.dialog.expandedBasic"}));
    // The result tells whether the key was there, so the second removal gives false.
    EXPECT_TRUE(p.remove("settings"));
    EXPECT_FALSE(p.remove("settings"));
    // A new store reads the file again, which shows that the removal was written and not only made
    // in memory.
    EXPECT_FALSE(Preferences(file).containsKey("settings"));
    // No temporary files are left beside the store.
    EXPECT_EQ(filesIn(file.parent_path()), 1);
}

TEST(Preferences, AValueOfAnotherKindIsAnError) {
    Preferences p(test_support::freshDirectory("prefs") / "p.json");
    p.setInt("n", 5);
    // Reading as the wrong kind throws instead of converting, and leaves the stored 5 as it was.
    EXPECT_THROW(p.getString("n"), AppError);
    EXPECT_THROW(p.getBool("n"), AppError);
    EXPECT_EQ(p.getInt("n"), 5);
    // These bytes are not valid UTF-8, which JSON text requires. The value is refused before it is
    // kept, so the key stays absent in memory too.
    EXPECT_THROW(p.setString("bad", std::string("\xff\xfe")), AppError);
    EXPECT_FALSE(p.containsKey("bad"));
}

TEST(Preferences, EmptyPrefixStoresKeysAsNamed) {
    auto file = test_support::freshDirectory("prefs") / "p.json";
    Preferences(file).setString("settings", "x");
    EXPECT_EQ(Json::parse(Files::readAll(file)), Json::parse(R"({"settings": "x"})"));
    // Opened on the same file, this store sees only keys that begin with its prefix. It adds the
    // prefix when writing, giving "flutter.k" in the file, and strips it again in keys().
    Preferences prefixed(file, "flutter.");
    EXPECT_FALSE(prefixed.containsKey("settings"));
    prefixed.setBool("k", true);
    EXPECT_TRUE(Json::parse(Files::readAll(file)).contains("flutter.k"));
    EXPECT_EQ(prefixed.keys(), std::vector<std::string>{"k"});
}

TEST(Preferences, UnreadableFileIsKeptAndTheStoreStartsEmpty) {
    auto dir = test_support::freshDirectory("prefs");
    // One text with broken syntax and two that are valid JSON but not an object; all three count
    // as unreadable.
    for (const char* text : {"{not json", "[1, 2]", "\"a\""}) {
        // The entry count gives each round a new name: a round leaves the set-aside file and the
        // new store, so the names run p0, p2, p4.
        auto file = dir / ("p" + std::to_string(filesIn(dir)) + ".json");
        Files::writeAtomically(file, text);
        Preferences p(file);
        EXPECT_TRUE(p.keys().empty()) << text;
        // The constructor has moved the file away and creates no replacement; the next one appears
        // with the first write.
        EXPECT_FALSE(std::filesystem::exists(file));
        // The end of the set-aside name is not fixed, so the copy is found by the start of its
        // name and its unchanged content.
        bool kept = false;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().starts_with(file.filename().string() + ".unreadable-"))
                kept = kept || Files::readAll(e.path()) == text;
        EXPECT_TRUE(kept) << text;
        p.setBool("ok", true);
        EXPECT_EQ(Preferences(file).getBool("ok"), true);
    }
}

// Four threads write 25 distinct keys each through one shared store, with reads in between. All
// 100 must be in the file afterwards; a write based on an outdated copy of the document would drop
// some.
TEST(Preferences, ConcurrentWritersLoseNothing) {
    auto file = test_support::freshDirectory("prefs") / "p.json";
    Preferences p(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&p, t] {
            for (int i = 0; i < 25; ++i) {
                p.setInt("t" + std::to_string(t) + "." + std::to_string(i), i);
                (void)p.getInt("t0.0");
            }
        });
    for (auto& t : threads) t.join();
    Preferences reread(file);
    EXPECT_EQ(reread.keys().size(), 100u);
    EXPECT_EQ(reread.getInt("t3.24"), 24);
}

TEST(Preferences, AValueOfAForeignKindFallsBackAloneAndStaysInTheFile) {
    auto file = test_support::freshDirectory("prefs") / "p.json";
    // Two usable values beside a fraction and a list, kinds the store has no getter for here.
    Files::writeAtomically(file, R"({"settings":"{}","x":1.5,"sync.horoscopes.last":17,"list":[1,2]})");
    // The complaints about odd values are printed while the store is being constructed, so capture
    // starts before that.
    testing::internal::CaptureStderr();
    Preferences p(file);
    const std::string err = testing::internal::GetCapturedStderr();
    // The readable values are kept; the others read as absent, so their
    // readers take their defaults.
    EXPECT_EQ(p.getString("settings"), "{}");
    EXPECT_EQ(p.getInt("sync.horoscopes.last"), 17);
    EXPECT_FALSE(p.containsKey("x"));
    EXPECT_EQ(p.getInt("x"), std::nullopt);
    EXPECT_EQ(p.keys(), (std::vector<std::string>{"settings", "sync.horoscopes.last"}));
    EXPECT_TRUE(std::filesystem::exists(file));  // not moved aside
    EXPECT_NE(err.find("\"x\""), std::string::npos) << err;
    EXPECT_NE(err.find("1.5"), std::string::npos) << err;
    EXPECT_NE(err.find("\"list\""), std::string::npos) << err;

    // A write keeps the odd values for whoever wrote them; writing the key
    // replaces the odd value.
    p.setBool("other", true);
    // The store reports "x" and "list" as absent, yet rewriting the file for another key must
    // carry them along.
    auto doc = Json::parse(Files::readAll(file));
    EXPECT_EQ(doc["x"], 1.5);
    EXPECT_EQ(doc["list"], Json::parse("[1,2]"));
    p.setInt("x", 2);
    EXPECT_EQ(Json::parse(Files::readAll(file))["x"], 2);
    EXPECT_TRUE(p.remove("other"));
    // Returns false because the store treats the odd value as absent, but still deletes it from
    // the file, as the next check shows.
    EXPECT_FALSE(p.remove("list"));
    EXPECT_FALSE(Json::parse(Files::readAll(file)).contains("list"));
}
