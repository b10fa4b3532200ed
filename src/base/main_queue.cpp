#include "base/main_queue.h"

#include <glib.h>

#include <deque>
#include <exception>
#include <iostream>
#include <mutex>
#include <utility>

namespace nb {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<MainQueue::Task> tasks;
    bool scheduled = false;  // an idle source is attached and will run
};

Queue& queue() {
    static Queue* q = new Queue();  // never destroyed: tasks may be posted during exit
    return *q;
}

void runGuarded(const MainQueue::Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        std::cerr << "Unhandled error in a delivered task: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unhandled error in a delivered task" << std::endl;
    }
}

// One turn: runs the tasks that were queued when the turn began. Tasks posted
// by those tasks wait for the next turn, so a listener that publishes never
// sees its own item inside its own call.
gboolean dispatch(gpointer) {
    Queue& q = queue();
    std::size_t count;
    {
        std::lock_guard lock(q.mutex);
        count = q.tasks.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        MainQueue::Task task;
        {
            std::lock_guard lock(q.mutex);
            task = std::move(q.tasks.front());
            q.tasks.pop_front();
        }
        runGuarded(task);
    }
    std::lock_guard lock(q.mutex);
    if (q.tasks.empty()) {
        q.scheduled = false;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

void attach(GSource* source) {
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

}  // namespace

void MainQueue::post(Task task) {
    Queue& q = queue();
    bool schedule = false;
    {
        std::lock_guard lock(q.mutex);
        q.tasks.push_back(std::move(task));
        if (!q.scheduled) {
            q.scheduled = true;
            schedule = true;
        }
    }
    if (schedule) {
        GSource* source = g_idle_source_new();
        g_source_set_priority(source, G_PRIORITY_DEFAULT);
        g_source_set_callback(source, dispatch, nullptr, nullptr);
        attach(source);
    }
}

void MainQueue::postDelayed(unsigned milliseconds, Task task) {
    auto* held = new Task(std::move(task));
    GSource* source = g_timeout_source_new(milliseconds);
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            runGuarded(*static_cast<Task*>(data));
            return G_SOURCE_REMOVE;
        },
        held, [](gpointer data) { delete static_cast<Task*>(data); });
    attach(source);
}

std::size_t MainQueue::pending() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

}  // namespace nb
