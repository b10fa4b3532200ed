// Each page's export as LibreOffice Calc shows it: the page's own rows, the
// revolutions' times in the zone of the place they are cast for.
#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "controllers/personars_page_model.h"
#include "controllers/revolutions_page_model.h"
#include "controllers/royal_transit_page_model.h"
#include "controllers/transits_page_model.h"
#include "base/files.h"
#include "exporters/export_cells.h"
#include "exporters/xlsx_workbook.h"
#include "extensions/number.h"
#include "support/libreoffice.h"
#include "support/test_home.h"

namespace nb {
namespace {

using Row = std::vector<std::string>;
using test_support::PageFixture;

class PageExportsInLibreOffice : public PageFixture {};

TEST_F(PageExportsInLibreOffice, EachPageWritesItsRows) {
    NB_SKIP_WITHOUT_LIBREOFFICE();
    const auto folder = test_support::freshDirectory("page-exports");
    const GeoLocation tokyo("Tokyo", "Japan", GeoPosition(139.6917, 35.6895), "Asia/Tokyo");

    TransitsPageModel transits(DateTime::utc(2024, 3, 30, 12, 0, 0));
    RoyalTransitPageModel royal(DateTime::utc(2024, 3, 30, 12, 0, 0));
    natal->stayLocation = tokyo;
    RevolutionsPageModel revolutions;
    PersonarsPageModel personars;
    ASSERT_TRUE(settled(revolutions));
    ASSERT_TRUE(settled(personars));

    const auto transitsFile = folder / "transits.xlsx", royalFile = folder / "royal.xlsx",
               revolutionsFile = folder / "revolutions.xlsx", personarsFile = folder / "personars.xlsx";
    transits.exportTo(transitsFile);
    royal.exportTo(royalFile);
    revolutions.exportTo(revolutionsFile);
    personars.exportTo(personarsFile);
    const auto tables = test_support::LibreOffice::toCsv({transitsFile, royalFile, revolutionsFile, personarsFile});
    ASSERT_EQ(tables.size(), 4u);

    const auto transitRows = transits.rows();
    const auto& t = tables[0];
    ASSERT_EQ(t.size(), transitRows.size() + 1);
    for (std::size_t i = 0; i < transitRows.size(); ++i) {
        const auto& r = transitRows[i];
        EXPECT_EQ(t[i + 1], (Row{r.natalHouse, r.natalSign, r.natalBody, r.transitHouse, r.transitSign,
                                 r.transitBody, toString(r.aspect)}))
            << i;
    }

    const auto royalRows = royal.rows();
    const auto& k = tables[1];
    ASSERT_EQ(k.size(), royalRows.size() + 1);
    for (std::size_t i = 0; i < royalRows.size(); ++i) {
        const auto& r = royalRows[i];
        EXPECT_EQ(k[i + 1], (Row{r.natal.sign + r.natal.planet + r.natal.marks,
                                 r.transit.sign + r.transit.planet + r.transit.marks, toString(r.aspect),
                                 r.natalStars.full, r.transitStars.full}))
            << i;
    }

    // The times of the screen, read in Tokyo's zone.
    const auto revolutionRows = revolutions.rows();
    const auto& v = tables[2];
    ASSERT_EQ(v.size(), 12u);
    for (std::size_t i = 0; i < revolutionRows.size(); ++i) {
        const DateTime at = DoubleExtension::toDateTime(revolutions.results()[i].julianDay, 1, std::string("Asia/Tokyo"));
        EXPECT_EQ(revolutionRows[i].date, DateTimeExtension::YYMMDDHHmmss(at));
        EXPECT_EQ(v[i + 1], (Row{XlsxWorkbook::dateTimeText(at), revolutionRows[i].house, "Tokyo, Japan"})) << i;
    }

    const auto personarRows = personars.rows();
    const auto& p = tables[3];
    ASSERT_EQ(p.size(), 14u);
    for (std::size_t i = 0; i < personarRows.size(); ++i) {
        const DateTime at = DoubleExtension::toDateTime(personars.results().find(personarRows[i].key)->julianDay, 1,
                                                        std::string("Europe/Budapest"));
        EXPECT_EQ(p[i + 1], (Row{personarRows[i].key, personarRows[i].house, XlsxWorkbook::dateTimeText(at)})) << i;
    }
}

}  // namespace
}  // namespace nb
