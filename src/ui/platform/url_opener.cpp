/*
 * Sends an address to the platform side over one channel made at first use, either to ask whether
 * it can be opened or to open it.
 */
#include "ui/platform/url_opener.h"

#include "nembrasky/channels.h"

namespace nb {

namespace {
const MethodChannel& channel() {
    static MethodChannel c(NB_URL_OPENER_CHANNEL);
    return c;
}
}  // namespace

void UrlOpener::canLaunch(const std::string& url, std::function<void(bool)> onResult, MethodChannel::OnError onError) {
    channel().invoke(
        "canLaunch", {{"url", url}},
        [onResult, onError](const Json& r) {
            // Without this check get<bool>() would throw on another type, and onError would not be
            // told.
            if (!r.is_boolean()) {
                if (onError) onError({"bad-reply", "canLaunch did not answer true or false", r});
                return;
            }
            if (onResult) onResult(r.get<bool>());
        },
        onError);
}

void UrlOpener::launch(const std::string& url, std::function<void()> onDone, MethodChannel::OnError onError) {
    channel().invoke(
        "launch", {{"url", url}},
        [onDone](const Json&) {
            // The content of the answer is ignored; its arrival means success.
            if (onDone) onDone();
        },
        onError);
}

}  // namespace nb
