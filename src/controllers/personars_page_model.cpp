/*
 * Keeps the personars of the current horoscope and the row chosen among them. calculate copies the
 * natal data and gives the long scan to the worker; apply later stores the finished map and, when
 * a key is chosen, shows it again. The choice outlives a change of horoscope, so the same key is
 * looked up in the new one's map once that arrives. Taps and finished calculations both go through
 * showPersonar, which keeps selected_ and personarChart_ in step with the chart on display.
 */
#include "controllers/personars_page_model.h"

#include <iostream>

#include "controllers/astrogram_controller.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "exporters/personars_exporter.h"
#include "extensions/number.h"

namespace nb {

const std::vector<std::string>& PersonarsPageModel::keys() {
    static const std::vector<std::string> list(std::begin(PersonarsExporter::KEYS),
                                               std::end(PersonarsExporter::KEYS));
    return list;
}

PersonarsPageModel::PersonarsPageModel()
    : worker_([this](const std::string& error) {
          std::cout << "Personars: " << error << std::endl;
          reportError(Texts::get().msgPageCalculationFailed(error));
          changed();
      }) {
    worker_.onBusyChanged = [this](bool) { changed(); };
    listen();
    calculate();
}

void PersonarsPageModel::calculate() {
    const CalculationResult& natal = *horoscope_->result;
    // Copies: the worker reads them while the chart may draw the originals.
    std::vector<PlanetInfoPtr> planets;
    for (const auto& p : natal.planets) planets.push_back(std::make_shared<PlanetInfo>(*p));
    const double asc = natal.ASC->longitude, mc = natal.MC->longitude, jd = natal.julianDay;
    const GeoPosition at = horoscope_->location.position;
    // The scan works on the captured values alone; the page itself is touched only in the returned
    // step, back on the main loop.
    worker_.request([this, planets, asc, mc, jd, at] {
        PersonarMap map = calcPersonars(planets, asc, mc, jd, at.latitude, at.longitude);
        // Without mutable the captured map would be const, and std::move would copy it instead of
        // moving it.
        return [this, map = std::move(map)]() mutable { apply(std::move(map)); };
    });
    changed();
}

void PersonarsPageModel::apply(PersonarMap results) {
    results_ = std::move(results);
    if (selected_) showPersonar(selected_);
    else changed();
}

void PersonarsPageModel::horoscopeChanged() {
    // The personars of the horoscope shown until now must not stay under
    // the new one's name, nor its chart around the new radix.
    results_ = PersonarMap();
    // The second chart is on display only while both are set: after a return to the radix
    // personarChart_ still holds the last chart but selected_ is empty. The test must therefore
    // come before the reset below.
    if (personarChart_ && selected_) ResultPages::dropSecondChart();
    personarChart_.reset();
    calculate();
}

std::optional<int> PersonarsPageModel::selectedRow() const {
    if (!selected_) return std::nullopt;
    const auto& k = keys();
    for (std::size_t i = 0; i < k.size(); ++i)
        if (k[i] == *selected_) return static_cast<int>(i);
    return std::nullopt;
}

void PersonarsPageModel::tapRow(int row) {
    const auto next = ResultPages::toggled(selectedRow(), row, static_cast<int>(keys().size()));
    if (next == selectedRow()) return;  // a row outside the list
    showPersonar(next ? std::optional<std::string>(keys()[static_cast<std::size_t>(*next)]) : std::nullopt);
}

// The key may be a reference to selected_ itself, as when apply calls this, so selected_ is reset
// only after the key has been read for the last time.
void PersonarsPageModel::showPersonar(const std::optional<std::string>& key) {
    const PersonarResult* personar = key ? results_.find(*key) : nullptr;
    if (key && personar) {
        // True also when a row is chosen after the radix was shown alone, since personarChart_
        // survives that but selected_ does not.
        const bool first = !personarChart_ || !selected_;
        personarChart_ = ResultPages::momentChart(*horoscope_, horoscope_->location, personar->julianDay);
        ResultPages::showSecondChart(personarChart_, Texts::get().lblPersonarChartTitle(), first);
        Events::trigger(EventNames::REVOLUTION, EventNames::RevolutionData(personarChart_));
        selected_ = key;
    } else if (key && worker_.isBusy()) {
        // The personars are being calculated: the key is shown once they are.
        selected_ = key;
        changed();
        return;
    } else {
        ResultPages::showRadix(selected_.has_value() && personarChart_ != nullptr);
        selected_.reset();
    }
    AstrogramController::publishChange();
    changed();
}

std::vector<PersonarsPageModel::Row> PersonarsPageModel::rows() const {
    std::vector<Row> out;
    for (const std::string& key : keys()) {
        Row row;
        row.key = key;
        row.glyph = ResultPages::shownGlyph(key);
        // A key without a personar still gets its row, with house, date and offset empty, so row
        // numbers always match the positions in keys().
        if (const PersonarResult* p = results_.find(key)) {
            row.house = NumExtension::toHouseString(p->house);
            row.onCusp = p->onCusp;
            const DateTime at = DoubleExtension::toDateTimeFromHoroscope(p->julianDay, *horoscope_);
            row.date = DateTimeExtension::YYMMDDHHmmss(at);
            row.offset = ResultPages::offsetSuffix(at);
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::string PersonarsPageModel::sheetTitle() const { return Texts::get().sheetPersonars(); }

void PersonarsPageModel::exportTo(const std::filesystem::path& path) const {
    // Writes the results as they stand: an empty map until the first calculation is applied, and
    // again after a change of horoscope.
    PersonarsExporter::exportToXLSX(results_, path, sheetTitle(), horoscope_.get());
}

}  // namespace nb
