#pragma once
// A real library for the tests of the library views: three dozen charts
// saved through RadixHoroscope::saveAll, with Hungarian accents, names that
// begin with digits or differ only in case or blanks, tags in several
// spellings, and aspect patterns on a few of them.
#include <map>
#include <string>
#include <vector>

#include "session/core_fixture.h"
#include "base/sqlite.h"

namespace test_support {

struct LibraryChart {
    std::string name;
    std::vector<std::string> tags;
    std::vector<std::string> patterns;  // stored in aspect_patterns
};

inline const std::vector<LibraryChart>& libraryCharts() {
    static const std::vector<LibraryChart> charts = {
        {"Anna", {"család"}, {"nagytrigon"}},
        {"Annamária", {"család", "Work"}, {}},
        {"Hanna", {"barátok"}, {"sarkany"}},
        {"Johanna", {}, {}},
        {"Susanna", {"work"}, {"nagytrigon", "stellium"}},
        {"Zsuzsanna", {"ügyfél"}, {}},
        {"Ádám", {"család"}, {"sarkany"}},
        {"adam", {}, {}},
        {"anna", {"Barack"}, {}},
        {"Ágota", {"alma"}, {}},
        {"Éva", {"család", " work"}, {"tkvadrat"}},
        {"Emese", {"barátok"}, {}},
        {"Ödön", {}, {}},
        {"Őrs", {"ügyfél"}, {"nagytrigon"}},
        {"Ottó", {"ügyfél"}, {}},
        {"Ürge Ilona", {}, {}},
        {"1848 Petőfi", {"történelmi"}, {}},
        {"2000-es év", {}, {}},
        {"Béla", {"család"}, {"keresztkvadrat"}},
        {"Bence", {"Work"}, {}},
        {"Csaba", {}, {}},
        {"Dénes", {"barátok"}, {"sarkany", "nagytrigon"}},
        {"Dóra", {}, {}},
        {"Ferenc", {"ügyfél"}, {}},
        {"Gábor", {"család"}, {"oldottoppozicio"}},
        {"Gizella", {}, {}},
        {"Ilona", {"O'Brien"}, {}},
        {"Imre", {}, {}},
        {"Katalin", {"ügyfél"}, {"nevelooppozicio"}},
        {"Lajos", {}, {}},
        {"Mária", {"család"}, {}},
        {"Nándor", {}, {}},
        {"Piroska", {"barátok"}, {}},
        {"100% Kata", {}, {}},
        {"Kis_Pál", {}, {}},
        {"Zoltán", {"család"}, {"sarkany"}},
    };
    return charts;
}

// Saves the charts (each born a day after the one before, in Budapest)
// and stores their patterns; returns the ids by name.
inline std::map<std::string, int> fillLibrary() {
    std::vector<std::shared_ptr<nb::RadixHoroscope>> list;
    int day = 0;
    for (const auto& c : libraryCharts()) {
        auto h = budapestChart(c.name, nb::DateTimeExtension::addDays(nb::DateTime::utc(1970, 1, 1, 12, 0), ++day));
        h->tags = c.tags;
        list.push_back(h);
    }
    nb::RadixHoroscope::saveAll(list);
    std::map<std::string, int> ids;
    auto db = nb::DB::open("horoscopes.db");
    for (std::size_t i = 0; i < list.size(); ++i) {
        ids[list[i]->name] = *list[i]->id;
        for (const auto& p : libraryCharts()[i].patterns)
            db.run("INSERT INTO aspect_patterns (horoscope_id, pattern, planets) VALUES (?, ?, ?)", *list[i]->id, p,
                   "ABC");
    }
    pumpMainLoop();
    return ids;
}

class LibraryFixture : public CoreFixture {
protected:
    std::map<std::string, int> fillLibrary() { return test_support::fillLibrary(); }
};

}  // namespace test_support
