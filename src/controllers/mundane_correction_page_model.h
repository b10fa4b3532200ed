#pragma once
// The mundane-correction page without its widgets: for the current radix
// horoscope's twelve houses and four axes, the mundane reading (the house
// as the n-th sign from Aries) beside the horizon reading (the sign on the
// cusp), each as a table of its sign, occupants, rulers and their places,
// with every entry marked that the other reading shares (MundaneMarks).
//
// The page calculates nothing: the correction comes with the horoscope's
// chart. Thirteen tabs: the houses 1 to 12, then the axes. The chosen tab
// stays when the horoscope changes.
#include <optional>
#include <string>
#include <vector>

#include "models/mundane_correction_result.h"
#include "controllers/result_page_model.h"

namespace nb {

class MundaneCorrectionPageModel : public ResultPageModel {
public:
    static constexpr int FIRST_TAB = 1;
    static constexpr int AXES_TAB = 13;

    // One sign, planet or house number of a table cell.
    struct Entry {
        std::string text;    // a glyph letter, or a house label
        bool glyph = false;  // drawn in the glyph font
        bool marked = false;
    };
    struct Cell {
        std::vector<Entry> entries;
        int letterSpacing = 0;  // between the glyphs of a planet list
    };
    enum class RowStyle {
        plain,
        rulerHeading,  // an axis's "RULER" row: never marked, in the primary colour
    };
    struct Row {
        std::string label;
        Cell ruler;
        std::optional<Cell> coRuler;  // present while the side has a co-ruler
        RowStyle style = RowStyle::plain;
    };
    struct Section {
        std::string title;      // as written, before upper-casing
        std::string signGlyph;  // the side's sign under the title (axes only)
        bool hasCoRuler = false;
        std::vector<Row> rows;
    };
    struct Sides {
        Section mundane, horizon;
    };
    struct Tab {
        std::string label;
        bool matches = false;  // false: the label is drawn in red
    };
    struct AxisBlock {
        Axes axis = Axes::ASC;
        std::string axisGlyph;   // "n", "p", "o", "q"
        std::string decanGlyph;  // the decan sign of the axis point
        bool matches = false;
        Sides sides;
    };

    MundaneCorrectionPageModel();

    const MundaneCorrectionResult& result() const { return horoscope_->result->mundaneCorrection; }

    int tabNumber() const { return tab_; }
    // Selects a tab, held within 1 to 13.
    void selectTab(int tab);
    void previousTab() { selectTab(tab_ - 1); }
    void nextTab() { selectTab(tab_ + 1); }

    std::vector<Tab> tabs() const;
    // Whether the tab's analogies match (a house: its summary; the axes: any axis).
    bool tabMatches(int tab) const;
    // The two sides of house 1 to 12.
    Sides house(int number) const;
    // The four axes in the order Ascendant, Descendant, Midheaven, Imum Coeli.
    std::vector<AxisBlock> axes() const;

    // Whether the two sections stand side by side at a page width (the body
    // keeps 10 on either side).
    static bool sideBySide(int pageWidth);

protected:
    void horoscopeChanged() override { changed(); }

private:
    int tab_ = FIRST_TAB;
};

}  // namespace nb
