#pragma once
// The decan chart: a fixed wheel (0 Aries at 9 o'clock) whose sign sectors
// show, at the rim, the planets whose decan that sign rules; and the
// selection of a decan sign, which shades the selected sector and, among
// the six signs after it that hold planets, the square and the opposition
// in red and the others in green, each green one joined to the selected
// sign by an arrow.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "controllers/astrogram_painter.h"
#include "base/enums.h"

namespace nb {

// Sign index 0 (Aries) to 11 -> the planets whose decan that sign rules, in
// the order of the chart's planet list; the nodes never count.
using DecanGroups = std::map<int, std::vector<Planet>>;

// Groups the chart's planets by decan sign; `onlyShown` leaves out the
// planets switched off in the live settings.
DecanGroups decanGroups(const CalculationResult& result, bool onlyShown);

class DecadesLayer : public Layer {
public:
    // `selection` is read at every paint for the selected decan sign; none
    // draws without a selection.
    DecadesLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                 std::shared_ptr<const AstrogramPainterSettings> selection = nullptr);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    static constexpr Argb kPlanetColor = 0xFF2E7D32;

    DecanGroups decans;  // shown planets only
    std::shared_ptr<const AstrogramPainterSettings> selection;
    Argb lineColor;
    Argb signColor;
    Argb planetColor = kPlanetColor;
};

class DecadeSlicesLayer : public Layer {
public:
    // Told of every change of the selected decan sign (1 to 12, or none);
    // the painter writes it into the chart's selection record.
    using SelectionChanged = std::function<void(std::optional<int>)>;

    DecadeSlicesLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                      std::optional<int> selectedDecade, SelectionChanged onSelectionChanged = nullptr);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;
    // Clears the selection (the chart view publishes the change).
    void onTapOutside() override;

    // A tap on a sign or its planets: selects decan `number`, or clears the
    // selection when it is the selected one; publishes the chart's change.
    void toggle(int number);

    static constexpr Argb kRed = 0xFFF44336;
    static constexpr Argb kGreen = 0xFF4CAF50;
    static constexpr int kSliceAlpha = 80;

    DecanGroups decans;  // every planet but the nodes, shown or not
    std::optional<int> selectedDecade;

private:
    void select(std::optional<int> number);
    SelectionChanged onSelectionChanged_;
};

}  // namespace nb
