#include "controllers/result_page_model.h"

#include "controllers/export_file_name.h"
#include "controllers/result_pages.h"
#include "core/event_names.h"
#include "core/horoscope_manager.h"

namespace nb {

ResultPageModel::ResultPageModel() : horoscope_(ResultPages::currentRadix()) {}

void ResultPageModel::listen() {
    changes_ = HoroscopeManager::onChange([this](const HoroscopePtr& h) { notified(h, false); });
    events_ = Events::on([this](const Event& e) {
        if (e.name != EventNames::HOROSCOPE_SWITCHED) return;
        if (const auto* h = e.dataAs<HoroscopePtr>()) notified(*h, true);
    });
}

void ResultPageModel::notified(const HoroscopePtr& h, bool switchEvent) {
    RadixHoroscopePtr radix = ResultPages::concerned(h);
    if (!radix) return;
    if (switchEvent && radix == horoscope_) return;
    horoscope_ = radix;
    horoscopeChanged();
}

void ResultPageModel::readPlace() { place_ = ResultPages::placeOf(*horoscope_); }

void ResultPageModel::pickPlace(const GeoLocation& place) {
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
