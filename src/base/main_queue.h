#pragma once
// The one ordered delivery queue of the program, served by the GLib main loop
// (the default main context, which GTK runs). Everything that is "delivered
// later" goes through it: the streams of the manager of open horoscopes, the
// before-close stream and the event bus. Tasks run in the order in which they
// were posted, each in a later turn of the loop than the call that posted it;
// a task never runs inside the post call.
//
// post() may be called from any thread (the birth-time search worker sends its
// messages to the user-interface thread this way); the tasks always run on the
// thread that runs the default main context.
#include <cstddef>
#include <functional>

namespace nb {

class MainQueue {
public:
    MainQueue() = delete;
    using Task = std::function<void()>;

    // Appends a task. Safe from any thread. A task that throws is reported on
    // standard error; the tasks after it still run.
    static void post(Task task);
    // Runs the task once, on the main loop, after `milliseconds` have passed.
    static void postDelayed(unsigned milliseconds, Task task);
    // Number of tasks posted and not yet run.
    static std::size_t pending();
};

}  // namespace nb
