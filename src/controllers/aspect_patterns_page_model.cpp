/*
 * Finds the aspect patterns of the current horoscope and highlights the planets of the chosen one
 * on the shared chart. Calculation fills patterns_, and the selection is an index into it, so a
 * horoscope change drops the selection before the list is rebuilt. Selection changes go through
 * showPattern, which writes the chart's painter settings, publishes the change and then calls
 * changed().
 */
#include "controllers/aspect_patterns_page_model.h"

#include "calc/aspect_patterns.h"
#include "controllers/astrogram_controller.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"

namespace nb {

AspectPatternsPageModel::AspectPatternsPageModel() {
    calculate();
    listen();
}

AspectPatternsPageModel::~AspectPatternsPageModel() {
    // Emptied before showPattern runs, because that call ends in changed().
    onChanged = nullptr;  // the page is going too
    if (const auto& chart = HoroscopeManager::astrogram()) chart->setCanHighlight(true);
    showPattern(std::nullopt);
}

void AspectPatternsPageModel::calculate() {
    const CalculationResult& r = *horoscope_->result;
    patterns_ = getAspectPatterns(r.aspects, r.planets);
    changed();
}

void AspectPatternsPageModel::horoscopeChanged() {
    // The old index means nothing in the new list: row 2 of four patterns would lie past the end
    // of a list of one.
    showPattern(std::nullopt);
    calculate();
}

void AspectPatternsPageModel::tapRow(int row) {
    // With three patterns, row 3 stops here and keeps the selection, whereas showPattern(3) would
    // clear it.
    if (row < 0 || row >= static_cast<int>(patterns_.size())) return;
    showPattern(ResultPages::toggled(selected_, row, static_cast<int>(patterns_.size())));
}

void AspectPatternsPageModel::showPattern(std::optional<int> row) {
    if (row && (*row < 0 || *row >= static_cast<int>(patterns_.size()))) row.reset();
    selected_ = row;
    if (const auto& chart = HoroscopeManager::astrogram()) {
        auto& selection = *chart->painterSettings;
        if (row)
            selection.highlightedPlanets = patterns_[static_cast<std::size_t>(*row)].planets;
        else
            selection.highlightedPlanets.reset();
        // A planet picked by an earlier tap is dropped in both cases, so it does not stay selected
        // beside the pattern's planets.
        selection.selectedPlanet.reset();
        // While this is false, the chart's clearPlanetSelection refuses to act, so a tap outside
        // the planets cannot wipe the pattern.
        chart->setCanHighlight(!row);
    }
    AstrogramController::publishChange();
    changed();
}

std::vector<AspectPatternsPageModel::Row> AspectPatternsPageModel::rows() const {
    std::vector<Row> out;
    out.reserve(patterns_.size());
    for (const AspectPattern& p : patterns_) {
        Row r{displayName(p.name), {}};
        for (Planet planet : p.planets) r.planets += ResultPages::shownGlyph(value(planet));
        out.push_back(std::move(r));
    }
    return out;
}

std::string AspectPatternsPageModel::displayName(const std::string& key) {
    const auto& t = Texts::get();
    if (key == "gyertyatarto") return t.lblPatternCandleStick();
    if (key == "keresztkvadrat") return t.lblPatternGrandCross();
    if (key == "nagytrigon") return t.lblPatternGrandTrine();
    // Both figures built on an opposition carry one name; their planets tell
    // them apart.
    if (key == "nevelooppozicio" || key == "oldottoppozicio") return t.lblPatternTeachingOpposition();
    if (key == "oldottkvadrat1") return t.lblPatternResolvedSquare1();
    if (key == "oldottkvadrat2") return t.lblPatternResolvedSquare2();
    if (key == "sarkany") return t.lblPatternDragon();
    if (key == "stellium") return t.lblPatternStellium();
    if (key == "tkvadrat") return t.lblPatternTSquare();
    return key;
}

}  // namespace nb
