// The zone columns a horoscope is stored with are the pair its reading was
// cast with: the stored reading less (time_zone_offset + 3600 * dst) is the
// chart's instant under every rule, in a gap and in a fold too, and the
// upload carries the same pair.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "session/core_fixture.h"
#include "session/db.h"
#include "base/files.h"
#include "session/horoscope_manager.h"
#include "base/sqlite.h"
#include "session/sync.h"
#include "session/sync_format.h"
#include "base/time_zones.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"
#include "support/test_home.h"

using namespace nb;

namespace {

class StoredZoneColumnsTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Sync::setRunner([] {});
    }
    void TearDown() override {
        Sync::setRunner({});
        CoreFixture::TearDown();
    }
};

long long unixSeconds(const DateTime& utc) { return TimeZones::readingMicros(utc, 1) / TimeZones::kMicrosPerSecond; }

struct Case {
    const char* what;
    DateTime reading;
    TimeZoneType rule;
    int manualOffset;
    // The instant the chart is cast at; none where it is not a whole second
    // (mean and apparent time), then the one toGMT gives is used.
    std::optional<DateTime> castUtc;
    int dst;
    std::optional<long long> offset;
};

TEST_F(StoredZoneColumnsTest, TheStoredPairRebuildsTheCastInstantAndTheUploadCarriesIt) {
    const std::vector<Case> cases{
        {"zone, summer time", DateTime::utc(1990, 5, 17, 14, 30), TimeZoneType::ZONE, 0,
         DateTime::utc(1990, 5, 17, 12, 30), 1, 3600},
        {"zone, winter", DateTime::utc(1990, 1, 10, 14, 30), TimeZoneType::ZONE, 0,
         DateTime::utc(1990, 1, 10, 13, 30), 0, 3600},
        // The clocks went from 2:00 to 3:00: 2:30 is read in winter time.
        {"zone, in the spring-forward gap", DateTime::utc(2021, 3, 28, 2, 30), TimeZoneType::ZONE, 0,
         DateTime::utc(2021, 3, 28, 1, 30), 0, 3600},
        // 2:30 came twice: the earlier, still summer time, is taken.
        {"zone, in the autumn fold", DateTime::utc(2021, 10, 31, 2, 30), TimeZoneType::ZONE, 0,
         DateTime::utc(2021, 10, 31, 0, 30), 1, 3600},
        {"zone, still on mean time", DateTime::utc(1880, 6, 1, 12, 0), TimeZoneType::ZONE, 0, std::nullopt, 0,
         std::nullopt},
        {"GMT", DateTime::utc(1990, 5, 17, 14, 30), TimeZoneType::GMT, 0, DateTime::utc(1990, 5, 17, 14, 30), 0, 0},
        {"LMT", DateTime::utc(1990, 5, 17, 14, 30), TimeZoneType::LMT, 0, std::nullopt, 0, 4570},
        {"LAT", DateTime::utc(1990, 11, 3, 14, 30), TimeZoneType::LAT, 0, std::nullopt, 0, std::nullopt},
        {"manual +5:30", DateTime::utc(1984, 11, 3, 6, 45, 12), TimeZoneType::MANUAL, 19800,
         DateTime::utc(1984, 11, 3, 1, 15, 12), 0, 19800},
        {"manual -3:00", DateTime::utc(1984, 11, 3, 6, 45, 12), TimeZoneType::MANUAL, -10800,
         DateTime::utc(1984, 11, 3, 9, 45, 12), 0, -10800},
    };

    std::map<int, const Case*> byId;
    std::map<int, double> castSeconds;
    for (const Case& c : cases) {
        auto h = test_support::budapestChart(c.what, c.reading);
        h->timeZoneType = c.rule;
        h->location.timezoneOffset = c.manualOffset;
        const TimeZoneInfo cast = DateTimeExtension::toGMT(h->dateTime, h->timeZoneType, h->location, 1);
        if (c.castUtc) {
            EXPECT_EQ(cast.utc, *c.castUtc) << c.what;
        }
        h->save();
        ASSERT_TRUE(h->id) << c.what;
        byId[*h->id] = &c;
        castSeconds[*h->id] = static_cast<double>(TimeZones::readingMicros(cast.utc, 1)) / 1e6;
    }

    std::map<int, std::vector<long long>> stored;
    {
        auto db = DB::open("horoscopes.db");
        auto st = db.prepare("SELECT id, date_time, dst, time_zone_offset FROM horoscopes");
        while (st.step()) {
            const int id = st.getInt(0);
            const Case& c = *byId.at(id);
            const long long dateTime = st.getInt64(1);
            const int dst = st.getInt(2);
            const long long offset = st.getInt64(3);
            stored[id] = {dateTime, dst, offset};
            EXPECT_EQ(dateTime, unixSeconds(c.reading)) << c.what;
            EXPECT_EQ(dst, c.dst) << c.what;
            if (c.offset) {
                EXPECT_EQ(offset, *c.offset) << c.what;
            }
            const long long rebuilt = dateTime - (offset + 3600LL * dst);
            if (c.castUtc) {
                EXPECT_EQ(rebuilt, unixSeconds(*c.castUtc)) << c.what;
            } else {
                // Mean and apparent time are kept to the nearest whole second.
                EXPECT_LE(std::fabs(static_cast<double>(rebuilt) - castSeconds.at(id)), 0.5) << c.what;
            }
        }
    }
    ASSERT_EQ(stored.size(), cases.size());

    const SyncExport upload = HoroscopeManager::exportArchive(std::nullopt, test_support::freshDirectory("upload"));
    const auto entries = SyncFormat::readArchive(Files::readAll(upload.file));
    ASSERT_EQ(entries.size(), cases.size());
    for (const auto& entry : entries) {
        const Json o = Json::parse(entry.bytes);
        const int id = o.at("id").get<int>();
        const auto& row = stored.at(id);
        EXPECT_EQ(o.at("dateTime").get<double>(), static_cast<double>(row[0])) << byId.at(id)->what;
        EXPECT_EQ(o.at("DST").get<long long>(), row[1]) << byId.at(id)->what;
        EXPECT_EQ(o.at("timeZoneOffset").get<long long>(), row[2]) << byId.at(id)->what;
    }
}

// Rows written before the pair was the cast one are read as they always
// were: the chart comes from the reading, the rule and the place.
TEST_F(StoredZoneColumnsTest, AnOlderRowWithAnotherPairOpensAsBefore) {
    auto h = test_support::budapestChart("Régi", DateTime::utc(2021, 3, 28, 2, 30));
    h->save();
    {
        auto db = DB::open("horoscopes.db");
        db.run("UPDATE horoscopes SET dst = 0, time_zone_offset = 7200 WHERE id = ?", *h->id);
    }
    auto back = RadixHoroscope::open(*h->id);
    const TimeZoneInfo cast = DateTimeExtension::toGMT(back->dateTime, back->timeZoneType, back->location, 1);
    EXPECT_EQ(cast.utc, DateTime::utc(2021, 3, 28, 1, 30));
    auto db = DB::open("horoscopes.db");
    auto st = db.prepare("SELECT dst, time_zone_offset FROM horoscopes WHERE id = ?");
    st.bindAll(*h->id);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt(0), 0);
    EXPECT_EQ(st.getInt(1), 7200);
}

}  // namespace
