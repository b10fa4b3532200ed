#pragma once
// What the primary-directions ribbon draws: the solar returns of ten years
// (four before the chosen year to five after it) and the primary directions
// to the Ascendant and the Midheaven found day by day over those years; and
// the worker that calculates them off the user-interface thread.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/page_worker.h"
#include "base/enums.h"
#include "extensions/date_time.h"
#include "models/geo_position.h"
#include "models/planet_info.h"
#include "models/settings.h"

namespace nb {

class RadixHoroscope;

// One direction on the ribbon. The two positions are pixels along the
// ribbon, written by its painter at every paint (the true place of the
// direction's middle and the place of its label after spreading).
struct RibbonDirection {
    double startJulianDay = 0;
    double endJulianDay = 0;
    Aspect aspect = Aspect::NONE;
    Planet planet = Planet::SUN;
    double position = 0;
    double plotPosition = 0;
};

struct RibbonSolarReturn {
    int house = 0;  // the house of the natal Sun in the return chart
    double julianDay = 0;
};

// The four columns of the ribbon, in this order.
enum class RibbonColumn { converseASC, converseMC, directASC, directMC };

// The birth data the calculation needs, copied from a horoscope so that a
// worker can use it while the horoscope lives on.
struct RibbonInput {
    DateTime birth;  // the birth reading as stored (local wall-clock time)
    int calendarType = 1;
    GeoPosition position;
    int houseSystem = 80;
    double natalJulianDay = 0;
    std::vector<PlanetInfoPtr> planets;  // copies of the natal planets
    int year = 0;

    // AppError when the horoscope has no calculated chart.
    static RibbonInput of(const RadixHoroscope& horoscope, int year);
};

struct RibbonData {
    int year = 0;
    int calendarType = 1;
    std::vector<RibbonSolarReturn> solarReturns;  // ten, top to bottom
    std::array<std::vector<RibbonDirection>, 4> directions;  // by RibbonColumn

    std::vector<RibbonDirection>& column(RibbonColumn c) { return directions[static_cast<std::size_t>(c)]; }

    // The ten solar returns and the decade of directions, on the calling
    // thread (with its settings and ephemeris).
    static RibbonData calculate(const RibbonInput& input);

    // The Julian day of the birthday in `year`: the birth reading with its
    // year replaced. A birthday of 29 February takes 1 March in a year
    // without that day (in the horoscope's calendar).
    static double birthdayJulianDay(const DateTime& birth, int year, int calendarType);
    // The house-system letter the directions are computed with: the
    // horoscope's, or Porphyry where the code names no system of the library
    // (the Sun-house systems 1 to 3 among them), as the radix falls back.
    static char directionHouseSystem(int houseSystemCode);
    static bool isLeapYear(int year, int calendarType);
};

// Calculates ribbon data on a worker thread of its own (a PageWorker), with
// its own ephemeris state and a copy of the settings taken at each request.
// Only the latest request counts: a result whose request has been superseded
// (or cancelled) is dropped, and a request still waiting when a newer one
// comes is never started. Results reach the listener on the main loop.
class RibbonCalculation {
public:
    using Listener = std::function<void(std::shared_ptr<RibbonData>)>;
    using ErrorListener = PageWorker::ErrorListener;

    explicit RibbonCalculation(Listener onResult, ErrorListener onError = nullptr);
    RibbonCalculation(const RibbonCalculation&) = delete;
    RibbonCalculation& operator=(const RibbonCalculation&) = delete;

    // Starts calculating for the input with this thread's live settings.
    void request(RibbonInput input);
    // Drops the pending result, if any.
    void cancel() { worker_.cancel(); }
    // A request has been made whose result has not been delivered or dropped.
    bool isBusy() const { return worker_.isBusy(); }
    // Counts the requests (and cancellations); a result carries the count of
    // its request and is delivered only while it is the latest.
    unsigned generation() const { return worker_.generation(); }

private:
    Listener onResult_;
    // Last, so that it ends (dropping whatever is pending and waiting for
    // the running job) before the listener goes.
    PageWorker worker_;
};

}  // namespace nb
