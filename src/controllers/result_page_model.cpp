/*
 * Keeps the horoscope and place a result page works on and passes changes of either to the derived
 * page. Construction takes the current radix or throws; a notification that concerns the page
 * replaces horoscope_ before the page's hook runs.
 */
#include "controllers/result_page_model.h"

#include "controllers/export_file_name.h"
#include "controllers/result_pages.h"
#include "session/horoscope_manager.h"

namespace nb {

ResultPageModel::ResultPageModel() : horoscope_(ResultPages::currentRadix()) {}

void ResultPageModel::listen() {
    // A switch always brings the change of the horoscope switched to, so
    // the change stream alone covers both.
    changes_ = HoroscopeManager::onChange([this](const HoroscopePtr& h) { notified(h); });
}

void ResultPageModel::notified(const HoroscopePtr& h) {
    RadixHoroscopePtr radix = ResultPages::concerned(h);
    if (!radix) return;
    horoscope_ = radix;
    horoscopeChanged();
}

void ResultPageModel::readPlace() { place_ = ResultPages::placeOf(*horoscope_); }

void ResultPageModel::pickPlace(const GeoLocation& place) {
    // Both the page and the horoscope hold the place before the hook runs, so a recalculation
    // started there, or a later readPlace(), finds the new one.
    place_ = place;
    ResultPages::keepPlaceOfStay(*horoscope_, place);
    placeChanged();
}

void ResultPageModel::changed() const {
    if (onChanged) onChanged();
}

void ResultPageModel::reportError(const std::string& message) const {
    if (onError) onError(message);
}

std::string ResultPageModel::exportFileName(std::string_view pageTitle) const {
    return ExportFileName::propose(horoscope_ ? horoscope_->name : "", pageTitle, ExportFileName::dateText(exportDate()));
}

}  // namespace nb
