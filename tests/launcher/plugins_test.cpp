// The native plug-ins besides window control, through the application's
// clients: screen information, the SQLite library provider, printing and the
// URL opener.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <gtk/gtkunixprint.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "hosted_window.h"
#include "support/test_home.h"
#include "ui/platform/printing.h"
#include "ui/platform/screen_info.h"
#include "ui/platform/sqlite_library.h"
#include "ui/platform/url_opener.h"

namespace launcher_test {
namespace {

// Asks the platform clients for something, lets an Answer or a Done catch the reply through its
// two callbacks, and pumps until it has come. Each test makes its HostedWindow before it calls a
// client. What comes back is then held against a second source: the X server, the SQLite functions
// linked into the test, or the bytes of a file written here. Effects outside the reply, such as a
// dialog on screen or a file written by a started program, are polled with pumpUntil, because the
// reply does not wait for them.
TEST(ScreenInfoPlugin, TellsTheMonitorsOfTheDisplay) {
    HostedWindow host;
    Answer<nb::Display> primary;
    nb::ScreenInfo::getPrimaryDisplay(primary.onValue(), primary.onError());
    ASSERT_TRUE(primary.wait());
    // An error reply also ends the wait, so the value is checked before it is used. The message is
    // read only when the check fails.
    ASSERT_TRUE(primary.value) << primary.error->message;
    XDisplay x;
    auto root = x.rootGeometry();
    // The root window spans the whole X screen, so this equality holds only with a single monitor,
    // which the count of 1 below confirms.
    EXPECT_EQ(primary.value->width, root.width);
    EXPECT_EQ(primary.value->height, root.height);
    EXPECT_EQ(primary.value->x, 0);
    EXPECT_GT(primary.value->visibleWidth, 0);
    // Part of the screen may be reserved, so the visible width is only bounded: above zero and at
    // most the full width.
    EXPECT_LE(primary.value->visibleWidth, primary.value->width);
    EXPECT_GE(primary.value->scaleFactor, 1);

    Answer<std::vector<nb::Display>> all;
    nb::ScreenInfo::getAllDisplays(all.onValue(), all.onError());
    ASSERT_TRUE(all.wait());
    ASSERT_TRUE(all.value);
    ASSERT_EQ(all.value->size(), 1u);
    EXPECT_EQ(all.value->front().width, root.width);
}

TEST(ScreenInfoPlugin, TellsThePointerPosition) {
    HostedWindow host;
    XDisplay x;
    // With no source window the pointer moves to an absolute place in the root window, wherever it
    // was before.
    XWarpPointer(x.get(), None, DefaultRootWindow(x.get()), 0, 0, 0, 0, 321, 123);
    // XWarpPointer is only queued on this connection. XSync sends it and waits until the server
    // has handled it, so the question below cannot overtake the move.
    XSync(x.get(), False);
    Answer<nb::ScreenPoint> point;
    nb::ScreenInfo::getCursorScreenPoint(point.onValue(), point.onError());
    ASSERT_TRUE(point.wait());
    ASSERT_TRUE(point.value);
    // The two coordinates differ, so swapped axes would fail.
    EXPECT_EQ(point.value->dx, 321);
    EXPECT_EQ(point.value->dy, 123);
}

TEST(SqliteLibraryPlugin, NamesTheLibraryTheProgramRunsWith) {
    HostedWindow host;
    Answer<nb::SqliteLibraryInfo> info;
    nb::SqliteLibrary::libraryInfo(info.onValue(), info.onError());
    ASSERT_TRUE(info.wait());
    ASSERT_TRUE(info.value);
    // These functions answer for the library linked into this process, so the test fails if the
    // plug-in describes another copy.
    EXPECT_EQ(info.value->version, sqlite3_libversion());
    EXPECT_EQ(info.value->versionNumber, sqlite3_libversion_number());
    EXPECT_EQ(info.value->sourceId, sqlite3_sourceid());
    // The database needs upserts and UNIXEPOCH().
    EXPECT_GE(info.value->versionNumber, 3038000);
    // The path must be a real file and name the shared library. The path of the program itself
    // would pass the first check and fail the second.
    EXPECT_TRUE(std::filesystem::exists(info.value->path)) << info.value->path;
    EXPECT_NE(info.value->path.find("libsqlite3"), std::string::npos) << info.value->path;

    Answer<std::vector<std::string>> options;
    nb::SqliteLibrary::compileOptions(options.onValue(), options.onError());
    ASSERT_TRUE(options.wait());
    ASSERT_TRUE(options.value);
    // The options depend on how the library was built, so only their presence can be checked.
    EXPECT_FALSE(options.value->empty());
}

// A one-page PDF document.
std::filesystem::path writePdf(const std::filesystem::path& dir) {
    auto path = dir / "page.pdf";
    // Cairo measures PDF pages in points, 72 to the inch: 595 by 842 is about 210 by 297 mm.
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 100, 100, 200, 100);
    cairo_fill(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    // The context holds a reference to the surface, so both must be released. Dropping the last
    // one finishes the document and completes the file on disk.
    cairo_surface_destroy(surface);
    return path;
}

// A file that cannot be opened reads as an empty string, just like an empty one. The tests
// therefore wait for an output file to exist before they compare it.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the first printer whose flags fit and returns a copy, so no test depends on a printer's
// name. Empty when none fits.
std::optional<nb::Printer> fileprinter(const std::vector<nb::Printer>& printers) {
    for (const auto& p : printers)
        if (p.isVirtual && p.acceptsPdf) return p;
    return std::nullopt;
}

TEST(PrintingPlugin, ListsThePrintersAndPrintsAPdfToAFile) {
    HostedWindow host;
    Answer<std::vector<nb::Printer>> printers;
    nb::Printing::listPrinters(printers.onValue(), printers.onError());
    ASSERT_TRUE(printers.wait(std::chrono::milliseconds(20000)));
    ASSERT_TRUE(printers.value);
    auto printer = fileprinter(*printers.value);
    ASSERT_TRUE(printer) << "no printer that writes files";

    auto dir = test_support::freshDirectory("print");
    // The two settings are GTK's own keys for file output; they choose the target and its format,
    // so no dialog has to ask for them.
    nb::PrintJob job{"Chart", writePdf(dir).string(),
                     {{"output-uri", "file://" + (dir / "printed.pdf").string()}, {"output-file-format", "pdf"}}};
    Done printed;
    nb::Printing::printTo(printer->name, job, printed.onDone(), printed.onError());
    ASSERT_TRUE(printed.wait(std::chrono::milliseconds(20000))) << (printed.error ? printed.error->message : "");
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(dir / "printed.pdf"); }));
    // Equal bytes mean the document went through unchanged; a page drawn anew would hardly give
    // the same file.
    EXPECT_EQ(readFile(dir / "printed.pdf"), readFile(dir / "page.pdf"));
}

TEST(PrintingPlugin, RefusesWhatItCannotPrint) {
    HostedWindow host;
    auto dir = test_support::freshDirectory("print");
    struct Case {
        std::string printer;
        std::string path;
        const char* code;
    };
    // The second case is wrong in both printer and document and expects the document's error,
    // which fixes the order of the checks: document first, then printer.
    for (const Case& c : {Case{"No Such Printer", writePdf(dir).string(), "no-printer"},
                          Case{"No Such Printer", (dir / "missing.pdf").string(), "bad-document"}}) {
        Done printed;
        nb::Printing::printTo(c.printer, nb::PrintJob{"Chart", c.path, {}}, printed.onDone(), printed.onError());
        printed.wait(std::chrono::milliseconds(20000));
        ASSERT_TRUE(printed.error) << c.code;
        EXPECT_EQ(printed.error->code, c.code);
    }
}

TEST(PrintingPlugin, CancellingThePrintDialogPrintsNothing) {
    HostedWindow host;
    auto dir = test_support::freshDirectory("print");
    Answer<bool> printed;
    nb::Printing::printWithDialog(nb::PrintJob{"Chart", writePdf(dir).string(), {}}, printed.onValue(),
                                  printed.onError());
    GtkWidget* dialog = nullptr;
    // The client hands out no dialog, so it is looked for among GTK's toplevel windows. The list
    // is ours to free, the widgets in it are not.
    ASSERT_TRUE(pumpUntil([&] {
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* l = toplevels; l; l = l->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
                dialog = GTK_WIDGET(l->data);
        g_list_free(toplevels);
        return dialog != nullptr;
    }));
    EXPECT_FALSE(printed.value.has_value());  // waits for the user
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Chart");
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    ASSERT_TRUE(printed.wait());
    // Cancelling is an ordinary answer of false, not an error.
    EXPECT_EQ(printed.value, false);
}

// A desktop handler of the address scheme "nembrasky-test" that writes the
// address it is given to a file.
struct TestHandler {
    std::filesystem::path out;
    TestHandler() {
        // Both variables must be set before a handler is made, since the pointers go straight into
        // paths. Desktop lookups follow them, so the entries below are found there.
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* config = std::getenv("XDG_CONFIG_HOME");
        auto apps = std::filesystem::path(data) / "applications";
        std::filesystem::create_directories(apps);
        std::filesystem::create_directories(config);
        out = std::filesystem::path(data) / "opened.txt";
        auto script = std::filesystem::path(data) / "handler.sh";
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it is made executable. Its printf adds no newline, which lets the test compare
        // the address exactly.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << out.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::ofstream(apps / "nembrasky-test-handler.desktop")
            << "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" << script.string()
            << " %u\nMimeType=x-scheme-handler/nembrasky-test;\nNoDisplay=true\n";
        // Names the entry as the default for the scheme; the desktop file alone only says that it
        // can handle it.
        std::ofstream(std::filesystem::path(config) / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/nembrasky-test=nembrasky-test-handler.desktop\n";
    }
};

TEST(UrlOpenerPlugin, OpensAnAddressWithTheDesktopsHandler) {
    TestHandler handler;  // before the desktop's applications are first read
    HostedWindow host;
    Answer<bool> can;
    nb::UrlOpener::canLaunch("nembrasky-test:chart?id=7", can.onValue(), can.onError());
    ASSERT_TRUE(can.wait());
    EXPECT_EQ(can.value, true);
    Answer<bool> cannot;
    nb::UrlOpener::canLaunch("nembrasky-unknown:x", cannot.onValue(), cannot.onError());
    ASSERT_TRUE(cannot.wait());
    // An unknown scheme gives false as a value here, while launch reports it as an error.
    EXPECT_EQ(cannot.value, false);

    Done launched;
    nb::UrlOpener::launch("nembrasky-test:chart?id=7", launched.onDone(), launched.onError());
    ASSERT_TRUE(launched.wait()) << (launched.error ? launched.error->message : "");
    // The handler is a process of its own and may still be running after launch has answered. Its
    // shell creates the file before printf fills it, so existence alone is not enough.
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(handler.out) && !readFile(handler.out).empty(); },
                          std::chrono::milliseconds(10000)));
    EXPECT_EQ(readFile(handler.out), "nembrasky-test:chart?id=7");
}

TEST(UrlOpenerPlugin, FailsClearlyOnWhatItCannotOpen) {
    HostedWindow host;
    // The first string has no scheme at all, the second a well-formed scheme without a handler.
    for (const char* url : {"not an address", "nembrasky-unknown:x"}) {
        Done launched;
        nb::UrlOpener::launch(url, launched.onDone(), launched.onError());
        launched.wait();
        ASSERT_TRUE(launched.error) << url;
        EXPECT_FALSE(launched.error->message.empty());
    }
    Answer<bool> file;
    nb::UrlOpener::canLaunch("file:///no/such/file.pdf", file.onValue(), file.onError());
    ASSERT_TRUE(file.wait());
    EXPECT_EQ(file.value, false);
}

}  // namespace
}  // namespace launcher_test
