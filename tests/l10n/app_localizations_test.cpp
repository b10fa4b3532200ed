/*
 * Checks how a locale name leads to a catalogue and how the catalogue words its counts.
 * lookupAppLocalizations finds a catalogue directly, whereas Texts holds an active one that init()
 * selects from App::language. That state is shared by the process, so tests using Texts set the
 * language and call init() first, and the case before loading needs a process of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "models/app.h"
#include "base/error.h"
#include "base/texts.h"
#include "l10n/app_localizations.h"
#include "l10n/locale.h"

using namespace nb;

namespace {
const AppLocalizations& hu() { return lookupAppLocalizations("hu"); }
const AppLocalizations& en() { return lookupAppLocalizations("en"); }
}  // namespace

TEST(AppLocalizations, CatalogueOfALanguage) {
    struct Case {
        const char* locale;
        bool hungarian;
    };
    // Letter case, region and encoding are ignored. Unknown, empty and "C" locales fall back to
    // English.
    const std::vector<Case> cases{
        {"hu", true},   {"hu_HU", true}, {"hu-HU", true}, {"HU", true}, {"hu_HU.UTF-8", true},
        {"en", false},  {"en_GB", false}, {"de", false},  {"", false},  {"C", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookupAppLocalizations(c.locale).isHungarian(), c.hungarian) << c.locale;
        EXPECT_EQ(dynamic_cast<const AppLocalizationsHu*>(&lookupAppLocalizations(c.locale)) != nullptr,
                  c.hungarian);
    }
    EXPECT_EQ(hu().localeName(), "hu");
    EXPECT_EQ(en().localeName(), "en");
    EXPECT_TRUE(isSupportedLocale("hu_HU"));
    EXPECT_TRUE(isSupportedLocale("en"));
    // Lookup answers "de" with the English catalogue, but that does not make it a supported
    // locale.
    EXPECT_FALSE(isSupportedLocale("de"));
    // The older code iw for Hebrew is mapped to he.
    EXPECT_EQ(normalizedLanguageCode("iw_IL"), "he");
    EXPECT_EQ(normalizedLanguageCode("en-US"), "en");
}

TEST(AppLocalizations, Age) {
    const std::vector<std::pair<long long, const char*>> english{
        {0, "0 year"}, {1, "1 year"}, {2, "2 years"}, {21, "21 years"}, {999, "999 years"}};
    for (auto [n, text] : english) EXPECT_EQ(en().lblAge(n), text);
    EXPECT_EQ(hu().lblAge(1), "1 év");
    EXPECT_EQ(hu().lblAge(2), "2 év");
    EXPECT_EQ(hu().lblAge(0), "0 év");
    // Compact numbers from a thousand on.
    EXPECT_EQ(en().lblAge(1200), "1.2K years");
    EXPECT_EQ(en().lblAge(15000), "15K years");
    // Hungarian uses a decimal comma and a no-break space before the E, so a plain space here
    // would not match.
    EXPECT_EQ(hu().lblAge(1200), "1,2\u00a0E év");
}

TEST(AppLocalizations, Duration) {
    // Each count chooses its own singular or plural, and zero takes the singular.
    EXPECT_EQ(en().lblDuration(1, 0, 5), "1 year 0 month 5 days");
    EXPECT_EQ(en().lblDuration(2, 1, 1), "2 years 1 month 1 day");
    EXPECT_EQ(en().lblDuration(0, 11, 29), "0 year 11 months 29 days");
    EXPECT_EQ(hu().lblDuration(2, 3, 4), "2 év 3 hónap 4 nap");
}

TEST(AppLocalizations, PlainMessagesFollowTheLanguage) {
    EXPECT_EQ(hu().lblExact(), "Egzakt");
    EXPECT_EQ(en().lblExact(), "Exact");
}

TEST(Texts, ActiveCatalogueFollowsTheLanguage) {
    App::language = "de";
    Texts::init();
    EXPECT_TRUE(Texts::isLoaded());
    EXPECT_FALSE(Texts::isHungarian());
    // Comparing addresses requires lookup to return the same catalogue object on each call.
    EXPECT_EQ(&Texts::get(), &en());
    App::language = "hu";
    Texts::init();
    EXPECT_TRUE(Texts::isHungarian());
    EXPECT_STREQ(Texts::pick("igen", "yes"), "igen");
    App::language = "en";
    Texts::init();
    EXPECT_EQ(Texts::get().lblAge(3), "3 years");
}

TEST(Locale, LanguageOfTheSystemLocale) {
    EXPECT_EQ(languageOfLocaleName("hu_HU.UTF-8"), "hu");
    EXPECT_EQ(languageOfLocaleName("en-GB"), "en");
    EXPECT_EQ(languageOfLocaleName("C"), "C");
    const char* saved = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "hu_HU.UTF-8", 1);
    EXPECT_EQ(systemLocaleName(), "hu_HU.UTF-8");
    // A variable that was unset must be removed again, not left behind as an empty one.
    if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");
}

TEST(TextsDeathTest, TextFormsFailBeforeTheCatalogueIsLoaded) {
    // A fresh process, in which no catalogue has been loaded yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool failed = false;
            try {
                (void)Texts::get();
            } catch (const AppError&) {
                // Exit code 0 needs both the exception and a catalogue that is still not loaded.
                failed = !Texts::isLoaded();
            }
            std::exit(failed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
