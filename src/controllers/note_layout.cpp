/*
 * Turns the attributes of a line into margins and scales, and walks a model's cells to list the
 * markers for the margin. Nothing is kept between calls, so each result depends on the arguments
 * alone. Missing or unreadable values fall back to a neutral result: no indent, a factor of 1, or
 * 0 where a size is not understood. The markers take both their margin and their numbering level
 * from the same indent reading, so the two agree.
 */
#include "controllers/note_layout.h"

#include <algorithm>
#include <cstdlib>

#include "base/num.h"

namespace nb {

namespace {
// The clamp also protects markers(), which uses the result as a vector size and index: a negative
// indent would turn into a huge unsigned number.
int indentOf(const NoteAttributes& a) {
    auto it = a.find(NoteAttr::INDENT);
    return it == a.end() ? 0 : std::clamp(std::atoi(it->second.c_str()), 0, 99);
}

// A number at the start of a text ("1.5", "18px"), read without the locale.
double leadingNumber(const std::string& s, std::string& unit) {
    // "18px" stops at 2 and leaves the unit "px"; "-2px" stops at 0, so the whole text becomes the
    // unit and the number is 0.
    std::size_t end = 0;
    while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.')) ++end;
    unit = s.substr(end);
    if (end == 0) return 0;
    return num::parseDouble(s.substr(0, end)).value_or(0);
}
}  // namespace

int NoteLayout::leftMargin(const NoteAttributes& line) {
    int margin = indentOf(line) * INDENT_STEP;
    if (line.count(NoteAttr::LIST)) margin += LIST_MARGIN;
    if (line.count(NoteAttr::BLOCKQUOTE)) margin += QUOTE_MARGIN;
    return margin;
}

double NoteLayout::headingScale(const NoteAttributes& line) {
    auto it = line.find(NoteAttr::HEADER);
    if (it == line.end()) return 1;
    static constexpr double kScales[] = {2.0, 1.5, 1.25, 1.1, 1.0, 0.9};
    const int level = std::atoi(it->second.c_str());
    // Level 2 reads kScales[1], 1.5; the range check keeps levels such as 0 or 7 from indexing
    // outside the table.
    return level >= 1 && level <= 6 ? kScales[level - 1] : 1;
}

double NoteLayout::sizeScale(const std::string& size) {
    if (size == "small") return 0.75;
    if (size == "large") return 1.5;
    if (size == "huge") return 2.5;
    return 0;
}

double NoteLayout::sizePixels(const std::string& size) {
    std::string unit;
    const double n = leadingNumber(size, unit);
    if (n <= 0) return 0;
    if (unit == "px") return n;
    // "12pt" gives 12 * 4 / 3 = 16 pixels.
    if (unit == "pt") return n * 4 / 3;
    return 0;
}

double NoteLayout::lineHeight(const NoteAttributes& line) {
    auto it = line.find(NoteAttr::LINE_HEIGHT);
    if (it == line.end()) return 1;
    std::string unit;
    const double n = leadingNumber(it->second, unit);
    // Only a bare number counts: "150%" gives 1, while "0.2" is raised to 0.5.
    return unit.empty() && n > 0 ? std::clamp(n, 0.5, 4.0) : 1;
}

std::vector<NoteLayout::Marker> NoteLayout::markers(const NoteEditorModel& model) {
    std::vector<Marker> out;
    std::vector<int> counters;  // per level of the current list
    int lineStart = 0;
    const auto& cells = model.cells();
    for (int i = 0; i < model.length(); ++i) {
        if (!cells[static_cast<std::size_t>(i)].isLineEnd()) continue;
        const NoteAttributes& a = cells[static_cast<std::size_t>(i)].attrs();
        const bool quote = a.count(NoteAttr::BLOCKQUOTE) > 0;
        auto list = a.find(NoteAttr::LIST);
        if (list == a.end()) {
            // Any line outside a list, a quotation included, ends the list, so the next ordered
            // item starts again at 1.
            counters.clear();
        } else {
            const auto level = static_cast<std::size_t>(indentOf(a));
            // Shrinking drops the counts of deeper levels, growing starts new ones at 0. Ordered
            // items at levels 0, 1, 1, 0, 1 are therefore numbered 1, 1, 2, 2, 1.
            counters.resize(level + 1, 0);
            if (list->second == "ordered") {
                ++counters[level];
            } else {
                counters[level] = 0;
            }
        }
        if (list != a.end() || quote) {
            Marker m;
            m.lineStart = lineStart;
            m.margin = leftMargin(a);
            m.quote = quote;
            if (list != a.end()) {
                const auto level = static_cast<std::size_t>(indentOf(a));
                if (list->second == "ordered") {
                    m.text = std::to_string(counters[level]) + ".";
                } else if (list->second == "checked") {
                    m.text = "\u2611";
                } else if (list->second == "unchecked") {
                    m.text = "\u2610";
                } else {
                    static const char* kBullets[] = {"\u2022", "\u25E6", "\u25AA"};
                    m.text = kBullets[level % 3];
                }
            }
            out.push_back(std::move(m));
        }
        lineStart = i + 1;
    }
    return out;
}

}  // namespace nb
