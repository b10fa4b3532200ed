#pragma once
// The application's client of the printing plug-in. A document is printed as
// a PDF file (cairo draws one): through the print dialog, or straight to a
// named printer.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/platform/engine.h"

namespace nb {

struct Printer {
    std::string name;
    std::string location;
    std::string comment;
    bool isDefault = false;
    bool isVirtual = false;   // e.g. printing to a file
    bool isAvailable = false; // accepting jobs
    bool acceptsPdf = false;  // only such printers can take our documents

    static Printer fromMap(const Json& map);
};

struct PrintJob {
    std::string name;     // the job's name, shown in the dialog and the queue
    std::string pdfPath;  // the document
    // Print settings of the toolkit ("output-uri", "n-copies", ...).
    std::map<std::string, std::string> settings;
};

class Printing {
public:
    Printing() = delete;
    static void listPrinters(std::function<void(const std::vector<Printer>&)> onResult,
                             MethodChannel::OnError onError);
    // Shows the print dialog; onResult(false) when the user cancels it.
    static void printWithDialog(const PrintJob& job, std::function<void(bool)> onResult, MethodChannel::OnError onError);
    // Sends the document to the printer of that name without a dialog.
    static void printTo(const std::string& printer, const PrintJob& job, std::function<void()> onDone,
                        MethodChannel::OnError onError);
};

}  // namespace nb
