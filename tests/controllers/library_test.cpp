// The library's rules on a real library: the quick search, the letter
// groups and tag cards, the open page's name filter, counts and view mode,
// the search filters with merged tag spellings, and edits and deletions of
// horoscopes that are also open.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "calc/calc.h"
#include "controllers/library_edit.h"
#include "controllers/library_views.h"
#include "controllers/open_horoscope_model.h"
#include "controllers/search_filters.h"
#include "models/app.h"
#include "base/error.h"
#include "session/library_fixture.h"
#include "session/library_search.h"
#include "base/texts.h"
#include "models/settings.h"
#include "support/test_home.h"

namespace nb {
namespace {

// The entry of a hand-made chart (not stored: no id).
LibraryEntryPtr budapestEntry(const std::string& name, std::vector<std::string> tags = {}) {
    // The tags go onto the chart before LibraryEntry::of reads it, so the entry is built from the
    // final tag list.
    auto h = test_support::budapestChart(name);
    h->tags = std::move(tags);
    return std::make_shared<LibraryEntry>(LibraryEntry::of(*h));
}

// Keeps the order of the suggestions, so comparing the result checks the sorting as well as the
// names found.
std::vector<std::string> namesOf(const std::vector<Json>& suggestions) {
    std::vector<std::string> out;
    for (const auto& s : suggestions) out.push_back(s["name"]);
    return out;
}

std::vector<std::string> namesOf(const LibraryList& list) {
    std::vector<std::string> out;
    for (const auto& h : list) out.push_back(h->name);
    return out;
}

// Texts::init gets no language passed, so the new code has to be in App::language before the call.
void useLanguage(const std::string& code) {
    App::language = code;
    Texts::init();
}

// Gives back the language in use before, at the end of a test.
struct LanguageScope {
    // The language is noted when the object is made, so the scope must be declared before the
    // test's first useLanguage; declared later, it would give back the test's own language.
    std::string before = App::language;
    // Goes through useLanguage so that the texts are switched back together with the code.
    ~LanguageScope() { useLanguage(before); }
};

// Gives each test a filled library and Hungarian texts. ids maps a horoscope's name to its stored
// id, so tests need no fixed row numbers; its keys are exact, which keeps "Anna" and "anna" apart.
class Library : public test_support::LibraryFixture {
protected:
    // The base fixture comes first because fillLibrary stores its charts in the library prepared
    // there.
    void SetUp() override {
        LibraryFixture::SetUp();
        ids = fillLibrary();
        useLanguage("hu");
    }
    void TearDown() override { LibraryFixture::TearDown(); }
    // Made with the fixture object, before SetUp switches to Hungarian, and destroyed with it
    // after TearDown, so it holds the language from before the test and gives it back last.
    LanguageScope language;
    std::map<std::string, int> ids;
};

// ------------------------------------------------------------ quick search

TEST_F(Library, QuickSearchPutsNamesThatBeginWithTheTextFirstAndGivesAtMostFive) {
    // Three names begin with "ann"; Hanna and Johanna only contain it and follow. The limit of
    // five cuts off Susanna and Zsuzsanna, which the open page's filter does list for the same
    // text.
    EXPECT_EQ(namesOf(QuickSearch::suggestions("ann")),
              (std::vector<std::string>{"Anna", "anna", "Annamária", "Hanna", "Johanna"}));
    // at(0) throws on an empty result, which fails the test instead of reading past the end.
    const auto first = QuickSearch::suggestions("Annam").at(0);
    EXPECT_EQ(first["id"], ids["Annamária"]);
    EXPECT_EQ(first["city"], "Budapest");
    EXPECT_EQ(first["country"], "Magyarország");
    // Seconds counted from the start of 1970: two whole days are 172800 and noon adds 43200, which
    // makes 216000.
    EXPECT_EQ(first["dateTime"], 0 + 86400 * 2 + 12 * 3600);  // 3 January 1970, 12:00
}

TEST_F(Library, QuickSearchFoldsAccentsAndCaseOnBothSides) {
    // Each typed form must find both spellings, so case and accents are dropped from the text and
    // from the stored names alike; the third form also shows that blanks around the text are
    // ignored.
    for (const char* typed : {"adam", "ÁDÁM", "  Ádám "})
        EXPECT_EQ(namesOf(QuickSearch::suggestions(typed)), (std::vector<std::string>{"adam", "Ádám"})) << typed;
    // Ö and Ő both fold to a plain o, so the short and the long accent are found from the same
    // key.
    EXPECT_EQ(namesOf(QuickSearch::suggestions("ODON")), (std::vector<std::string>{"Ödön"}));
    EXPECT_EQ(namesOf(QuickSearch::suggestions("ors")), (std::vector<std::string>{"Őrs"}));
}

TEST_F(Library, QuickSearchMatchesPercentAndUnderscoreLiterally) {
    // Taken as a LIKE wildcard, "%" would match every name and fill all five places; here it finds
    // the one name that has the character.
    EXPECT_EQ(namesOf(QuickSearch::suggestions("%")), (std::vector<std::string>{"100% Kata"}));
    EXPECT_EQ(namesOf(QuickSearch::suggestions("0%")), (std::vector<std::string>{"100% Kata"}));
    EXPECT_EQ(namesOf(QuickSearch::suggestions("_")), (std::vector<std::string>{"Kis_Pál"}));
    // As a wildcard, the underscore would let "k_s" match the "Kis" in Kis_Pál, so an empty result
    // shows that it is taken literally.
    EXPECT_TRUE(QuickSearch::suggestions("k_s").empty());
    EXPECT_TRUE(QuickSearch::suggestions("\\").empty());
    // The quote must stay part of the searched text. The row count on the next line shows that the
    // table is still there with all its rows.
    EXPECT_TRUE(QuickSearch::suggestions("'; DROP TABLE horoscopes; --").empty());
    EXPECT_EQ(count("horoscopes"), static_cast<long long>(test_support::libraryCharts().size()));
    // blanks only: every name, the first five in the library's order
    EXPECT_EQ(namesOf(QuickSearch::suggestions("   ")),
              (std::vector<std::string>{"100% Kata", "1848 Petőfi", "2000-es év", "adam", "Anna"}));
}

// ------------------------------------------------------------ list and tag views

TEST_F(Library, LetterGroupsFollowTheFirstCharacterAndDigitsGoToHash) {
    // The groups come out in the order of the list passed in, so the library's own sorting decides
    // the order of letters expected below.
    const auto groups = LibraryViews::buildLetterList(HoroscopeManager::entries()).groups;
    std::vector<std::string> letters;
    // Letter and size are joined, so "A4" is group A with four horoscopes and one comparison
    // covers the order, the letters and the sizes. Case is ignored, which puts adam beside Anna,
    // but accents are not: Á has its own group after A.
    for (const auto& g : groups) letters.push_back(g.letter + std::to_string(g.horoscopes.size()));
    EXPECT_EQ(letters, (std::vector<std::string>{"#3", "A4", "Á2", "B2", "C1", "D2", "E1", "É1", "F1", "G2", "H1",
                                                  "I2", "J1", "K2", "L1", "M1", "N1", "O1", "Ö1", "Ő1", "P1", "S1",
                                                  "Ü1", "Z2"}));
}

TEST(LetterGroups, AnnaAnnaAndAdamMakeTwoGroups) {
    LibraryList list;
    // The list is unsorted on purpose: it holds both cases of a name, an accented letter, a digit,
    // an empty name and a name with leading blanks.
    for (const char* n : {"anna", "Anna", "Ádám", "7 Dwarfs", "", "  Éva"}) list.push_back(budapestEntry(n));
    const auto letters = LibraryViews::buildLetterList(list);
    // Stops the test here if the number is wrong, because the lines below index up to groups[3].
    ASSERT_EQ(letters.groups.size(), 4u);
    EXPECT_EQ(letters.groups[0].letter, "A");
    EXPECT_EQ(letters.groups[0].horoscopes.size(), 2u);
    EXPECT_EQ(letters.groups[1].letter, "Á");
    // a digit and an empty name go to "#" (both joining the group started last)
    EXPECT_EQ(letters.groups[2].letter, "#");
    EXPECT_EQ(letters.groups[2].horoscopes.size(), 2u);
    // "  Éva" lands under É, so leading blanks are skipped before the letter is taken.
    EXPECT_EQ(letters.groups[3].letter, "É");
    // firstPosition holds an index into the whole list, not into the groups: anna, Anna and Ádám
    // take 0 to 2, so "#" starts at 3 with "7 Dwarfs", although its group has index 2.
    EXPECT_EQ(letters.firstPosition.at("#"), 3u);
    EXPECT_EQ(letters.firstPosition.size(), 4u);
}

TEST_F(Library, TagCardsPutTheUntaggedFirstAndCapitalsBeforeSmallLetters) {
    const auto cards = LibraryViews::buildTagList(HoroscopeManager::entries());
    std::vector<std::string> tags;
    // The card of the untagged has an empty tag, so it reads ":13" here.
    for (const auto& c : cards) tags.push_back(c.tag + ":" + std::to_string(c.count));
    // Cards don't merge spellings: " work", "Work" and "work" each have their own, unlike the
    // filter chips tested further down. The counts add up to 38 while the letter groups hold 36
    // horoscopes, because a horoscope is counted on the card of each of its tags.
    EXPECT_EQ(tags, (std::vector<std::string>{":13", " work:1", "Barack:1", "O'Brien:1", "Work:2", "alma:1",
                                               "barátok:4", "család:8", "történelmi:1", "ügyfél:5", "work:1"}));
    struct Case {
        const char* language;
        std::size_t n;
        const char* text;
    };
    // English uses the singular for 0 as well as 1, while the Hungarian noun stays the same after
    // any number. 1234 is there to show the gap between thousands.
    for (const auto& c : std::vector<Case>{{"hu", 0, "0 képlet"},
                                           {"hu", 1, "1 képlet"},
                                           {"hu", 1234, "1 234 képlet"},
                                           {"en", 0, "0 horoscope"},
                                           {"en", 1, "1 horoscope"},
                                           {"en", 2, "2 horoscopes"},
                                           {"en", 1234, "1 234 horoscopes"}}) {
        // tagCountText takes no language and follows the one in use, so it has to be switched for
        // each case.
        useLanguage(c.language);
        EXPECT_EQ(LibraryViews::tagCountText(c.n), c.text);
    }
    useLanguage("en");
    EXPECT_EQ(Texts::get().lblUntagged(), "Untagged");
    useLanguage("hu");
    EXPECT_EQ(Texts::get().lblUntagged(), "Nincs címke");
    // withTag compares the tag exactly: Éva and Susanna, who carry the other spellings of "work",
    // are left out.
    EXPECT_EQ(namesOf(LibraryViews::withTag(HoroscopeManager::entries(), "Work")),
              (std::vector<std::string>{"Annamária", "Bence"}));
}

TEST(TagCards, BAndACapitalAndTheUntagged) {
    LanguageScope language;
    // One horoscope with two tags and one with none make three cards. The tags are given as b, A
    // to show that the cards are sorted and don't follow the order of entry.
    const auto cards = LibraryViews::buildTagList({budapestEntry("x", {"b", "A"}), budapestEntry("y")});
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].tag, "");
    EXPECT_EQ(cards[1].tag, "A");
    EXPECT_EQ(cards[2].tag, "b");
}

TEST_F(Library, TheNameFilterFoldsCaseButNotAccents) {
    const auto all = HoroscopeManager::entries();
    // The quick search gives both adam and Ádám for this text; the page's filter keeps accents
    // apart and gives one.
    EXPECT_EQ(namesOf(LibraryViews::matching(all, "adam")), (std::vector<std::string>{"adam"}));
    // Case folding has to cover accented letters too, or the capital Á would not find "Ádám".
    EXPECT_EQ(namesOf(LibraryViews::matching(all, "ÁDÁM")), (std::vector<std::string>{"Ádám"}));
    // An empty text matches nothing rather than everything, so a caller has to show the whole list
    // itself when nothing is typed.
    EXPECT_TRUE(LibraryViews::matching(all, "").empty());
    EXPECT_EQ(LibraryViews::matching(all, " ").size(), 4u);  // not trimmed: names with a blank
}

TEST(LibraryTexts, TheHintGroupsThousands) {
    LanguageScope language;
    useLanguage("hu");
    // The number is grouped as on the tag cards, and 0 gets the same sentence as any other number.
    EXPECT_EQ(LibraryViews::searchHint(1234), "Keresés 1 234 db képlet között.");
    EXPECT_EQ(LibraryViews::searchHint(0), "Keresés 0 db képlet között.");
    useLanguage("en");
    EXPECT_EQ(LibraryViews::searchHint(1234), "Searching among 1 234 horoscopes.");
    useLanguage("hu");
}

// ------------------------------------------------------------ the open page

class OpenPage : public Library {
protected:
    // Runs the main loop between short sleeps so that a finished read can be delivered to the
    // model. 500 turns of 2 ms allow at least a second before it gives up.
    void waitLoaded(OpenHoroscopeModel& m) {
        for (int i = 0; i < 500 && m.loading(); ++i) {
            test_support::pumpMainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion returns from this helper only; the calling test goes on after the
        // failure is recorded.
        ASSERT_FALSE(m.loading());
    }
};

TEST_F(OpenPage, TheListIsReadOffTheMainThreadAndTheHintCountsIt) {
    OpenHoroscopeModel m;
    int changes = 0;
    // Set before start so that the notices of the first read are counted too.
    m.onChanged = [&] { ++changes; };
    m.start();
    // start returns while the read is still pending; the list arrives later, while waitLoaded runs
    // the main loop.
    EXPECT_TRUE(m.loading());
    EXPECT_FALSE(m.loadedOnce());
    waitLoaded(m);
    EXPECT_EQ(m.loaded().size(), test_support::libraryCharts().size());
    // The addresses are compared: without a search text, shown gives the loaded list itself and
    // not a copy. Once a text is set it must switch to the matching list.
    EXPECT_EQ(&m.shown(), &m.loaded());
    EXPECT_EQ(m.hintCount(), m.loaded().size());
    m.setSearchText("ann");
    EXPECT_EQ(&m.shown(), &m.matching());
    EXPECT_EQ(namesOf(m.matching()),
              (std::vector<std::string>{"Anna", "anna", "Annamária", "Hanna", "Johanna", "Susanna", "Zsuzsanna"}));
    // the open tag's horoscopes are counted while a tag is open
    m.setOpenTagList(LibraryViews::withTag(m.loaded(), "Work"));
    // Two horoscopes carry "Work". The search text "ann" is still set, so the hint counts the list
    // being searched and not the matches.
    EXPECT_EQ(m.hintCount(), 2u);
    m.setOpenTagList(std::nullopt);
    EXPECT_EQ(m.hintCount(), m.loaded().size());
    // A lower bound, not an exact number: the read, the search text and the two tag changes must
    // be announced, but extra notices do no harm.
    EXPECT_GT(changes, 3);
}

TEST_F(OpenPage, AFailedReadListsNothingAndIsAnErrorState) {
    // Atomic because the test changes it while the reader runs off the main thread. It is declared
    // before the model, so it also outlives it.
    std::atomic<bool> fail{true};
    // This reader stands in for the library. The return type is spelled out because the empty
    // braces below give the compiler nothing to deduce it from.
    OpenHoroscopeModel m([&](const HoroscopeFilters&) -> LibraryList {
        if (fail) throw std::runtime_error("database disk image is malformed");
        return {};
    });
    m.start();
    // A read that throws must end the loading state as well, or this wait would run out.
    waitLoaded(m);
    EXPECT_TRUE(m.loaded().empty());
    EXPECT_TRUE(m.shown().empty());
    // Fatal, since the next line dereferences the error.
    ASSERT_TRUE(m.loadError());
    EXPECT_EQ(*m.loadError(), "database disk image is malformed");
    EXPECT_TRUE(LibraryViews::buildTagList(m.loaded()).empty());
    // A read that works again clears it.
    fail = false;
    // The second read succeeds with an empty list, so loadError is what tells an empty library
    // from one that could not be read.
    m.refresh();
    waitLoaded(m);
    EXPECT_FALSE(m.loadError());
}

TEST(LibraryReadFailure, NamesTheReasonTheFileAndWhereTheCopyIs) {
    LanguageScope scope;
    useLanguage("en");
    LibraryStatus damaged;
    damaged.access = LibraryAccess::DAMAGED;
    damaged.file = "/home/u/.local/share/nembrasky/horoscopes.db";
    damaged.damagedCopy = "/home/u/.local/share/nembrasky/horoscopes.db.damaged-20260101-120000";
    // The status is filled in by hand, so no damaged file is needed. The reason must come through
    // word for word, and both paths must appear in the library text.
    const auto f = LibraryViews::readFailure("database disk image is malformed", damaged);
    EXPECT_EQ(f.reason, "database disk image is malformed");
    EXPECT_FALSE(f.title.empty());
    EXPECT_NE(f.library.find(damaged.file.string()), std::string::npos) << f.library;
    EXPECT_NE(f.library.find(damaged.damagedCopy->string()), std::string::npos) << f.library;

    // The access is left at its default and no copy is named, so the text has to be built without
    // a copy's path and still name the file.
    LibraryStatus writable;
    writable.file = "/tmp/x/horoscopes.db";
    EXPECT_NE(LibraryViews::readFailure("disk I/O error", writable).library.find("/tmp/x/horoscopes.db"),
              std::string::npos);
}

TEST_F(OpenPage, OnlyTheNewestReadIsShown) {
    // Atomic because the reads run off the main thread and two of them may overlap.
    std::atomic<int> calls{0};
    OpenHoroscopeModel m([&](const HoroscopeFilters& f) {
        const int call = ++calls;
        // the first read is slow and must not overwrite the second
        if (call == 1) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return HoroscopeManager::entries(f);
    });
    m.start();
    SearchFilters family;
    family.tags = {"család"};
    // Asks for a second read while the first may still be sleeping; the filters set last decide
    // what the page must show.
    m.applyFilters(family);
    waitLoaded(m);
    // waitLoaded can return before the slow read has ended. Another 150 ms outlasts its 100 ms
    // sleep, so a late result has the chance to arrive and would be noticed.
    test_support::runMainLoopFor(150);
    // Eight horoscopes carry this tag, as its card shows; if the slow read had won, the whole
    // library would be here.
    EXPECT_EQ(m.loaded().size(), 8u);
}

TEST_F(OpenPage, TheViewModeIsKeptInTheSettings) {
    if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("library-prefs") / "preferences.json");
    // The settings are shared by the whole program, so they are copied here and put back at the
    // end for the tests that follow.
    const Settings before = App::settings;
    OpenHoroscopeModel m;
    m.start();
    EXPECT_EQ(m.viewMode(), ViewMode::list);
    // A tag is opened first, to show that changing the view mode closes it.
    m.setOpenTagList(LibraryList{});
    m.setViewMode(ViewMode::tags);
    EXPECT_FALSE(m.openTagList());
    // Looks in the storage itself: the mode must be written as soon as it is set, not when the
    // model goes away.
    EXPECT_EQ(Json::parse(*App::keyStorage().getString("settings"))["openHoroscopeViewMode"], "tags");
    // Reads the settings back from the storage, so the next model gets the stored mode and not one
    // left in memory.
    App::loadSettings();
    OpenHoroscopeModel next;
    next.start();
    EXPECT_EQ(next.viewMode(), ViewMode::tags);
    // Both reads are brought to an end before the settings are put back and the models are
    // destroyed.
    waitLoaded(m);
    waitLoaded(next);
    App::applySettings(before);
}

// ------------------------------------------------------------ search filters

TEST_F(Library, PatternsAndATagSelectTheHoroscopesThatMatchBoth) {
    SearchFiltersModel m({}, LibraryTags::choices());
    m.setPatternSelected("nagytrigon", true);
    m.setPatternSelected("sarkany", true);
    // The two calls of tags() make a valid range because they refer to the same list. The iterator
    // is used again after selections change, so setTagSelected must not rebuild that list.
    auto family = std::find_if(m.tags().begin(), m.tags().end(), [](const TagChoice& t) { return t.label == "család"; });
    ASSERT_NE(family, m.tags().end());
    m.setTagSelected(*family, true);
    EXPECT_EQ(m.filters().aspectPatterns, (std::vector<std::string>{"nagytrigon", "sarkany"}));
    // Patterns widen the result and a tag narrows it: seven horoscopes have one pattern or the
    // other, and these three of them also carry the tag.
    EXPECT_EQ(namesOf(HoroscopeManager::entries(m.filters().toFilters())),
              (std::vector<std::string>{"Anna", "Ádám", "Zoltán"}));
    // patterns alone: grand trine or dragon
    m.setTagSelected(*family, false);
    EXPECT_EQ(namesOf(HoroscopeManager::entries(m.filters().toFilters())),
              (std::vector<std::string>{"Anna", "Ádám", "Dénes", "Hanna", "Őrs", "Susanna", "Zoltán"}));
    // After a reset the filters are empty, and empty filters select the whole library, unlike the
    // empty text of the name filter.
    m.reset();
    EXPECT_TRUE(m.filters().empty());
    EXPECT_EQ(HoroscopeManager::entries(m.filters().toFilters()).size(), test_support::libraryCharts().size());
}

TEST_F(Library, TagChipsFollowTheCollationAndMergedSpellingsSelectEverySpelling) {
    const auto choices = LibraryTags::choices();
    std::vector<std::string> labels;
    for (const auto& c : choices) labels.push_back(c.label);
    // Chips sort without regard to case, so Barack stands between alma and barátok, while the tag
    // cards put it ahead of all small letters.
    EXPECT_EQ(labels, (std::vector<std::string>{"alma", "Barack", "barátok", "család", "O'Brien", "történelmi",
                                                 "ügyfél", "work"}));
    const TagChoice& work = choices.back();
    // Spellings that differ only in case or outer blanks share one chip, which keeps each stored
    // form because the query has to look for all of them.
    EXPECT_EQ(work.spellings, (std::vector<std::string>{" work", "Work", "work"}));
    SearchFilters original;
    SearchFiltersModel m(original, choices);
    m.setTagSelected(work, true);
    EXPECT_TRUE(m.isTagSelected(work));
    // Four horoscopes, as the separate cards suggest: two with "Work" and one each with " work"
    // and "work".
    EXPECT_EQ(namesOf(HoroscopeManager::entries(m.filters().toFilters())),
              (std::vector<std::string>{"Annamária", "Bence", "Éva", "Susanna"}));
    // the working copy never reaches the original
    EXPECT_TRUE(original.empty());
    // a tag with an apostrophe is a tag like any other
    SearchFiltersModel quote({}, choices);
    // Index 4 is "O'Brien" in the list of labels checked above.
    quote.setTagSelected(choices[4], true);
    EXPECT_EQ(namesOf(HoroscopeManager::entries(quote.filters().toFilters())), (std::vector<std::string>{"Ilona"}));
}

TEST(SearchFilterPatterns, TenRowsAndTwoThatReadAlike) {
    LanguageScope language;
    useLanguage("en");
    const auto rows = SearchFiltersModel::patterns();
    ASSERT_EQ(rows.size(), 10u);
    // The id stays the same in every language while the label is translated, so filters have to
    // store ids.
    EXPECT_EQ(rows[2].id, "nagytrigon");
    EXPECT_EQ(rows[2].label, "Grand trine");
    // Two rows share one English label, so a selection has to go by id; a lookup by label would
    // tick both.
    EXPECT_EQ(rows[3].label, rows[6].label);
    SearchFiltersModel m({}, {});
    m.setPatternSelected("oldottoppozicio", true);
    EXPECT_TRUE(m.isPatternSelected("oldottoppozicio"));
    EXPECT_FALSE(m.isPatternSelected("nevelooppozicio"));
    // Labels are made when patterns() is called, so the list has to be fetched again after a
    // change of language.
    useLanguage("hu");
    EXPECT_EQ(SearchFiltersModel::patterns()[7].label, "Sárkány");
}

// Built on the core fixture, without the charts that Library stores.
class EmptyLibrary : public test_support::CoreFixture {};

TEST_F(EmptyLibrary, NoTagsStoredGivesNoChipsAndNoCards) {
    EXPECT_TRUE(LibraryTags::choices().empty());
    const auto all = HoroscopeManager::entries();
    EXPECT_TRUE(all.empty());
    EXPECT_TRUE(LibraryViews::buildLetterList(all).groups.empty());
    // Without horoscopes there is no card for the untagged either, rather than one that counts 0.
    EXPECT_TRUE(LibraryViews::buildTagList(all).empty());
    EXPECT_TRUE(QuickSearch::suggestions("a").empty());
}

// ------------------------------------------------------------ edits and deletions

class LibraryEdits : public Library {
protected:
    // Returns the object the manager holds as current, so a test sees what happens to the open
    // horoscope itself. The name must be one that was filled in: ids[name] would add an unknown
    // one with id 0. The cast gives null if the current horoscope is of another kind.
    RadixHoroscopePtr openStored(const std::string& name) {
        HoroscopeManager::open(RadixHoroscope::open(ids[name]));
        test_support::pumpMainLoop();
        return std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    }
};

TEST_F(LibraryEdits, AnOpenCopyWithoutChangesTakesTheEditedRecord) {
    auto open = openStored("Béla");
    // Copied as a number, because the edit replaces the result it is read from.
    const auto before = open->result->julianDay;
    int changes = 0;
    // Counts only the notices that carry this very object; notices about other horoscopes add 0.
    auto sub = HoroscopeManager::onChange([&](const HoroscopePtr& h) { changes += h == open; });
    // A second object for the same row, so the open one can change only through saveEdited.
    auto edited = RadixHoroscope::open(ids["Béla"]);
    edited->name = "Béla Bartók";
    edited->dateTime = DateTime::utc(1881, 3, 25, 6, 0);
    edited->tags = {"zene"};
    LibraryEdit::saveEdited(edited);
    test_support::pumpMainLoop();
    EXPECT_EQ(open->name, "Béla Bartók");
    EXPECT_EQ(open->tags, (std::vector<std::string>{"zene"}));
    // Taking over a stored record is no change by the user, so there must be nothing left to save.
    EXPECT_FALSE(open->isModified);
    ASSERT_TRUE(open->result);
    EXPECT_NE(open->result->julianDay, before);  // recalculated for the new time
    EXPECT_EQ(HoroscopeManager::current(), open);  // the same open horoscope
    EXPECT_EQ(App::title(), "Béla Bartók");
    // Name, time and tags all change, yet listeners are told once.
    EXPECT_EQ(changes, 1);
    // its next save keeps the edit
    open->save();
    EXPECT_EQ(RadixHoroscope::open(ids["Béla"])->name, "Béla Bartók");
}

TEST_F(LibraryEdits, AnOpenCopyWithUnsavedChangesRefusesTheEditAndNamesIt) {
    auto open = openStored("Csaba");
    open->name = "Csaba (javítás alatt)";
    // The field is written directly, so the flag that marks unsaved work is set by hand.
    open->isModified = true;
    auto edited = RadixHoroscope::open(ids["Csaba"]);
    edited->name = "Csaba 2";
    // Caught by hand instead of with EXPECT_THROW, because the message is examined too.
    try {
        LibraryEdit::saveEdited(edited);
        FAIL() << "the edit was not refused";
    } catch (const AppError& e) {
        // The message must carry the name shown in the open copy, not the stored "Csaba" or the
        // edited "Csaba 2".
        EXPECT_NE(std::string(e.what()).find("Csaba (javítás alatt)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(RadixHoroscope::open(ids["Csaba"])->name, "Csaba");  // nothing stored
    EXPECT_EQ(open->name, "Csaba (javítás alatt)");                // nothing lost
    // The same rule can be asked before any editing starts: it throws for the horoscope with
    // unsaved changes and lets through one that is not open.
    EXPECT_THROW(LibraryEdit::ensureEditable(ids["Csaba"]), AppError);
    EXPECT_NO_THROW(LibraryEdit::ensureEditable(ids["Dóra"]));
}

TEST_F(LibraryEdits, AHoroscopeThatIsNotOpenIsSavedAlone) {
    auto edited = RadixHoroscope::open(ids["Dóra"]);
    edited->tags = {"új"};
    LibraryEdit::saveEdited(edited);
    EXPECT_EQ(RadixHoroscope::open(ids["Dóra"])->tags, (std::vector<std::string>{"új"}));
    // Saving an edit must not open the horoscope as a side effect.
    EXPECT_TRUE(HoroscopeManager::isEmpty());
}

TEST_F(LibraryEdits, DeletingRemovesTheRowAndAllItsRowsButNotWhileItIsOpen) {
    const int id = ids["Dénes"];
    LibraryEdit::remove(id);
    EXPECT_THROW(RadixHoroscope::open(id), std::exception);
    // Goes to the tables directly, since rows left behind by a deleted horoscope would not show up
    // through the horoscope classes.
    auto db = DB::open("horoscopes.db");
    for (const char* table : {"tags", "aspect_patterns", "life_events", "aspects"}) {
        // A table name can't be bound as a parameter, so it is joined in from the fixed list
        // above; the id is bound.
        auto st = db.prepare(std::string("SELECT COUNT(*) FROM ") + table + " WHERE horoscope_id = ?");
        st.bindAll(id);
        // COUNT(*) gives one row even when nothing matches, so a single step is enough.
        st.step();
        EXPECT_EQ(st.getInt64(0), 0) << table;
    }
    EXPECT_EQ(count("horoscopes"), static_cast<long long>(test_support::libraryCharts().size()) - 1);
    // Deleting an id that is gone is an error, not a silent success.
    EXPECT_THROW(LibraryEdit::remove(id), AppError);  // no longer stored
    auto open = openStored("Emese");
    try {
        LibraryEdit::remove(ids["Emese"]);
        FAIL() << "an open horoscope was deleted";
    } catch (const AppError& e) {
        // The refusal has to name the horoscope, so the user knows which one to close first.
        EXPECT_NE(std::string(e.what()).find("Emese"), std::string::npos);
    }
    EXPECT_NO_THROW(RadixHoroscope::open(ids["Emese"]));
}

// Compares the tags from the listings with those each horoscope reads for itself, order included.
// A row given to the wrong horoscope would show up under its name.
TEST_F(LibraryEdits, TheListingReadsEveryHoroscopesTagsInOneQuery) {
    // tags as the horoscope reads them itself, for every row
    for (const auto& h : HoroscopeManager::all()) EXPECT_EQ(h->tags, RadixHoroscope::open(*h->id)->tags) << h->name;
    for (const auto& e : HoroscopeManager::entries()) EXPECT_EQ(e->tags, RadixHoroscope::open(*e->id)->tags) << e->name;
}

}  // namespace
}  // namespace nb
