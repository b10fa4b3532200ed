#pragma once
// The aspect-patterns page without its widgets: the named configurations of
// the current radix horoscope and the one whose planets the chart
// highlights.
//
// While a pattern is highlighted, taps on the chart select nothing (the
// highlight would otherwise be replaced by a planet's); choosing the row
// again, a tap beside the rows, a change of the horoscope or the end of the
// page clears the highlight and lets taps select again.
#include <optional>
#include <string>
#include <vector>

#include "controllers/result_page_model.h"
#include "models/aspect_pattern.h"

namespace nb {

class AspectPatternsPageModel : public ResultPageModel {
public:
    struct Row {
        std::string name;     // the pattern's name in the active language
        std::string planets;  // the planets' glyph letters, as the list shows them
    };

    AspectPatternsPageModel();
    // Clears the highlight and lets chart taps select again.
    ~AspectPatternsPageModel() override;

    const std::vector<AspectPattern>& patterns() const { return patterns_; }
    std::vector<Row> rows() const;
    std::optional<int> selected() const { return selected_; }

    // A row chosen: its pattern is highlighted, or the highlight cleared
    // when it was the highlighted one. A row outside the list changes nothing.
    void tapRow(int row);
    // A tap on the page beside the rows.
    void tapOutside() { showPattern(std::nullopt); }
    // Highlights the pattern of a row (none: no highlight) and publishes
    // the chart's change.
    void showPattern(std::optional<int> row);

    // The name of a pattern key in the active language; the key itself for
    // one the list does not know.
    static std::string displayName(const std::string& key);

    void calculate();

protected:
    void horoscopeChanged() override;

private:
    std::vector<AspectPattern> patterns_;
    std::optional<int> selected_;
};

}  // namespace nb
