/*
 * Turns the candidates of a search result into display data: bars for a chart and rich-text rows
 * for a table. Both builders take their counts from validCount and their clock times from
 * readingOf, so a candidate reads alike in the two views. They also share a Context, built
 * beforehand with contextOf, whose active count sets the axis, the all-valid colour and the filled
 * mark. The functions keep no state between calls.
 */
#include "controllers/search_result_rows.h"

#include <algorithm>

#include "controllers/birth_time_search.h"
#include "models/radix_horoscope.h"

namespace nb::SearchResultRows {

int validCount(const PrimaryCorrectionSearchResultItem& item) {
    return item.priority1Valid + item.priority2Valid + item.priority3Valid;
}

int withDirectionsCount(const PrimaryCorrectionSearchResultItem& item) {
    return item.priority1Count + item.priority2Count + item.priority3Count;
}

Context contextOf(const std::vector<LifeEvent>& events, std::optional<int> birthCandidate, Argb primary) {
    Context c;
    c.eventCount = static_cast<int>(events.size());
    c.activeCount = static_cast<int>(std::count_if(events.begin(), events.end(), [](const LifeEvent& e) { return e.isActive; }));
    c.birthCandidate = birthCandidate;
    c.primary = primary;
    return c;
}

DateTime readingOf(const PrimaryCorrectionSearchResultItem& item, const RadixHoroscope& horoscope) {
    return BirthTimePick::readingAt(item.julianDay, horoscope);
}

StackedBarChartData chart(const PrimaryCorrectionSearchResult& result, const Context& context,
                          const RadixHoroscope& horoscope) {
    StackedBarChartData data;
    // Adding the remainder of 2 rounds odd counts up: 5 active events give 6, 4 stay at 4. The
    // floor of 2 keeps the axis from having no length when no event is active.
    data.axisMax = std::max(2, context.activeCount + context.activeCount % 2);
    for (int v = 1; v <= context.activeCount; ++v) data.gridLines.push_back(v);
    const int n = static_cast<int>(result.items.size());
    for (int i = 0; i < n; ++i) {
        const auto& item = result.items[static_cast<std::size_t>(i)];
        StackedBar bar;
        bar.total = withDirectionsCount(item);
        bar.parts = {static_cast<double>(item.priority1Valid), static_cast<double>(item.priority2Valid),
                     static_cast<double>(item.priority3Valid)};
        const int v = validCount(item);
        // An empty optional equals no index, so without a birth candidate no bar takes this
        // branch. The index counts in the order of result.items.
        if (context.birthCandidate == i) {
            bar.colour = kBirthBar;
            bar.partColours = {RectificationRows::kRedAccent, RectificationRows::kRedAccent,
                               RectificationRows::kRedAccent};
        } else {
            bar.colour = ColorExtension::withAlpha(context.primary, 170);
            // This test comes first, so a candidate with a failing first-priority event keeps the
            // primary colour however many other events are valid.
            if (!item.allPriority1Valid)
                bar.partColours = {context.primary, context.primary, context.primary};
            else if (v == context.activeCount)
                bar.partColours = {kAllValid, kAllValid, kAllValid};
            else
                bar.partColours = {kValid1, kValid2, kValid3};
        }
        const std::string time = DateTimeExtension::HHmmss(readingOf(item, horoscope));
        // With 10 items the labels fall on indexes 0, 4 and 9. With 2 or 3 items the middle index
        // is 0 and coincides with the first; with 1 item it is -1 and matches nothing.
        if (i == 0 || i == n / 2 - 1 || i == n - 1) bar.label = time;
        bar.tooltipTitle = time;
        bar.tooltipText = std::to_string(v) + " / " + std::to_string(withDirectionsCount(item));
        data.bars.push_back(std::move(bar));
    }
    return data;
}

// Above 500 the ratio grows with the width, which holds the height at 130: a width of 650 gives 5.
// Up to 500 the height is a quarter of the width, so 400 gives 100.
double aspectRatio(int tabWidth) { return tabWidth > 500 ? tabWidth / 130.0 : 4.0; }

CandidateRow candidateRow(const PrimaryCorrectionSearchResultItem& item, const Context& context,
                          const RadixHoroscope& horoscope) {
    CandidateRow row;
    const DateTime reading = readingOf(item, horoscope);
    row.date.plain(DateTimeExtension::HHmmss(reading));
    row.date.add({.text = "\n" + DateTimeExtension::YYMMDD(reading), .size = 10, .tone = TextTone::hint});
    const int v = validCount(item);
    // The mark compares with the active events while the text below it counts all listed ones: 5
    // valid of 5 active among 8 listed is filled and reads "5 / 8".
    if (item.allPriority1Valid)
        row.mark = v == context.activeCount ? RectificationRows::MarkShape::filled
                                            : RectificationRows::MarkShape::outlined;
    row.acceptable.add({.text = std::to_string(v) + " / " + std::to_string(context.eventCount), .size = 10,
                        .tone = TextTone::hint});
    row.allHousesMatch = item.allHousesMatch;
    row.anyAxisMatches = item.anyAxisMatches;
    row.distribution.plain(std::to_string(item.priority1Count) + " / " + std::to_string(item.priority2Count) +
                           " / " + std::to_string(item.priority3Count));
    row.distribution.add({.text = "\n" + std::to_string(item.priority1Valid) + " / " +
                                  std::to_string(item.priority2Valid) + " / " + std::to_string(item.priority3Valid),
                          .size = 12,
                          .tone = TextTone::colour,
                          .colour = RectificationRows::kGreen});
    return row;
}

}  // namespace nb::SearchResultRows
