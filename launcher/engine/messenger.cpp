// Channels between the native side and the application, and the main-loop
// queue that makes every delivery asynchronous and ordered.
#include <deque>
#include <map>

#include "engine/engine.h"

// Created for each delivery to an application handler and owned by the application from then on;
// respond() frees it.
struct NbResponseHandle {
    nb::engine::Messenger::ReplyHandler onReply;
};

namespace nb::engine {

namespace {

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}
// The id of the installed idle source, 0 when there is none. It keeps post() from adding a second
// source while one is pending or running.
guint queueSource = 0;

gboolean runQueue(gpointer) {
    // Only the tasks present now: a task that posts another lets the main
    // loop turn before the new one runs.
    auto n = queue().size();
    // With two tasks queued, n is 2; if the first posts a third, that one stays behind and the
    // source is kept for another turn.
    while (n-- > 0 && !queue().empty()) {
        // The task leaves the queue before it runs, since it may itself call post() and change the
        // deque.
        auto task = std::move(queue().front());
        queue().pop_front();
        try {
            // An exception must not unwind into GLib's C code. It is logged here and the tasks
            // behind it still run.
            task();
        } catch (const std::exception& e) {
            g_warning("Engine task failed: %s", e.what());
        } catch (...) {
            g_warning("Engine task failed");
        }
    }
    if (queue().empty()) {
        // Cleared along with the removal, or the next post() would take the source for a live one
        // and its task would never run.
        queueSource = 0;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void post(std::function<void()> task) {
    queue().push_back(std::move(task));
    // Default priority instead of the lower idle one, so deliveries don't wait behind redrawing.
    // The queue has no lock: post from the main thread.
    if (queueSource == 0) queueSource = g_idle_add_full(G_PRIORITY_DEFAULT, runQueue, nullptr, nullptr);
}

// Queued deliveries share ownership of this state, so they can still look up a handler after the
// Messenger is gone.
struct Messenger::State {
    std::map<std::string, Handler> nativeHandlers;
    struct AppHandler {
        NbMessageHandler handler;
        void* userData;
    };
    std::map<std::string, AppHandler> appHandlers;
};

namespace {

// Carries the reply of one application message. Copies of the shared pointer lead to the same
// object, so done_ holds for all of them, and when the last copy goes without an answer the
// destructor sends the empty reply.
class PendingResponse : public Messenger::Response {
public:
    explicit PendingResponse(Messenger::ReplyHandler onReply) : onReply_(std::move(onReply)) {}
    ~PendingResponse() override {
        if (!done_) deliver(std::nullopt);
    }
    void respond(std::optional<std::string> reply) override {
        if (done_) return;
        done_ = true;
        deliver(std::move(reply));
    }

private:
    void deliver(std::optional<std::string> reply) {
        if (!onReply_) return;
        // Moves the callback into the task, which therefore doesn't depend on this object any
        // more; the destructor may be what called us.
        post([onReply = std::move(onReply_), reply = std::move(reply)] { onReply(reply); });
    }
    Messenger::ReplyHandler onReply_;
    bool done_ = false;
};

}  // namespace

struct MessengerAccess {
    static Messenger* of(void* engine) { return static_cast<Messenger*>(engine); }

    static void send(void* engine, const char* channel, const char* message, NbReplyCallback reply,
                     void* userData) {
        of(engine)->sendFromApp(channel ? channel : "", message ? message : "",
                                [reply, userData](std::optional<std::string> text) {
                                    // The text belongs to this call, so the pointer ends with it;
                                    // a receiver that needs it longer copies it.
                                    if (reply) reply(text ? text->c_str() : nullptr, userData);
                                });
    }

    static void setMessageHandler(void* engine, const char* channel, NbMessageHandler handler, void* userData) {
        auto& handlers = of(engine)->state_->appHandlers;
        if (handler)
            handlers[channel ? channel : ""] = {handler, userData};
        else
            handlers.erase(channel ? channel : "");
    }

    // Copies the reply before queueing it, so the caller may release its buffer at once. The
    // handle is freed here and must not be used again, which is why a handler answers exactly
    // once.
    static void respond(void*, NbResponseHandle* response, const char* reply) {
        if (!response) return;
        std::optional<std::string> text;
        if (reply) text = reply;
        if (response->onReply)
            post([onReply = std::move(response->onReply), text = std::move(text)] { onReply(text); });
        delete response;
    }

    // Unlike messages this doesn't go through the queue: the exit handler runs inside the
    // application's call.
    static void exit(void* engine, int status) {
        auto* messenger = of(engine);
        if (messenger->exitHandler_) messenger->exitHandler_(status);
    }
};

// The table holds this object's address as its engine argument, so the Messenger has to stay where
// it is for as long as the table is in use.
Messenger::Messenger() : state_(std::make_shared<State>()) {
    api_.version = NB_ENGINE_API_VERSION;
    api_.engine = this;
    api_.send = &MessengerAccess::send;
    api_.set_message_handler = &MessengerAccess::setMessageHandler;
    api_.respond = &MessengerAccess::respond;
    api_.exit = &MessengerAccess::exit;
}

Messenger::~Messenger() { closeChannels(); }

void Messenger::closeChannels() {
    // Deliveries still queued find no handler and answer NULL.
    state_->nativeHandlers.clear();
    state_->appHandlers.clear();
    exitHandler_ = {};
}

void Messenger::setHandler(const std::string& channel, Handler handler) {
    if (handler)
        state_->nativeHandlers[channel] = std::move(handler);
    else
        state_->nativeHandlers.erase(channel);
}

void Messenger::sendFromApp(const std::string& channel, const std::string& message, ReplyHandler onReply) {
    // The handler is looked up at delivery, not at sending: one installed after this call but
    // before the task runs still gets the message. The task holds the state rather than the
    // Messenger itself.
    post([state = state_, channel, message, onReply = std::move(onReply)]() mutable {
        auto it = state->nativeHandlers.find(channel);
        if (it == state->nativeHandlers.end()) {
            if (onReply) onReply(std::nullopt);
            return;
        }
        // The handler may replace itself while it runs: call a copy.
        Handler handler = it->second;
        handler(message, std::make_shared<PendingResponse>(std::move(onReply)));
    });
}

void Messenger::sendToApp(const std::string& channel, const std::string& message, ReplyHandler onReply) {
    post([state = state_, channel, message, onReply = std::move(onReply)]() mutable {
        auto it = state->appHandlers.find(channel);
        if (it == state->appHandlers.end()) {
            if (onReply) onReply(std::nullopt);
            return;
        }
        // A copy, because the handler may remove or replace its own entry while it runs.
        auto handler = it->second;
        handler.handler(message.c_str(), new NbResponseHandle{std::move(onReply)}, handler.userData);
    });
}

}  // namespace nb::engine
