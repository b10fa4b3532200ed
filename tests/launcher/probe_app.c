/*
 * A stand-in application library for the launcher tests. The launcher loads
 * it instead of the real one when NEMBRASKY_APP_LIBRARY names it. It writes
 * what it was handed to the file named by NEMBRASKY_PROBE_REPORT, one
 * "key=value" line each, then shows the window with its title bar through
 * window control and writes "shown=1". With NEMBRASKY_PROBE_TAB set it puts
 * two text fields into the view and reports where Tab takes the focus
 * ("tab1", "tab2"). With NEMBRASKY_PROBE_EXIT=<n> it then ends the program
 * with status n through the engine.
 */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>

#include "nembrasky/channels.h"
#include "nembrasky/engine_api.h"

static const NbEngineApi* probe_api;

static void report(const char* key, const char* value) {
    const char* path = g_getenv("NEMBRASKY_PROBE_REPORT");
    if (!path) return;
    FILE* f = fopen(path, "a");
    if (!f) return;
    fprintf(f, "%s=%s\n", key, value ? value : "");
    fclose(f);
}

static const char* focus_name(GtkWidget* top) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    return focus ? gtk_widget_get_name(focus) : "none";
}

// Two fields in the view, the first focused, then Tab twice as the user
// presses it: the second field, then round again to the first.
static void probe_tab(void) {
    GtkWidget* view = GTK_WIDGET(probe_api->view);
    GtkWidget* top = gtk_widget_get_toplevel(view);
    GtkWidget* first = gtk_entry_new();
    GtkWidget* second = gtk_entry_new();
    gtk_widget_set_name(first, "first");
    gtk_widget_set_name(second, "second");
    gtk_container_add(GTK_CONTAINER(view), first);
    gtk_container_add(GTK_CONTAINER(view), second);
    gtk_widget_show(first);
    gtk_widget_show(second);
    gtk_widget_grab_focus(first);
    g_signal_emit_by_name(top, "move-focus", GTK_DIR_TAB_FORWARD);
    report("tab1", focus_name(top));
    g_signal_emit_by_name(top, "move-focus", GTK_DIR_TAB_FORWARD);
    report("tab2", focus_name(top));
}

static void on_shown(const char* reply, void* user_data) {
    (void)user_data;
    if (g_getenv("NEMBRASKY_PROBE_TAB")) probe_tab();
    report("shown", reply && g_strstr_len(reply, -1, "\"result\"") ? "1" : "0");
    const char* exit_status = g_getenv("NEMBRASKY_PROBE_EXIT");
    if (exit_status) probe_api->exit(probe_api->engine, atoi(exit_status));
}

static void on_ready(const char* reply, void* user_data) {
    (void)user_data;
    report("ready", reply && g_strstr_len(reply, -1, "\"result\"") ? "1" : "0");
    probe_api->send(probe_api->engine, NB_WINDOW_CONTROL_CHANNEL, "{\"method\":\"show\",\"args\":null}", on_shown,
                    NULL);
}

__attribute__((visibility("default"))) int nembrasky_app_main(const NbEngineApi* api) {
    probe_api = api;
    char number[32];
    snprintf(number, sizeof number, "%d", api->argc);
    report("argc", number);
    for (int i = 0; i < api->argc; ++i) report("arg", api->argv[i]);
    report("argv_terminated", api->argv[api->argc] == NULL ? "1" : "0");
    report("assets", api->assets_path);

    GtkWidget* view = GTK_WIDGET(api->view);
    GtkWidget* top = gtk_widget_get_toplevel(view);
    report("view_in_window", GTK_IS_WINDOW(top) ? "1" : "0");
    report("view_is_focus", gtk_widget_is_focus(view) ? "1" : "0");
    report("window_visible", gtk_widget_get_visible(top) ? "1" : "0");
    GtkWidget* titlebar = GTK_IS_WINDOW(top) ? gtk_window_get_titlebar(GTK_WINDOW(top)) : NULL;
    if (titlebar && GTK_IS_HEADER_BAR(titlebar)) {
        report("titlebar", "header");
        report("header_title", gtk_header_bar_get_title(GTK_HEADER_BAR(titlebar)));
        report("close_button", gtk_header_bar_get_show_close_button(GTK_HEADER_BAR(titlebar)) ? "1" : "0");
    } else {
        report("titlebar", "plain");
    }
    report("window_title", GTK_IS_WINDOW(top) ? gtk_window_get_title(GTK_WINDOW(top)) : NULL);
    gint width = 0, height = 0;
    if (GTK_IS_WINDOW(top)) gtk_window_get_default_size(GTK_WINDOW(top), &width, &height);
    snprintf(number, sizeof number, "%dx%d", width, height);
    report("default_size", number);

    const char* start_status = g_getenv("NEMBRASKY_PROBE_START_STATUS");
    if (start_status) return atoi(start_status);

    api->send(api->engine, NB_WINDOW_CONTROL_CHANNEL,
              "{\"method\":\"waitUntilReadyToShow\",\"args\":{\"options\":{\"titleBarStyle\":\"normal\"}}}",
              on_ready, NULL);
    return 0;
}
