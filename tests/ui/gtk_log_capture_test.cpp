// The capture of the toolkit's warnings sees both ways GLib logs: the
// structured log the toolkit's own g_warning uses and the older g_log.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "gtk_log_capture.h"

namespace nb::ui_test {
namespace {

TEST(GtkLogCapture, TakesTheToolkitsStructuredWarningsAndPlainOnesOnlyWhileItLives) {
    {
        const GtkLogCapture log;
        const GtkLogCapture inner;  // two at once both see it
        g_log_structured("Gtk", G_LOG_LEVEL_CRITICAL, "MESSAGE", "both");
        EXPECT_EQ(inner.messages(), (std::vector<std::string>{"Gtk-CRITICAL: both"}));
        g_log_structured("Gtk", G_LOG_LEVEL_WARNING, "MESSAGE", "structured %d", 1);
        g_log("Gdk", G_LOG_LEVEL_CRITICAL, "plain %d", 2);
        g_log("Pango", G_LOG_LEVEL_WARNING, "another library's");
        g_log("Gtk", G_LOG_LEVEL_MESSAGE, "not a warning");
        EXPECT_EQ(log.messages(), (std::vector<std::string>{"Gtk-CRITICAL: both", "Gtk-WARNING: structured 1",
                                                             "Gdk-CRITICAL: plain 2"}));
    }
    const GtkLogCapture later;
    EXPECT_TRUE(later.messages().empty()) << "gone with the capture that saw them";
    // A check of the toolkit's own failing (a plain g_log at CRITICAL).
    gtk_adjustment_set_value(nullptr, 1);
    ASSERT_EQ(later.messages().size(), 1u) << later.text();
    EXPECT_EQ(later.messages()[0].rfind("Gtk-CRITICAL: ", 0), 0u) << later.text();
}

}  // namespace
}  // namespace nb::ui_test
