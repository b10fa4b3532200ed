#pragma once
// Rectification: the primary correction of one life event at a tested birth
// moment, and the search for birth moments whose directions fit the events.
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "models/primary_correction_result.h"
#include "models/primary_correction_search_result.h"
#include "models/geo_position.h"
#include "models/aspect_info.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace nb {

class LifeEvent;
class RadixHoroscope;

// What the rectification needs of one life event, resolved once: its moment
// in universal time, its place and how it is described.
struct LifeEventInput {
    bool isActive = true;
    int priority = 1;
    double julianDay = 0;
    double latitude = 0;
    double longitude = 0;
    std::vector<int> analogies;
    std::vector<Planet> determines;
    LifeEventAspectDirection aspectDirection = LifeEventAspectDirection::ANY;

    static LifeEventInput of(const LifeEvent& event);
};

// How a birth-time search runs: on how many threads (0: one per core) and
// whether it has been asked to stop.
struct SearchControl {
    unsigned threads = 0;
    const std::atomic<bool>* cancel = nullptr;
};

class PrimaryCorrection {
public:
    PrimaryCorrection() = delete;

    // The result of one event for a birth at `natalJulianDay` (universal
    // time) at the position, with the natal chart's lists of that moment.
    static PrimaryCorrectionResult calcLifeEvent(const GeoPosition& natalPosition,
                                                 const std::vector<PlanetInfoPtr>& planets,
                                                 const std::vector<AspectInfo>& aspects,
                                                 const std::vector<HouseCuspInfo>& cusps,
                                                 const LifeEvent& event, double natalJulianDay);

    // The event's moment in universal time: its wall-clock reading resolved
    // through the zone of the event's place.
    static double eventJulianDay(const LifeEvent& event);

    static PrimaryCorrectionResult calcLifeEvent(const GeoPosition& natalPosition,
                                                 const std::vector<PlanetInfoPtr>& planets,
                                                 const std::vector<AspectInfo>& aspects,
                                                 const std::vector<HouseCuspInfo>& cusps,
                                                 const LifeEventInput& event, double natalJulianDay);

    // Birth moments around `julianDay` (universal time) whose directions fit
    // the active events, in time order: 30 minutes either side (`all`,
    // `acceptedOnly`) or the whole universal-time day of the moment
    // (`fullDay`), one second apart. Each moment first gets only what
    // decides whether it is reported, its signature; the moments reported
    // then get their full item (getDirections). `progress` gets a rising
    // share on the calling thread: the first half for the signatures, the
    // second for the full items, 1 at the end. The work is spread over
    // `control.threads` threads, the calling thread one of them, the others
    // each with its own ephemeris state and a copy of the calling thread's
    // settings; the result is the one a single thread would give. Nothing
    // when the search was cancelled.
    static std::optional<PrimaryCorrectionSearchResult> search(
        const RadixHoroscope& horoscope, const std::vector<LifeEvent>& lifeEvents,
        PrimaryCorrectionSearchMode mode, const std::function<void(double)>& progress,
        double julianDay, SearchControl control = {});
    static std::optional<PrimaryCorrectionSearchResult> search(
        const GeoPosition& place, int houseSystem, const std::vector<LifeEventInput>& lifeEvents,
        PrimaryCorrectionSearchMode mode, const std::function<void(double)>& progress,
        double julianDay, SearchControl control = {});

    // One candidate moment: the signature of the directions of the active
    // events and their counts; an empty signature when a first-priority event
    // has no direction (or, for `acceptedOnly`, none that fits).
    static PrimaryCorrectionSearchResultItem getDirections(
        const GeoPosition& place, int houseSystem, const std::vector<LifeEventInput>& lifeEvents,
        PrimaryCorrectionSearchMode mode, double julianDay);

    // The moments a search evaluates, as the scan's running sum gives them:
    // the forward scan from the centre, then the backward scan.
    struct Window {
        double centre = 0;
        double halfWidth = 0;
        std::vector<double> forward;
        std::vector<double> backward;
    };
    static Window window(PrimaryCorrectionSearchMode mode, double julianDay);

    // calcLifeEvent once the directions at the event are known.
    static PrimaryCorrectionResult withDirections(const GeoPosition& natalPosition,
                                                  const std::vector<PlanetInfoPtr>& planets,
                                                  const std::vector<AspectInfo>& aspects,
                                                  const std::vector<HouseCuspInfo>& cusps,
                                                  const LifeEventInput& event, double natalJulianDay,
                                                  PrimaryDirectionResult directions);

    // The details of a direction list: what calcLifeEvent does once the
    // solar return and the directions are known.
    static std::vector<PrimaryCorrectionDirectionDetail> details(
        const PrimaryDirectionList& directions, const std::vector<Planet>& houseAnalogies,
        const std::vector<PlanetInfoPtr>& planets, const std::vector<AspectInfo>& aspects,
        const std::vector<HouseCuspInfo>& cusps, const std::vector<int>& eventAnalogies,
        const std::vector<Planet>& eventDetermines, LifeEventAspectDirection eventDirection);
};

}  // namespace nb
