#pragma once
// The names of the application event bus, in one place: publishers and
// listeners use these constants, never a literal of their own. Each name has
// the type of its data declared beside it (`...Data`, read with
// Event::dataAs<EventNames::...Data>(); `void`: the event carries none).
//
// The bus carries the application-wide notices only. The horoscopes' open,
// switch, change, save and close are HoroscopeManager's streams; the chart's
// changes are AstrogramController's stream.
#include <memory>

#include "base/json.h"

namespace nb {

class CalculationResult;
struct FrameRequest;
struct RecalculationReport;

namespace EventNames {

// The user confirmed new settings (the settings dialog).
inline constexpr const char* SETTINGS_CHANGED = "settings.changed";
using SettingsChangedData = void;

// HoroscopeManager::reCalculateAll is done: what was recalculated, what failed.
inline constexpr const char* HOROSCOPES_RECALCULATED = "horoscopes.recalculated";
using HoroscopesRecalculatedData = std::shared_ptr<const RecalculationReport>;

// A synchronisation run starts, and has ended (either way).
inline constexpr const char* SYNC_STARTED = "sync.started";
using SyncStartedData = void;
inline constexpr const char* SYNC_READY = "sync.ready";
using SyncReadyData = void;

// The side pane's frame that was on show was replaced or closed: a Json map
// {"id", "title"} of that frame (null members when there was none).
inline constexpr const char* FRAME_CLOSED = "frame.closed";
using FrameClosedData = Json;

// A page asks the workspace for another page of the side pane, as the menus
// do (controllers/main_controller.h).
inline constexpr const char* FRAME_REQUESTED = "frame.requested";
using FrameRequestedData = FrameRequest;

// A result page chose the second chart of its row (a return, a lunation, a
// personar chart) for the tables.
inline constexpr const char* REVOLUTION = "revolution";
using RevolutionData = std::shared_ptr<const CalculationResult>;

// The primary directions page's year (the ribbon follows it).
inline constexpr const char* YEAR_CHANGED = "year.changed";
using YearChangedData = int;

}  // namespace EventNames
}  // namespace nb
