#pragma once
// The toolkit's warnings and criticals while an object of this class lives
// (the "Gtk", "Gdk" and "GLib-GObject" domains), collected instead of only
// printed, so that a test can say none came. Each message is still written
// to standard error.
//
// The toolkit logs through GLib's structured log (its g_warning does not
// pass the handlers of g_log_set_handler), so the messages are taken at the
// one writer of the process, installed by the first capture and passing
// every message on to GLib's default writer.
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace nb::ui_test {

class GtkLogCapture {
public:
    GtkLogCapture() {
        static const bool installed = [] {
            g_log_set_writer_func(&write, nullptr, nullptr);
            return true;
        }();
        (void)installed;
        std::lock_guard lock(mutex());
        active().push_back(this);
    }
    ~GtkLogCapture() {
        std::lock_guard lock(mutex());
        auto& list = active();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    GtkLogCapture(const GtkLogCapture&) = delete;
    GtkLogCapture& operator=(const GtkLogCapture&) = delete;

    std::vector<std::string> messages() const {
        std::lock_guard lock(mutex());
        return messages_;
    }
    // The messages, one a line, for a test's failure text.
    std::string text() const {
        std::string s;
        for (const auto& m : messages()) s += m + "\n";
        return s;
    }

private:
    static constexpr const char* DOMAINS[] = {"Gtk", "Gdk", "GLib-GObject"};
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<GtkLogCapture*>& active() {
        static std::vector<GtkLogCapture*> list;
        return list;
    }
    static std::string field(const GLogField& f) {
        if (!f.value) return {};
        const char* text = static_cast<const char*>(f.value);
        return f.length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(f.length));
    }
    static GLogWriterOutput write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
        if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
            std::string domain, message;
            for (gsize i = 0; i < count; ++i) {
                if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = field(fields[i]);
                else if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = field(fields[i]);
            }
            const bool watched =
                std::any_of(std::begin(DOMAINS), std::end(DOMAINS), [&](const char* d) { return domain == d; });
            if (watched) {
                const std::string line =
                    domain + ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") + message;
                std::lock_guard lock(mutex());
                for (auto* capture : active()) capture->messages_.push_back(line);
            }
        }
        return g_log_writer_default(level, fields, count, nullptr);
    }
    std::vector<std::string> messages_;
};

}  // namespace nb::ui_test
