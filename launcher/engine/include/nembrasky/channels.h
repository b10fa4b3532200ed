#ifndef NEMBRASKY_CHANNELS_H
#define NEMBRASKY_CHANNELS_H
/* The channels of the native plug-ins, one per plug-in. */
#define NB_PRINTING_CHANNEL "nembrasky/printing"
#define NB_SCREEN_INFO_CHANNEL "nembrasky/screen_info"
#define NB_SQLITE_LIBRARY_CHANNEL "nembrasky/sqlite_library"
#define NB_URL_OPENER_CHANNEL "nembrasky/url_opener"
#define NB_WINDOW_CONTROL_CHANNEL "nembrasky/window_control"
#endif /* NEMBRASKY_CHANNELS_H */
