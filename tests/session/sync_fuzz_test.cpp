// Mutated answers of the account service through the sync reader: every
// input is read or refused with AppError (an entry's failure naming it), and
// what is read can be stored and read back.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "session/horoscope_queries.h"
#include "session/sync_format.h"
#include "support/fuzz.h"
#include "support/test_home.h"

namespace {

using nb::SyncFormat::AnswerEntry;

// Pieces for the mutations to work with: keys the reader knows, and values at the edges of JSON,
// such as a number too large for a double, half of a surrogate pair and unbalanced brackets.
const std::vector<std::string> kWords{
    "\"id\":", "\"localId\":", "\"dateTime\":", "\"modifiedOn\":", "\"lastOpenedOn\":", "\"lifeEvents\":",
    "\"location\":", "\"longitude\":", "\"degree\":", "\"second\":", "\"tags\":", "\"houseSystem\":", "\"note\":",
    "\"analogies\":", "\"aspects\":", "null", "true", "[]", "{}", "[[[[", "]]]]", "\"\\u0000\"", "\"\\ud800\"",
    "1e999", "-0.0", "\"j\"", "\"Z\"", ",", ":", "\"é\""};

// What a read entry must hold: its 23 columns and times the library reads.
bool readable(const AnswerEntry& a) {
    if (a.horoscope.size() != 23) return false;
    const auto& t = a.horoscope[6];
    // The birth time may be held as a double or as an integer. With any other type std::get
    // throws, and that is not an AppError.
    const double seconds = std::holds_alternative<double>(t) ? std::get<double>(t)
                                                             : static_cast<double>(std::get<std::int64_t>(t));
    // The results are not used. The calls are made to see that the library can read back each time
    // the reader let through.
    nb::HoroscopeRows::readingFromSeconds(seconds);
    for (const auto& e : a.lifeEvents) nb::HoroscopeRows::readingFromSeconds(static_cast<double>(e.dateTime));
    if (a.modifiedOn) nb::HoroscopeRows::instantFromSeconds(*a.modifiedOn);
    return true;
}

TEST(SyncAnswerFuzz, MutatedEntriesAreReadOrRefusedByName) {
    test_support::FuzzOptions o;
    o.seeds = test_support::fuzzCorpus("sync");
    o.dictionary = kWords;
    std::size_t runs = 0;
    const std::string failure = test_support::fuzz(
        o,
        [](const std::string& input) {
            // Both outcomes pass, but a refusal only if its message names the entry. Nothing else
            // is caught here, so another kind of exception is not taken for a refusal.
            try {
                return readable(nb::SyncFormat::readAnswerEntry("f.hor", input));
            } catch (const nb::AppError& e) {
                return std::string(e.what()).find("f.hor") != std::string::npos;
            }
        },
        &runs);
    // An empty text means that no input failed.
    EXPECT_EQ(failure, "");
    std::cout << "answer entries fuzzed: " << runs << " inputs" << std::endl;
}

TEST(SyncAnswerFuzz, MutatedArchivesAreReadOrRefused) {
    // The seeds: archives of the entries, one and all together.
    const std::vector<std::string> entries = test_support::fuzzCorpus("sync");
    const std::filesystem::path folder = test_support::freshDirectory("sync-fuzz");
    test_support::FuzzOptions o;
    std::vector<nb::SyncFormat::ArchiveEntry> all;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nb::SyncFormat::ArchiveEntry e{std::to_string(i) + ".hor", false, entries[i]};
        all.push_back(e);
        // The directory and the text file give the mutations entries that are not horoscopes to
        // work on. The same file is written anew in each round, so it has to be read into the
        // seeds before the next one.
        nb::SyncFormat::writeArchive(folder / "one.zip", {e, {"d/", true, ""}, {"x.txt", false, "x"}}, 1700000000);
        o.seeds.push_back(nb::Files::readAll(folder / "one.zip"));
    }
    nb::SyncFormat::writeArchive(folder / "all.zip", all, 1700000000);
    o.seeds.push_back(nb::Files::readAll(folder / "all.zip"));
    // Built with a length of 4, because the zero bytes would end a plain C string at once and
    // leave the word empty.
    o.dictionary = {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06", std::string("\xff\xff\xff\xff", 4),
                    std::string("\0\0\0\0", 4), ".hor", "/"};
    std::size_t runs = 0;
    const std::string failure = test_support::fuzz(
        o,
        [](const std::string& input) {
            try {
                // Goes through unpacking and parsing together. A refusal needs no entry name here,
                // as the damage may lie in the archive itself.
                for (const auto& a : nb::SyncFormat::readAnswer(input)) {
                    if (!readable(a)) return false;
                }
            } catch (const nb::AppError&) {
            }
            return true;
        },
        &runs);
    EXPECT_EQ(failure, "");
    std::cout << "answer archives fuzzed: " << runs << " inputs" << std::endl;
}

}  // namespace
