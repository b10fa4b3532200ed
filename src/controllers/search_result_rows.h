#pragma once
// What the search tab shows of a search result, without widgets: the bar
// chart of the candidates (events with directions, stacked by the valid
// ones of each priority) and the rows of the candidate table.
#include <optional>
#include <string>
#include <vector>

#include "models/primary_correction_search_result.h"
#include "controllers/rectification_rows.h"
#include "controllers/rich_text.h"
#include "controllers/stacked_bar_chart_model.h"
#include "models/life_event.h"

namespace nb {

class RadixHoroscope;

namespace SearchResultRows {

inline constexpr Argb kBirthBar = 0xFFEF9A9A;       // the candidate at the birth time
inline constexpr Argb kAllValid = 0xFF66BB6A;       // every active event valid
inline constexpr Argb kValid1 = 0xFF4CAF50, kValid2 = 0xFF43A047, kValid3 = 0xFF388E3C;

// v and t of a candidate: the valid events and the events with directions.
int validCount(const PrimaryCorrectionSearchResultItem& item);
int withDirectionsCount(const PrimaryCorrectionSearchResultItem& item);

// What the chart and the table compare with: the listed events, how many
// are active, and which candidate stands at the birth time.
struct Context {
    int eventCount = 0;
    int activeCount = 0;
    std::optional<int> birthCandidate;
    Argb primary = 0xFF59B6F2;
};
Context contextOf(const std::vector<LifeEvent>& events, std::optional<int> birthCandidate, Argb primary);

// The candidate's moment as the horoscope's reading (its own rule).
DateTime readingOf(const PrimaryCorrectionSearchResultItem& item, const RadixHoroscope& horoscope);

// One bar per candidate: the candidate at the birth time red, the others
// in the primary colour with green stacks where every first-priority event
// is valid (one green when every active event is). The axis reaches the
// active events rounded up to an even number; labels under the first, the
// middle and the last bar.
StackedBarChartData chart(const PrimaryCorrectionSearchResult& result, const Context& context,
                          const RadixHoroscope& horoscope);
// Width to height of the chart in a tab of that width.
double aspectRatio(int tabWidth);

struct CandidateRow {
    RichText date;  // the time, then the date
    // The acceptance mark: filled when every active event is valid,
    // outlined otherwise; none unless every first-priority event is.
    RectificationRows::MarkShape mark = RectificationRows::MarkShape::none;
    RichText acceptable;  // "v / events"
    bool allHousesMatch = false;
    bool anyAxisMatches = false;
    RichText distribution;  // with directions, then the valid ones per priority
};
CandidateRow candidateRow(const PrimaryCorrectionSearchResultItem& item, const Context& context,
                          const RadixHoroscope& horoscope);

}  // namespace SearchResultRows
}  // namespace nb
