// The four exported files as LibreOffice Calc reads and shows them.
#include <gtest/gtest.h>

#include "exporters/export_fixture.h"
#include "exporters/personars_exporter.h"
#include "exporters/revolutions_exporter.h"
#include "exporters/royal_transit_exporter.h"
#include "exporters/transits_exporter.h"
#include "exporters/xlsx_workbook.h"
#include "extensions/number.h"
#include "support/libreoffice.h"

namespace nb {
namespace {

using Row = std::vector<std::string>;

class ExportersInLibreOffice : public test_support::ExportFixture {};

TEST_F(ExportersInLibreOffice, AllFourOpenWithTheirCells) {
    NB_SKIP_WITHOUT_LIBREOFFICE();
    // Headers are written in the language current at export, so the switch comes before the
    // exports; the fixture's TearDown goes back to English.
    test_support::useLanguage("hu");
    const TransitsResult transitList = transits();
    const RoyalTransitResult royal = royalTransit();
    const auto revolutionList = revolutions();
    const PersonarMap personarMap = personars();

    const auto transitsFile = folder / "tranzitok.xlsx";
    const auto royalFile = folder / "kiraly.xlsx";
    const auto revolutionsFile = folder / "revoluciok.xlsx";
    const auto personarsFile = folder / "perszonarok.xlsx";
    TransitsExporter::exportToXLSX(transitList, transitsFile,
                                   "Tranzitok - 2024. 03. 20. 13:00:00 - Budapest, Magyarország", &natal);
    RoyalTransitExporter::exportToXLSX(royal, royalFile, "Király-tranzit - 2024. 12. 17. 06:54:00");
    RevolutionsExporter::exportToXLSX(revolutionList, revolutionsFile, "Revolúciók - SUN", &natal);
    PersonarsExporter::exportToXLSX(personarMap, personarsFile, "Perszonárok", &natal);

    // The tables come back in the order of the files given here, which the indices 0 to 3 below
    // rely on.
    const auto tables =
        test_support::LibreOffice::toCsv({transitsFile, royalFile, revolutionsFile, personarsFile});
    ASSERT_EQ(tables.size(), 4u);

    const auto& t = tables[0];
    ASSERT_EQ(t.size(), transitList.items.size() + 1);
    // A merged range gives its text in the first cell and empty texts for the others, hence the
    // two blanks after each group title.
    EXPECT_EQ(t[0], (Row{"Radix", "", "", "Tranzit", "", "", "Egzakt fényszög"}));
    EXPECT_EQ(t[1][0], "8");
    EXPECT_EQ(t[1][2], "Cs");
    EXPECT_EQ(t[1][3], "I");
    EXPECT_EQ(t[1][5], "B");
    EXPECT_EQ(t[1][6], "R");

    const auto& r = tables[1];
    ASSERT_EQ(r.size(), royal.items.size() + 1);
    EXPECT_EQ(r[0], (Row{"Radix", "Tranzit", "Fényszög", "Állócsillag", ""}));
    // The three natal stars share one cell, separated by line feeds; "-" stands for no star on the
    // transit side.
    EXPECT_EQ(r[1], (Row{"fA", "iA", "R", "Benetnash\nZavijava\nLabrum", "-"}));

    // Dates as the en-US locale shows the date-time style; the return of
    // 1850 as its text.
    const auto& v = tables[2];
    // The header, the return of 1850 and the three from 1999 on.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], (Row{"Időpont", "Házpozíció", "Helység"}));
    EXPECT_EQ(v[1][2], "Budapest, Magyarország");
    for (std::size_t i = 1; i < v.size(); ++i) {
        // Row i shows result i - 1 because of the header. The argument 1 selects the Gregorian
        // calendar.
        const DateTime local = DoubleExtension::toDateTime(revolutionList[i - 1].julianDay, 1, "Europe/Budapest");
        EXPECT_EQ(v[i][0], XlsxWorkbook::dateTimeText(local)) << i;
        EXPECT_EQ(v[i][1], NumExtension::toHouseString(revolutionList[i - 1].house)) << i;
    }
    // 16:09 universal time in Budapest's local mean time; 16:46 in summer time.
    EXPECT_EQ(v[1][0], "5/17/1850 17:25");
    // Summer time is two hours ahead, so 16:46 becomes 18:46; in 1850 the offset of 1:16:20 took
    // 16:09 to 17:25.
    EXPECT_EQ(v[2][0], "5/17/1999 18:46");

    const auto& p = tables[3];
    // The header and thirteen points.
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[0], (Row{"Perszonár", "Házpozíció", "Időpont"}));
    EXPECT_EQ(p[1][0], "n");
    EXPECT_EQ(p[13][0], "K");
    const DateTime ascendant = DoubleExtension::toDateTime(personarMap.find("n")->julianDay, 1, "Europe/Budapest");
    EXPECT_EQ(p[1][2], XlsxWorkbook::dateTimeText(ascendant));
    EXPECT_EQ(p[1], (Row{"n", "5", "9/16/1990 22:18"}));
}

TEST(CsvRows, QuotedCellsAndLineFeeds) {
    // The first row has a comma and a doubled quote inside quotes, the second a line feed inside
    // quotes and an empty cell. The closing line feed must not start a third row.
    const auto rows = test_support::parseCsv("a,\"b,c\",\"d\"\"e\"\n\"x\ny\",,z\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{"a", "b,c", "d\"e"}));
    EXPECT_EQ(rows[1], (Row{"x\ny", "", "z"}));
}

}  // namespace
}  // namespace nb
