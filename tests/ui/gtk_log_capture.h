#pragma once
// The toolkit's warnings and criticals while an object of this class lives
// (the "Gtk", "Gdk" and "GLib-GObject" domains), collected instead of only
// printed, so that a test can say none came. Each message is still written
// to standard error.
#include <glib.h>

#include <iostream>
#include <string>
#include <vector>

namespace nb::ui_test {

class GtkLogCapture {
public:
    GtkLogCapture() {
        for (const char* domain : DOMAINS)
            handlers_.push_back(g_log_set_handler(
                domain, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL), &onMessage,
                this));
    }
    ~GtkLogCapture() {
        for (std::size_t i = 0; i < handlers_.size(); ++i) g_log_remove_handler(DOMAINS[i], handlers_[i]);
    }
    GtkLogCapture(const GtkLogCapture&) = delete;
    GtkLogCapture& operator=(const GtkLogCapture&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    // The messages, one a line, for a test's failure text.
    std::string text() const {
        std::string s;
        for (const auto& m : messages_) s += m + "\n";
        return s;
    }

private:
    static constexpr const char* DOMAINS[] = {"Gtk", "Gdk", "GLib-GObject"};
    static void onMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer self) {
        const std::string line = std::string(domain ? domain : "") +
                                 ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") +
                                 (message ? message : "");
        std::cerr << line << std::endl;
        static_cast<GtkLogCapture*>(self)->messages_.push_back(line);
    }
    std::vector<guint> handlers_;
    std::vector<std::string> messages_;
};

}  // namespace nb::ui_test
