// Printing: lists the printers and prints PDF documents, either through the
// print dialog or straight to a named printer. The application writes its
// document as a PDF file (cairo draws it) and passes the file's path.
#include <gtk/gtkunixprint.h>

#include "plugins/plugin_support.h"
#include "plugins/plugins.h"

namespace nb::plugins {
namespace {

using PrintersHandler = std::function<void(std::vector<GtkPrinter*>)>;

// Collects every printer the print back-ends know (asynchronously); the
// handler receives references it must release.
void enumeratePrinters(PrintersHandler handler) {
    // State shared by the two callbacks below. It lives on the heap because the enumeration does
    // not wait (last argument FALSE) and can go on after this function has returned.
    struct Collect {
        std::vector<GtkPrinter*> printers;
        PrintersHandler handler;
    };
    auto* collect = new Collect{{}, std::move(handler)};
    gtk_enumerate_printers(
        [](GtkPrinter* printer, gpointer data) -> gboolean {
            // GTK only lends the printer for the duration of this callback; the extra reference
            // keeps it valid in the list until releasePrinters.
            static_cast<Collect*>(data)->printers.push_back(GTK_PRINTER(g_object_ref(printer)));
            return FALSE;  // go on
        },
        collect,
        [](gpointer data) {
            auto* c = static_cast<Collect*>(data);
            // Both members are moved out before the delete, so the posted closure owns them. If no
            // printer was found, the handler still runs, with an empty list.
            auto handler = std::move(c->handler);
            auto printers = std::move(c->printers);
            delete c;
            // The back-ends may call this from inside their own set-up: answer later.
            nb::engine::post([handler, printers] { handler(printers); });
        },
        FALSE);
}

// Gives back the one reference per printer taken in enumeratePrinters. The list holds plain
// pointers, so a handler calls this once, after its last use of them.
void releasePrinters(const std::vector<GtkPrinter*>& printers) {
    for (auto* p : printers) g_object_unref(p);
}

json describePrinter(GtkPrinter* printer) {
    // Location and description can be null, and a JSON text cannot be built from a null pointer;
    // they are reported as empty texts instead.
    const char* location = gtk_printer_get_location(printer);
    const char* description = gtk_printer_get_description(printer);
    return {
        {"name", gtk_printer_get_name(printer)},
        {"location", location ? location : ""},
        {"comment", description ? description : ""},
        {"isDefault", static_cast<bool>(gtk_printer_is_default(printer))},
        {"isVirtual", static_cast<bool>(gtk_printer_is_virtual(printer))},
        {"isAvailable", static_cast<bool>(gtk_printer_is_accepting_jobs(printer))},
        {"acceptsPdf", static_cast<bool>(gtk_printer_accepts_pdf(printer))},
    };
}

// Answers the call in one of three places: at once for a printer that takes no PDF, at once for a
// file that cannot be loaded, or later from the callback of the print job. The function itself
// returns before the outcome of the job is known.
void sendJob(const std::string& name, const std::string& path, GtkPrinter* printer, GtkPrintSettings* settings,
             GtkPageSetup* pageSetup, nb::engine::MethodResult result) {
    if (!gtk_printer_accepts_pdf(printer)) {
        result.error("unsupported-printer",
                     std::string("The printer ") + gtk_printer_get_name(printer) + " does not take PDF documents");
        return;
    }
    // A print job needs a page setup, and the direct path passes null. The default made here is
    // freed on return, while a setup passed in stays the caller's.
    g_autoptr(GtkPageSetup) fallbackSetup = pageSetup ? nullptr : gtk_page_setup_new();
    g_autoptr(GtkPrintJob) job =
        gtk_print_job_new(name.c_str(), printer, settings, pageSetup ? pageSetup : fallbackSetup);
    g_autoptr(GError) error = nullptr;
    if (!gtk_print_job_set_source_file(job, path.c_str(), &error)) {
        result.error("bad-document", error ? error->message : "Cannot read " + path);
        return;
    }
    // The callback comes after this function has returned, so it works on a heap copy of the
    // result, which the last argument deletes when GTK is done with it.
    gtk_print_job_send(
        job,
        [](GtkPrintJob*, gpointer data, const GError* sendError) {
            auto* r = static_cast<nb::engine::MethodResult*>(data);
            if (sendError)
                r->error("print-failed", sendError->message);
            else
                r->success(true);
        },
        new nb::engine::MethodResult(result), [](gpointer data) { delete static_cast<nb::engine::MethodResult*>(data); });
}

// The caller owns the returned object. Keys and values go to GTK unchanged: {"n-copies": "2"} asks
// for two copies, while the number 2 instead of the text "2" throws. Without "settings" the object
// stays empty.
GtkPrintSettings* settingsFrom(const json& args) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    if (args.contains("settings")) {
        const json& s = args["settings"];
        if (!s.is_object()) throw std::invalid_argument("settings must be an object of texts");
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (!it.value().is_string()) throw std::invalid_argument("setting " + it.key() + " must be a text");
            gtk_print_settings_set(settings, it.key().c_str(), it.value().get<std::string>().c_str());
        }
    }
    return settings;
}

class Printing {
public:
    explicit Printing(NbPluginRegistrar* registrar)
        : view_(nb_plugin_registrar_get_view(registrar)),
          channel_(nb::engine::messengerOf(registrar), NB_PRINTING_CHANNEL) {
        channel_.setMethodCallHandler(
            [this](const std::string& method, const json& args, nb::engine::MethodResult result) {
                handle(method, args, result);
            });
    }
    // The handler captures this, so it is taken off the channel before the members go.
    ~Printing() { channel_.setMethodCallHandler({}); }

private:
    // Information and errors found early are answered here; listing and printing pass a copy of
    // the result to callbacks that answer later. A missing or non-text argument leaves as
    // std::invalid_argument.
    void handle(const std::string& method, const json& args, nb::engine::MethodResult result) {
        if (method == "printingInfo") {
            result.success({{"canPrint", true},
                            {"canListPrinters", true},
                            {"directPrint", true},
                            {"documentFormat", "pdf"},
                            {"canShare", false},
                            {"canRaster", false}});
        } else if (method == "listPrinters") {
            // Captures the result but not this, so the answer does not depend on the plug-in
            // object still being there.
            enumeratePrinters([result](std::vector<GtkPrinter*> printers) mutable {
                json list = json::array();
                for (auto* p : printers) list.push_back(describePrinter(p));
                releasePrinters(printers);
                result.success(list);
            });
        } else if (method == "printPdf") {
            std::string name = textArgument(args, "name");
            std::string path = textArgument(args, "path");
            // Missing paths and directories are refused here, before a dialog opens or printers
            // are enumerated.
            if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) {
                result.error("bad-document", "No such file: " + path);
                return;
            }
            g_autoptr(GtkPrintSettings) settings = settingsFrom(args);
            if (args.contains("printer"))
                printDirectly(name, path, textArgument(args, "printer"), settings, result);
            else
                printWithDialog(name, path, settings, result);
        } else {
            result.notImplemented();
        }
    }

    void printDirectly(const std::string& name, const std::string& path, const std::string& printerName,
                       GtkPrintSettings* settings, nb::engine::MethodResult result) {
        // The caller's reference ends when handle returns, but the enumeration finishes later.
        // This one keeps the settings alive until the handler drops it.
        g_object_ref(settings);
        enumeratePrinters([name, path, printerName, settings, result](std::vector<GtkPrinter*> printers) {
            GtkPrinter* chosen = nullptr;
            // The name must match exactly, including case; if several printers share it, the last
            // one is taken. The chosen pointer is borrowed from the list, so the job is sent
            // before the list is released.
            for (auto* p : printers)
                if (printerName == gtk_printer_get_name(p)) chosen = p;
            if (chosen)
                sendJob(name, path, chosen, settings, nullptr, result);
            else
                nb::engine::MethodResult(result).error("no-printer", "No printer named " + printerName);
            releasePrinters(printers);
            g_object_unref(settings);
        });
    }

    void printWithDialog(const std::string& name, const std::string& path, GtkPrintSettings* settings,
                         nb::engine::MethodResult result) {
        GtkWindow* parent = windowOf(view_);
        GtkWidget* dialog = gtk_print_unix_dialog_new(name.c_str(), parent);
        auto* unixDialog = GTK_PRINT_UNIX_DIALOG(dialog);
        gtk_print_unix_dialog_set_settings(unixDialog, settings);
        // Declaring PDF output lets the dialog leave out printers that cannot take it, which
        // sendJob would refuse.
        gtk_print_unix_dialog_set_manual_capabilities(
            unixDialog, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_COPIES));
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        // What the response handler needs after this function has returned. It belongs to the
        // signal connection and is deleted with it.
        struct Pending {
            std::string name, path;
            nb::engine::MethodResult result;
        };
        g_signal_connect_data(
            dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                auto* p = static_cast<Pending*>(data);
                auto* u = GTK_PRINT_UNIX_DIALOG(d);
                // Closing the dialog's window arrives as a response too and takes the cancel
                // branch. The caller can thus tell a cancelled dialog (success with false) from a
                // failure (an error).
                if (response == GTK_RESPONSE_OK) {
                    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(u);
                    // The settings are a new object to be freed here; the printer and the page
                    // setup still belong to the dialog, so they are used before it is destroyed.
                    g_autoptr(GtkPrintSettings) chosen = gtk_print_unix_dialog_get_settings(u);
                    if (printer)
                        sendJob(p->name, p->path, printer, chosen, gtk_print_unix_dialog_get_page_setup(u),
                                p->result);
                    else
                        p->result.error("no-printer", "No printer was chosen");
                } else {
                    p->result.success(false);  // cancelled
                }
                // Comes last: destroying the dialog also ends the connection that owns the pending
                // data.
                gtk_widget_destroy(GTK_WIDGET(d));
            }),
            new Pending{name, path, result},
            [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); }, GConnectFlags(0));
        gtk_widget_show(dialog);
    }

    // Held without a reference: attachToView ties this object's life to the view's.
    GtkWidget* view_;
    nb::engine::MethodChannel channel_;
};

}  // namespace
}  // namespace nb::plugins

void printing_plugin_register_with_registrar(NbPluginRegistrar* registrar) {
    // No delete is needed here, as the view takes over the object.
    nb::plugins::attachToView(registrar, new nb::plugins::Printing(registrar));
}
