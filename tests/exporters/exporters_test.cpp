// The four spreadsheet exports, read back part by part.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "base/error.h"
#include "session/horoscope_manager.h"
#include "exporters/personars_exporter.h"
#include "exporters/revolutions_exporter.h"
#include "exporters/royal_transit_exporter.h"
#include "exporters/transits_exporter.h"
#include "exporters/xlsx_workbook.h"
#include "extensions/number.h"
#include "exporters/export_fixture.h"
#include "support/xlsx_package.h"

namespace nb {
namespace {

using test_support::XlsxPackage;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison says something only if the file is known to exist.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Sorted because the directory iterator promises no order. Subfolders are named but not entered.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The serial date-time of the spreadsheet (days since 30 December 1899).
double serial(int year, int month, int day, int hour, int minute) {
    // Microseconds divided by those of one day; the moment is a midnight in universal time, so the
    // division leaves no remainder.
    const double unixDays = static_cast<double>(
        DateTime::utc(year, month, day).microsecondsSinceEpoch() / 86'400'000'000LL);
    // 25569 is the serial of 1 January 1970. For 1 January 2000 at 13:00 the day count is 10957,
    // which gives 36526, and 780 of 1440 minutes add 0.541667.
    return unixDays + 25569.0 + (hour * 60 + minute) / 1440.0;
}

class Exporters : public test_support::ExportFixture {};

TEST_F(Exporters, TransitsSheet) {
    const TransitsResult result = transits();
    // Stops the test here on a short list, since items[0] is read further down.
    ASSERT_GE(result.items.size(), 8u);
    struct Language {
        const char* code;
        const char* transit;
        const char* exact;
    };
    // The result was computed once, under English; only the export runs again for each language,
    // so the header texts must be looked up during the export.
    for (const Language& lang : {Language{"hu", "Tranzit", "Egzakt fényszög"},
                                 Language{"en", "Transit", "Exact aspect"}}) {
        SCOPED_TRACE(lang.code);
        test_support::useLanguage(lang.code);
        // One file for each language; the English one is opened again after the loop.
        const auto file = folder / (std::string(lang.code) + ".xlsx");
        TransitsExporter::exportToXLSX(result, file, "Transits", &natal);
        const XlsxPackage x(file);

        EXPECT_EQ(x.mergedRanges(), (std::vector<std::string>{"A1:C1", "D1:F1"}));
        EXPECT_EQ(x.text("A1"), "Radix");
        EXPECT_EQ(x.text("D1"), lang.transit);
        EXPECT_EQ(x.text("G1"), lang.exact);
        // B1, C1, E1 and F1 are covered by the merged ranges but must carry the header style as
        // well.
        for (const char* ref : {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}) {
            EXPECT_TRUE(x.style(ref).bold) << ref;
            EXPECT_EQ(x.style(ref).font, "Calibri") << ref;
            EXPECT_EQ(x.style(ref).horizontal, "center") << ref;
            EXPECT_EQ(x.style(ref).vertical, "center") << ref;
        }
        // One row per item after the header.
        EXPECT_EQ(x.rows().size(), result.items.size() + 1);
    }
    const XlsxPackage x(folder / "en.xlsx");

    // Row 2: natal Mercury, stationary in Taurus in house 8, to the transit
    // Moon in the transit chart's first house, a square. Houses are texts,
    // never numbers.
    EXPECT_EQ(x.text("A2"), "8");
    // Type "s" is a shared string. A number would have no type and could be reformatted by the
    // spreadsheet.
    EXPECT_EQ(x.cell("A2")->type, "s");
    EXPECT_EQ(x.text("B2"), "b");
    EXPECT_EQ(x.text("C2"), "Cs");
    EXPECT_EQ(x.text("D2"), "I");
    EXPECT_EQ(x.cell("D2")->type, "s");
    // The expected sign is worked out from the transit longitude, as the Moon's sign is not fixed
    // in this test.
    EXPECT_EQ(x.text("E2"), toString(NumExtension::toZodiac(result.items[0].transit->longitude)));
    EXPECT_EQ(x.text("F2"), "B");
    EXPECT_EQ(x.text("G2"), "R");
    EXPECT_EQ(x.style("A2").font, "Calibri");
    EXPECT_FALSE(x.style("A2").bold);
    for (const char* ref : {"B2", "C2", "E2", "F2", "G2"}) EXPECT_EQ(x.style(ref).font, "Nembra") << ref;

    // Natal Uranus, retrograde in Capricorn in house 4.
    int uranusRow = 0;
    // Item i stands in row i + 2: rows count from 1 and the first is the header. Zero means that
    // nothing was found. If several items have natal Uranus the last one wins, which does no harm
    // since columns A to C describe the natal planet alone.
    for (std::size_t i = 0; i < result.items.size(); ++i)
        if (result.items[i].natal->glyph == "H") uranusRow = static_cast<int>(i) + 2;
    ASSERT_GT(uranusRow, 0);
    const std::string r = std::to_string(uranusRow);
    // House 4 is written as a Roman numeral, like house 1 in D2, while house 8 stays a digit.
    EXPECT_EQ(x.text("A" + r), "IV");
    EXPECT_EQ(x.cell("A" + r)->type, "s");
    EXPECT_EQ(x.text("B" + r), "j");
    // The planet's glyph is followed by "r" for retrograde, as "s" marks the stationary Mercury in
    // C2.
    EXPECT_EQ(x.text("C" + r), "Hr");

    // Every column gets a width; the aspect header's is the widest.
    for (const char* column : {"A", "B", "C", "D", "E", "F", "G"}) {
        // The width may be absent, so it is asserted before it is dereferenced.
        ASSERT_TRUE(x.columnWidth(column)) << column;
        EXPECT_GE(*x.columnWidth(column), 4.0) << column;
    }
    // G must hold its own long header, while B has single glyphs below a merged title.
    EXPECT_GT(*x.columnWidth("G"), *x.columnWidth("B"));
}

TEST_F(Exporters, RoyalTransitSheet) {
    test_support::useLanguage("hu");
    const RoyalTransitResult result = royalTransit();
    ASSERT_FALSE(result.items.empty());
    const auto file = folder / "royal.xlsx";
    RoyalTransitExporter::exportToXLSX(result, file, "Király-tranzit");
    const XlsxPackage x(file);

    // One title spans the natal stars in D and the transit stars in E.
    EXPECT_EQ(x.mergedRanges(), std::vector<std::string>{"D1:E1"});
    EXPECT_EQ(x.text("A1"), "Radix");
    EXPECT_EQ(x.text("B1"), "Tranzit");
    EXPECT_EQ(x.text("C1"), "Fényszög");
    EXPECT_EQ(x.text("D1"), "Állócsillag");
    EXPECT_TRUE(x.style("D1").bold);
    // Several stars of one item stay in its row and add no rows.
    EXPECT_EQ(x.rows().size(), result.items.size() + 1);

    // The natal Sun in Virgo with its three stars in one wrapped cell, the
    // transit Sun square to it in Sagittarius without a star.
    EXPECT_EQ(x.text("A2"), "fA");
    // The letter before the Sun's "A" is the sign, counted from "a". The natal Sun at 176.8
    // degrees is in the sixth sign, "f"; the transit Sun at 266.8 is in the ninth, "i".
    EXPECT_EQ(x.text("B2"), "iA");
    EXPECT_EQ(x.text("C2"), "R");
    for (const char* ref : {"A2", "B2", "C2"}) EXPECT_EQ(x.style(ref).font, "Nembra") << ref;
    EXPECT_EQ(x.text("D2"), "Benetnash\nZavijava\nLabrum");
    EXPECT_EQ(x.text("E2"), "-");
    for (const char* ref : {"D2", "E2"}) {
        EXPECT_TRUE(x.style(ref).wrap) << ref;
        EXPECT_EQ(x.style(ref).font, "Calibri") << ref;
        EXPECT_FALSE(x.style(ref).bold) << ref;
    }
    // Room for the three lines.
    ASSERT_TRUE(x.rowHeight(2));
    // Three lines at 15 points each.
    EXPECT_DOUBLE_EQ(*x.rowHeight(2), 45.0);
    // Column D is as wide as its longest line, not its longest text.
    std::size_t longest = 0;
    // Column D holds natal stars only, so the transit stars are left out. size() counts bytes,
    // which equals the number of letters as long as the names are plain ASCII.
    for (const auto& item : result.items)
        for (const auto& star : item.natalFixedStars) longest = std::max(longest, star->name.size());
    ASSERT_TRUE(x.columnWidth("D"));
    // (The writer rounds widths to whole pixels.)
    EXPECT_NEAR(*x.columnWidth("D"), XlsxWorkbook::widthFor(longest, XlsxStyle::wrappedText), 1.0);
    // The cell with three stars has 25 characters (9 + 8 + 6 and two line feeds) but its longest
    // line has 9; this bound is there to catch a width taken from the whole text.
    EXPECT_LT(*x.columnWidth("D"), XlsxWorkbook::widthFor(longest + 4, XlsxStyle::wrappedText));
}

TEST_F(Exporters, RevolutionsSheet) {
    auto results = revolutions();
    // One return from 1850 and three from 1999 on, as the fixture builds them.
    ASSERT_EQ(results.size(), 4u);
    // 1 January 2000, 12:00 universal time: 13:00 in Budapest.
    RevolutionResult noon(2451545.0, 4, false, false);
    noon.location = std::make_shared<GeoLocation>("Budapest", "", GeoPosition(19.0408, 47.4979),
                                                  "Europe/Budapest");
    // Goes in after the return of 1850, so it lands in row 3 and the returns of 1999 to 2001 move
    // to rows 4 to 6.
    results.insert(results.begin() + 1, noon);
    const auto file = folder / "revolutions.xlsx";
    RevolutionsExporter::exportToXLSX(results, file, "Revolutions - SUN", &natal);
    const XlsxPackage x(file);

    EXPECT_EQ(x.text("A1"), "Date");
    EXPECT_EQ(x.text("B1"), "House position");
    EXPECT_EQ(x.text("C1"), "Location");
    EXPECT_EQ(x.rows().size(), 6u);

    // The date-time style is the built-in format 22; the cell holds the
    // serial date-time of the local reading.
    EXPECT_EQ(x.style("A3").numFmtId, 22);
    EXPECT_EQ(x.style("A3").font, "Calibri");
    // No type means a number, which the date-time style then shows as a date.
    EXPECT_EQ(x.cell("A3")->type, "");
    // About 36526.541667; the tolerance is less than a tenth of a millisecond.
    EXPECT_NEAR(std::stod(x.text("A3")), serial(2000, 1, 1, 13, 0), 1e-9);
    EXPECT_EQ(x.text("B3"), "IV");
    // The country is empty here, so the city stands alone without a comma; C4 shows both.
    EXPECT_EQ(x.text("C3"), "Budapest");

    // The solar returns of 1999 to 2001, on the days around the birthday.
    for (const auto& [ref, year] : {std::pair{"A4", 1999}, {"A5", 2000}, {"A6", 2001}}) {
        // The type is settled first, because std::stod would read a text such as "5/17/1999" as 5
        // without complaint.
        ASSERT_EQ(x.cell(ref)->type, "") << ref;
        const double value = std::stod(x.text(ref));
        // The solar return shifts by some hours from year to year, so the window runs from the
        // start of 16 May to the end of 17 May.
        EXPECT_GT(value, serial(year, 5, 16, 0, 0)) << ref;
        EXPECT_LT(value, serial(year, 5, 18, 0, 0)) << ref;
        EXPECT_EQ(x.style(ref).numFmtId, 22) << ref;
    }
    EXPECT_EQ(x.text("C4"), "Budapest, Magyarország");
    // Row 2 belongs to results[0], and the inserted noon result is counted in both.
    for (int row = 2; row <= 6; ++row) {
        const std::string r = std::to_string(row);
        EXPECT_EQ(x.text("B" + r), NumExtension::toHouseString(results[row - 2].house));
        EXPECT_EQ(x.cell("B" + r)->type, "s");
    }

    // 1850 is before the spreadsheet's serial dates: a text of the same
    // shape, read in Budapest's local mean time (one hour and 16 minutes
    // ahead of universal time).
    EXPECT_EQ(x.cell("A2")->type, "s");
    EXPECT_TRUE(std::regex_match(x.text("A2"), std::regex(R"(5/1[67]/1850 \d{1,2}:\d\d)"))) << x.text("A2");
    const DateTime local = DoubleExtension::toDateTime(results[0].julianDay, 1, "Europe/Budapest");
    // 4580 seconds are 1 hour, 16 minutes and 20 seconds.
    EXPECT_EQ(local.offsetSeconds, 4580);
    // Month, day and hour have no leading zero, the minute has two digits and the seconds are
    // dropped, as in "5/17/1850 17:25".
    EXPECT_EQ(x.text("A2"), std::to_string(local.month) + "/" + std::to_string(local.day) + "/1850 " +
                                std::to_string(local.hour) + ":" + (local.minute < 10 ? "0" : "") +
                                std::to_string(local.minute));
}

TEST_F(Exporters, PersonarsSheetHasThirteenPoints) {
    const PersonarMap map = personars();
    // The two counts of 14 in this test differ in meaning: here it is the points of the map, below
    // it is the header and thirteen exported points.
    ASSERT_EQ(map.size(), 14u);
    const auto file = folder / "personars.xlsx";
    PersonarsExporter::exportToXLSX(map, file, "Personars", &natal);
    const XlsxPackage x(file);

    EXPECT_EQ(x.text("A1"), "Personar");
    EXPECT_EQ(x.text("B1"), "House position");
    EXPECT_EQ(x.text("C1"), "Date");
    ASSERT_EQ(x.rows().size(), 14u);
    // The order of the rows in the sheet: the Ascendant "n" comes first. The fourteenth point of
    // the map is not among them.
    const std::vector<std::string> keys{"n", "o", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string r = std::to_string(i + 2);
        // find() gives a pointer that is used unchecked below, so every key listed above must be
        // in the map.
        const PersonarResult* p = map.find(keys[i]);
        EXPECT_EQ(x.text("A" + r), keys[i]);
        EXPECT_EQ(x.style("A" + r).font, "Nembra");
        EXPECT_EQ(x.text("B" + r), NumExtension::toHouseString(p->house));
        EXPECT_EQ(x.style("C" + r).numFmtId, 22);
        // Within the first year of life, in local time: Budapest's summer
        // time (two hours ahead) until 30 September 1990 and again from 31
        // March 1991, one hour ahead between.
        const double value = std::stod(x.text("C" + r));
        // 2415018.5 is the Julian day of 30 December 1899 at midnight, the zero of the serial
        // dates, so this is the serial in universal time.
        const double utcSerial = p->julianDay - 2415018.5;
        // Both limits are local readings. The hour before 3:00 on 30 September occurs twice, and a
        // value within it counts as summer time here.
        const bool summer = value < serial(1990, 9, 30, 3, 0) || value > serial(1991, 3, 31, 3, 0);
        // Two hours or one, as a fraction of a day, with one second of tolerance for rounding.
        EXPECT_NEAR(value - utcSerial, (summer ? 2 : 1) / 24.0, 1.0 / 86400)
            << keys[i];
        EXPECT_GT(value, serial(1990, 5, 17, 14, 30));
        EXPECT_LT(value, serial(1991, 5, 19, 0, 0));
    }
}

TEST_F(Exporters, SheetNames) {
    struct Case {
        const char* title;
        const char* name;
    };
    // The order of the steps shows in the results. In the Király-tranzit title the 31st character
    // is a blank, so the cut comes first and the trimming leaves 30. Apostrophes go before the
    // reserved name "History" is looked for, as the quoted one also gets its " 1", and a title
    // with nothing left becomes "Sheet".
    const Case cases[] = {
        // The colon of the time becomes "-"; the cut falls after "12-00".
        {"Tranzitok - 2024. 03. 20. 12:00:00 - Budapest, Magyarország", "Tranzitok - 2024. 03. 20. 12-00"},
        // Cut at 31 characters of a Hungarian text (41 bytes), never inside
        // a letter.
        {"Perszonárok: Győri Ödön és Ágnes közös évei", "Perszonárok- Győri Ödön és Ágne"},
        {"Árvíztűrő tükörfúrógép őrzője ügyeletes", "Árvíztűrő tükörfúrógép őrzője ü"},
        {"History", "History 1"},
        // The cut leaves no blank at the end.
        {"Király-tranzit - 2024. 03. 20. 12:00:00", "Király-tranzit - 2024. 03. 20."},
        // Apostrophes at the ends would make the spreadsheet refuse the name.
        {"'Revolúciók'", "Revolúciók"},
        {"''", "Sheet"},
        {"'History'", "History 1"},
        {"Revolutions - SUN", "Revolutions - SUN"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto file = folder / ("sheet" + std::to_string(n++) + ".xlsx");
        // An empty result is enough, since the name comes from the title alone.
        RoyalTransitExporter::exportToXLSX(RoyalTransitResult{}, file, c.title);
        const XlsxPackage x(file);
        EXPECT_EQ(x.sheetNames(), std::vector<std::string>{c.name});
    }
}

TEST_F(Exporters, ASecondExportReplacesTheFile) {
    const TransitsResult full = transits();
    const auto file = folder / "deeper" / "transits.xlsx";  // missing folders are made
    TransitsExporter::exportToXLSX(full, file, "Transits", &natal);
    EXPECT_EQ(XlsxPackage(file).rows().size(), full.items.size() + 1);

    // A copy, so the first result keeps its items.
    TransitsResult empty = full;
    empty.items.clear();
    TransitsExporter::exportToXLSX(empty, file, "Transits", &natal);
    const XlsxPackage again(file);
    // Only the header row is left: the shorter export must not keep rows of the longer one.
    EXPECT_EQ(again.rows(), std::vector<int>{1});
    EXPECT_EQ(again.text("A1"), "Radix");
    // Nothing left beside it.
    EXPECT_EQ(folderEntries(folder / "deeper"), std::vector<std::string>{"transits.xlsx"});
}

TEST_F(Exporters, AFailedExportLeavesTheEarlierFile) {
    const auto file = folder / "kept.xlsx";
    RevolutionsExporter::exportToXLSX(revolutions(), file, "Revolutions", &natal);
    // Read after the first good export; both failures below must leave exactly these bytes.
    const std::string before = bytesOf(file);

    auto withoutPlace = revolutions();
    // The third result loses its place, so the export meets the error after two results that are
    // complete.
    withoutPlace[2].location.reset();
    EXPECT_THROW(RevolutionsExporter::exportToXLSX(withoutPlace, file, "Revolutions", &natal), AppError);

    PersonarMap partial;
    // Copies every point but Saturn, whose key is "G".
    for (const auto& [key, p] : personars())
        if (key != "G") partial.set(key, p);
    try {
        PersonarsExporter::exportToXLSX(partial, file, "Personars", &natal);
        ADD_FAILURE() << "a personar map without Saturn was exported";
    } catch (const AppError& e) {
        // The message names the planet, not its key.
        EXPECT_EQ(std::string(e.what()), "A personar is missing: SATURN");
    }
    EXPECT_EQ(bytesOf(file), before);
    // A failed export must not leave a partial file beside the earlier one either.
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"kept.xlsx"});
}

TEST_F(Exporters, AnUnwritablePathGivesAMessage) {
    // A folder that is a file cannot be made, not even by the superuser.
    const auto blocker = folder / "blocker";
    // The temporary stream closes at the end of the statement, so the file is there before the
    // export tries to make a folder of that name.
    std::ofstream(blocker) << "x";
    const auto file = blocker / "out.xlsx";
    // The message follows the current language, so both wordings are checked; the path appears in
    // each.
    for (const char* lang : {"en", "hu"}) {
        test_support::useLanguage(lang);
        try {
            PersonarsExporter::exportToXLSX(personars(), file, "Personars", &natal);
            ADD_FAILURE() << "written below a file";
        } catch (const AppError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            // rfind() with position 0 makes this a test of how the message begins.
            EXPECT_EQ(message.rfind(std::string(lang) == "en" ? "The spreadsheet could not be saved to"
                                                              : "A táblázatot nem sikerült menteni ide:",
                                    0),
                      0u)
                << message;
        }
    }
    // exists() answers false, without throwing, for a path below a regular file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Exporters, WithoutAHoroscopeTheCurrentRadixIsUsed) {
    // The open horoscope is shared by the whole process, so one left by an earlier test must go
    // before its absence can be tested.
    HoroscopeManager::resetForTests();
    const auto file = folder / "current.xlsx";
    // Without the last argument the exporters turn to the manager's current horoscope, and with
    // none open they refuse.
    EXPECT_THROW(PersonarsExporter::exportToXLSX(personars(), file, "Personars"), AppError);
    EXPECT_THROW(RevolutionsExporter::exportToXLSX(revolutions(), file, "Revolutions"), AppError);
    EXPECT_THROW(TransitsExporter::exportToXLSX(transits(), file, "Transits"), AppError);
    EXPECT_FALSE(std::filesystem::exists(file));

    // A horoscope in Julian-calendar readings and New York's zone.
    auto open = natal.copyWith();
    // Changes the copy only. personars() still computes from natal, so the same moments are
    // exported and just their calendar and zone differ.
    open->calendarType = 0;
    open->location = GeoLocation("New York", "USA", GeoPosition(-74.006, 40.7128), "America/New_York");
    HoroscopeManager::add(open);
    PersonarsExporter::exportToXLSX(personars(), file, "Personars");
    const XlsxPackage x(file);
    // Expected reading in the Julian calendar (0), which lies 13 days behind the Gregorian at
    // these dates.
    const DateTime local =
        DoubleExtension::toDateTime(personars().find("n")->julianDay, 0, "America/New_York");
    ASSERT_EQ(x.cell("C2")->type, "");
    // The cell holds the serial of the Julian day, month and year as they stand. The seconds are
    // added apart because serial() takes only hours and minutes; the tolerance is under a tenth of
    // a second.
    EXPECT_NEAR(std::stod(x.text("C2")),
                serial(local.year, local.month, local.day, local.hour, local.minute) + local.second / 86400.0,
                1e-6);
    // Closes the New York horoscope so that later tests do not export with its zone.
    HoroscopeManager::resetForTests();
}

TEST(XlsxWorkbookDates, SerialOrText) {
    struct Case {
        DateTime reading;
        bool serial;
        const char* text;
    };
    // Serials run from 1 March 1900 to the end of 9999; the cases stand just inside and outside
    // both limits. The one at 14:05:59 shows that seconds are cut off, not rounded.
    const Case cases[] = {
        {DateTime::utc(2000, 1, 1, 13, 0), true, "1/1/2000 13:00"},
        {DateTime::utc(1900, 3, 1, 0, 5), true, "3/1/1900 0:05"},
        // The spreadsheet programs read serials before March 1900 a day apart.
        {DateTime::utc(1900, 2, 28, 23, 59), false, "2/28/1900 23:59"},
        {DateTime::utc(1850, 6, 15, 14, 5, 59), false, "6/15/1850 14:05"},
        {DateTime::utc(9999, 12, 31, 23, 59), true, "12/31/9999 23:59"},
        {DateTime::utc(10000, 1, 1), false, "1/1/10000 0:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XlsxWorkbook::hasSerialDate(c.reading), c.serial) << c.text;
        EXPECT_EQ(XlsxWorkbook::dateTimeText(c.reading), c.text);
    }
    // A Julian-calendar reading that no Gregorian date matches.
    DateTime leap;
    // 2100 divides by 4 but not by 400, so 29 February exists in the Julian calendar alone. The
    // reading lies within the range of serial dates and still has to be written as text.
    leap.year = 2100;
    leap.month = 2;
    leap.day = 29;
    EXPECT_FALSE(XlsxWorkbook::hasSerialDate(leap));
}

TEST(XlsxWorkbookSheet, ARefusedNameIsAnError) {
    XlsxWorkbook workbook;
    workbook.setText(0, 0, "x", XlsxStyle::text);
    // Unlike an export title, whose colon becomes "-", the name is taken here as given, and the
    // error comes only when the bytes are made.
    workbook.renameSheet("a:b");
    EXPECT_THROW(workbook.toBytes(), AppError);
    // The failed attempt must leave the workbook usable, so a valid name is enough to write it.
    workbook.renameSheet("ab");
    EXPECT_NO_THROW(workbook.toBytes());
}

}  // namespace
}  // namespace nb
