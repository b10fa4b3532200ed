/*
 * Asks about the modified radix charts one at a time, then closes everything or nothing. run puts
 * the callbacks into a shared Flow; next asks about the first chart still waiting, and answered
 * saves it or puts it in letGo before calling next again. Each round searches the open horoscopes
 * afresh, so a chart opened, closed or modified between two questions is taken into account. Every
 * way out goes through finish.
 */
#include "controllers/close_all.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "session/horoscope_manager.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

struct Flow : std::enable_shared_from_this<Flow> {
    CloseAll::Ask ask;
    std::function<void(const std::string&)> onError;
    std::function<void(bool)> done;
    // Answered No: they close unsaved.
    std::vector<std::shared_ptr<RadixHoroscope>> letGo;

    void finish(bool closed) {
        // Closing comes first, so done already sees the horoscopes closed.
        if (closed) HoroscopeManager::closeAll();
        if (done) done(closed);
    }

    // The first open radix chart with unsaved changes that has no answer yet.
    std::shared_ptr<RadixHoroscope> nextQuestion() const {
        for (const auto& h : HoroscopeManager::horoscopes()) {
            auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h);
            if (radix && radix->isModified && std::find(letGo.begin(), letGo.end(), radix) == letGo.end())
                return radix;
        }
        return nullptr;
    }

    void next() {
        const auto h = nextQuestion();
        if (!h) return finish(true);
        // The callback holds the Flow and the chart, so both outlive run when the answer comes
        // later.
        ask(h, [self = shared_from_this(), h](std::optional<bool> answer) { self->answered(h, answer); });
    }

    void answered(const std::shared_ptr<RadixHoroscope>& h, std::optional<bool> answer) {
        if (!answer) return finish(false);
        if (*answer) {
            try {
                h->save();
            } catch (const std::exception& e) {
                if (onError) onError(e.what());
                return finish(false);
            }
            // A save that left the mark (nothing written) is not asked again.
            if (h->isModified) letGo.push_back(h);
        } else {
            // The chart stays modified after a No; without this entry next would ask about it
            // forever.
            letGo.push_back(h);
        }
        next();
    }
};

}  // namespace

void CloseAll::run(Ask ask, std::function<void(const std::string&)> onError, std::function<void(bool)> done) {
    auto flow = std::make_shared<Flow>();
    flow->ask = std::move(ask);
    flow->onError = std::move(onError);
    flow->done = std::move(done);
    flow->next();
}

}  // namespace nb
