#pragma once
// The state of a result page without its widgets: the horoscope whose
// results the page shows, the page's place of stay, its subscriptions and
// the notifications it sends its widget. Each page's model derives from it
// (DatedPageModel adds the date of the date pages).
//
// Notifications: a change of the current radix horoscope (an edit, a
// recalculation, a switch to it) reaches horoscopeChanged; a change of any
// other open horoscope, or of a synastry, is ignored. A switch always brings
// the change of the horoscope switched to, so a page never shows one
// horoscope's results under another's name.
#include <functional>
#include <string>
#include <string_view>

#include "base/events.h"
#include "extensions/date_time.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

namespace nb {

class ResultPageModel {
public:
    virtual ~ResultPageModel() = default;
    ResultPageModel(const ResultPageModel&) = delete;
    ResultPageModel& operator=(const ResultPageModel&) = delete;

    // After every change of the state (results, inputs, selection, busy);
    // the widget refreshes.
    std::function<void()> onChanged;
    // A failure the user must hear of (a calculation on the worker, an
    // export); the widget shows it as an error toast.
    std::function<void(const std::string& message)> onError;

    // The horoscope the results belong to.
    const RadixHoroscopePtr& horoscope() const { return horoscope_; }
    // The page's place of stay (pages with a place only).
    const GeoLocation& place() const { return place_; }
    // A place picked in the place-of-stay dialog: it becomes the page's
    // place and the horoscope's place of stay, then placeChanged() runs.
    void pickPlace(const GeoLocation& place);
    // The file name the export proposes: the horoscope's name, the page's
    // title and exportDate() (ExportFileName).
    std::string exportFileName(std::string_view pageTitle) const;

protected:
    // The date in the export's name: the day of the export; a date page
    // gives its own date.
    virtual DateTime exportDate() const { return DateTime::nowUtc(); }

    // Works on the current radix horoscope (AppError when there is none).
    ResultPageModel();

    // Subscribes to the manager's change stream.
    void listen();
    // The page's place becomes the horoscope's place of stay, else its
    // birth place.
    void readPlace();
    void changed() const;
    void reportError(const std::string& message) const;

    // The current radix horoscope changed, or became current: the page
    // works on it now (horoscope_ is already set to it) and recalculates.
    virtual void horoscopeChanged() = 0;
    virtual void placeChanged() {}

    RadixHoroscopePtr horoscope_;
    GeoLocation place_;

private:
    void notified(const HoroscopePtr& h);

    Subscription changes_;
};

}  // namespace nb
