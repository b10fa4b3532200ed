#pragma once
// The result pages the workspace's side pane can show, by frame id. The
// pages themselves belong to the user interface; each registers how it is
// made at start-up, and FrameController makes a new one at every request.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/date_time.h"

namespace nb {

// What the side pane holds: a result page of the user interface (which also
// carries FrameMixin there). Only its identity matters here.
class FramePage {
public:
    virtual ~FramePage() = default;
};
using FramePagePtr = std::shared_ptr<FramePage>;

namespace FrameIds {
inline constexpr const char* TRANSITS = "transits";
inline constexpr const char* ROYAL_TRANSIT = "royal-transit";
inline constexpr const char* REVOLUTIONS = "revolutions";
inline constexpr const char* ASPECT_PATTERNS = "aspect-patterns";
inline constexpr const char* PRIMARY_DIRECTIONS = "primary-directions";
inline constexpr const char* TERTIARY_DIRECTIONS = "tertiary-directions";
inline constexpr const char* SOLAR_INGRESS = "solar-ingress";
inline constexpr const char* PRIMARY_CORRECTION = "primary-correction";
inline constexpr const char* SYNODIC_LUNATIONS = "synodic-lunations";
inline constexpr const char* PERSONARS = "personars";
inline constexpr const char* MUNDANE_CORRECTION = "mundane-correction";
// A page no menu offers: the day notebook with its transit ring.
inline constexpr const char* NOTEBOOK = "notebook";
}  // namespace FrameIds

class FramePages {
public:
    FramePages() = delete;

    // Makes a page; `start` is the start time of the transits and royal
    // transit pages (none: now) and none for every other page.
    using Factory = std::function<FramePagePtr(const std::optional<DateTime>& start)>;

    // The eleven frame ids, in the order of the calculation menu.
    static const std::vector<std::string>& ids();
    // Whether the id names a result page (compared exactly): one of ids()
    // or the notebook.
    static bool isKnown(std::string_view id);
    // Whether the page of the id takes a start time.
    static bool takesStartTime(std::string_view id);

    // Installs the page of a known id (replacing an earlier one); AppError
    // for an unknown id or an empty factory.
    static void registerPage(const std::string& id, Factory factory);
    static bool isRegistered(std::string_view id);
    // A new page of a registered id; null for an id without one.
    static FramePagePtr make(std::string_view id, const std::optional<DateTime>& start);

    static void resetForTests();
};

}  // namespace nb
