/*
 * Lists printers and sends PDF jobs to the native side over one shared method channel, translating
 * between its JSON and the program's types. Both ways of printing call the same method, and the
 * presence of a "printer" argument tells them apart. Failures of the channel go straight to the
 * caller's onError.
 */
#include "ui/platform/printing.h"

#include "nembrasky/channels.h"

namespace nb {

namespace {

const MethodChannel& channel() {
    static MethodChannel c(NB_PRINTING_CHANNEL);
    return c;
}

Json jobArgs(const PrintJob& job) {
    Json settings = Json::object();
    for (const auto& [key, value] : job.settings) settings[key] = value;
    return {{"name", job.name}, {"path", job.pdfPath}, {"settings", settings}};
}

}  // namespace

Printer Printer::fromMap(const Json& map) {
    if (!map.is_object() || !map.contains("name") || !map["name"].is_string())
        throw std::invalid_argument("a printer has a name");
    Printer p;
    p.name = map["name"].get<std::string>();
    // Absent keys take the defaults, but a present key of the wrong type throws, as a missing name
    // does.
    p.location = map.value("location", std::string());
    p.comment = map.value("comment", std::string());
    p.isDefault = map.value("isDefault", false);
    p.isVirtual = map.value("isVirtual", false);
    p.isAvailable = map.value("isAvailable", false);
    p.acceptsPdf = map.value("acceptsPdf", false);
    return p;
}

void Printing::listPrinters(std::function<void(const std::vector<Printer>&)> onResult,
                            MethodChannel::OnError onError) {
    channel().invoke(
        "listPrinters", nullptr,
        [onResult, onError](const Json& r) {
            std::vector<Printer> printers;
            try {
                if (!r.is_array()) throw std::invalid_argument("the printers are a list");
                // One malformed entry rejects the whole list as "bad-reply"; no partial list is
                // delivered.
                for (const auto& item : r) printers.push_back(Printer::fromMap(item));
            } catch (const std::exception& e) {
                if (onError) onError({"bad-reply", e.what(), r});
                return;
            }
            // Outside the try block, so an exception from the caller's own code is not reported as
            // a bad reply.
            if (onResult) onResult(printers);
        },
        onError);
}

void Printing::printWithDialog(const PrintJob& job, std::function<void(bool)> onResult,
                               MethodChannel::OnError onError) {
    channel().invoke(
        "printPdf", jobArgs(job),
        [onResult](const Json& r) {
            // Anything but a boolean true counts as not printed.
            if (onResult) onResult(r.is_boolean() && r.get<bool>());
        },
        onError);
}

void Printing::printTo(const std::string& printer, const PrintJob& job, std::function<void()> onDone,
                       MethodChannel::OnError onError) {
    Json args = jobArgs(job);
    args["printer"] = printer;
    channel().invoke(
        "printPdf", args,
        [onDone](const Json&) {
            // The reply's content is ignored; arriving without an error is enough.
            if (onDone) onDone();
        },
        onError);
}

}  // namespace nb
