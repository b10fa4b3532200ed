#pragma once
// The names of the application event bus, in one place: publishers and
// listeners use these constants, never a literal of their own.
namespace nb::EventNames {

inline constexpr const char* HOROSCOPE_OPENED = "horoscope.opened";
inline constexpr const char* HOROSCOPE_SWITCHED = "horoscope.switched";
inline constexpr const char* HOROSCOPE_CHANGED = "horoscope.changed";
inline constexpr const char* HOROSCOPE_CLOSED = "horoscope.closed";
inline constexpr const char* HOROSCOPE_SAVED = "horoscope.saved";
inline constexpr const char* SETTINGS_CHANGED = "settings.changed";
// Data: the std::shared_ptr<const RecalculationReport> of
// HoroscopeManager::reCalculateAll (what was recalculated, what failed).
inline constexpr const char* HOROSCOPES_RECALCULATED = "horoscopes.recalculated";
inline constexpr const char* SYNC_STARTED = "sync.started";
inline constexpr const char* SYNC_READY = "sync.ready";
// Data: nothing, or a Json map {"silent": bool}.
inline constexpr const char* ASTROGRAM_CHANGED = "astrogram.changed";
// Data: a Json map {"id", "title"} of the frame.
inline constexpr const char* FRAME_OPENED = "frame.opened";
inline constexpr const char* FRAME_CLOSED = "frame.closed";
// Data: a FrameRequest (controllers/main_controller.h). A page asks the
// workspace for another page of the side pane, as the menus do.
inline constexpr const char* FRAME_REQUESTED = "frame.requested";
// Data: the std::shared_ptr<const CalculationResult> of the chosen second chart.
inline constexpr const char* REVOLUTION = "revolution";
// Data: the year, an int.
inline constexpr const char* YEAR_CHANGED = "year.changed";

}  // namespace nb::EventNames
