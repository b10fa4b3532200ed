/*
 * Collects tasks and carries them through three steps: a tick callback at the start of a frame,
 * the frame clock's after-paint signal, then one post to the main queue. Each later step holds a
 * weak pointer to alive_, so it can tell that the owner has gone.
 */
#include "ui/widgets/frame_tasks.h"

#include "base/main_queue.h"
#include "ui/guard.h"
#include "ui/widgets/tick_callback.h"

namespace nb {
namespace {

// One "after-paint" hand-off of a frame clock: fires once, then lets go.
struct AfterPaint {
    std::weak_ptr<bool> alive;
    std::function<void()> done;
    gulong handler = 0;
};

void afterPaint(GdkFrameClock* clock, gpointer data) {
    auto* hand = static_cast<AfterPaint*>(data);
    g_signal_handler_disconnect(clock, hand->handler);
    // The owner may be destroyed between the tick and the paint, and done holds a plain pointer to
    // it.
    if (!hand->alive.expired()) hand->done();
    delete hand;
}

}  // namespace

FrameTasks::FrameTasks(Gtk::Widget& widget) : widget_(widget) {}

FrameTasks::~FrameTasks() {
    *alive_ = false;
    alive_.reset();
    removeTickCallback(widget_.gobj(), tick_);
}

void FrameTasks::afterNextFrame(std::function<void()> task) {
    pending_.push_back(std::move(task));
    // One tick callback serves all tasks that arrive before it fires.
    if (!tick_) tick_ = gtk_widget_add_tick_callback(widget_.gobj(), &FrameTasks::onTick, this, nullptr);
    widget_.queue_draw();
}

gboolean FrameTasks::onTick(GtkWidget*, GdkFrameClock* clock, gpointer data) {
    auto* self = static_cast<FrameTasks*>(data);
    self->tick_ = 0;
    // The frame that begins now is drawn before its after-paint phase.
    auto* hand = new AfterPaint{self->alive_, [self] { self->frameDrawn(); }};
    hand->handler = g_signal_connect(clock, "after-paint", G_CALLBACK(afterPaint), hand);
    return G_SOURCE_REMOVE;
}

void FrameTasks::frameDrawn() {
    // Emptied first, so a task added by a running task waits for another frame.
    auto tasks = std::exchange(pending_, {});
    MainQueue::post([tasks = std::move(tasks), alive = std::weak_ptr<bool>(alive_)] {
        for (const auto& task : tasks) {
            if (alive.expired()) return;
            guard("after frame", task);
        }
    });
}

}  // namespace nb
