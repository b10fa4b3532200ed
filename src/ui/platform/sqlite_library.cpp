/*
 * Asks the platform side which SQLite library is in use and how it was built, over one channel
 * made at first use. The outer shape of an answer is checked before the caller sees it: a wrong
 * one goes to onError as bad-reply, the same callback that receives a failed request.
 */
#include "ui/platform/sqlite_library.h"

#include "nembrasky/channels.h"

namespace nb {

namespace {
const MethodChannel& channel() {
    static MethodChannel c(NB_SQLITE_LIBRARY_CHANNEL);
    return c;
}
}  // namespace

void SqliteLibrary::libraryInfo(std::function<void(const SqliteLibraryInfo&)> onResult,
                                MethodChannel::OnError onError) {
    channel().invoke(
        "libraryInfo", nullptr,
        [onResult, onError](const Json& r) {
            // Only the version is required; the other fields fall back to an empty text, 0 or
            // false when absent.
            if (!r.is_object() || !r.contains("version") || !r["version"].is_string()) {
                if (onError) onError({"bad-reply", "No library version in the answer", r});
                return;
            }
            SqliteLibraryInfo info;
            info.path = r.value("path", std::string());
            info.version = r["version"].get<std::string>();
            info.versionNumber = r.value("versionNumber", 0);
            info.sourceId = r.value("sourceId", std::string());
            info.threadSafe = r.value("threadSafe", false);
            if (onResult) onResult(info);
        },
        onError);
}

void SqliteLibrary::compileOptions(std::function<void(const std::vector<std::string>&)> onResult,
                                   MethodChannel::OnError onError) {
    channel().invoke(
        "compileOptions", nullptr,
        [onResult, onError](const Json& r) {
            std::vector<std::string> options;
            // An answer that is not a list is looped over as an empty one. Entries that are not
            // texts are dropped: ["A", 5, "B"] gives A and B.
            for (const auto& o : r.is_array() ? r : Json::array())
                if (o.is_string()) options.push_back(o.get<std::string>());
            if (!r.is_array()) {
                if (onError) onError({"bad-reply", "The compile options are a list", r});
                return;
            }
            if (onResult) onResult(options);
        },
        onError);
}

}  // namespace nb
