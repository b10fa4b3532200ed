#pragma once
// The application's start in the engine: the toolkit bindings, the window
// (ready step, show, focus, title) and then the rest of the start-up.
#include <functional>
#include <string>

#include "ui/platform/window_manager.h"

namespace nb {

class Startup {
public:
    Startup() = delete;

    // The options of the window's ready step: the application draws its own
    // caption, so the title bar and its buttons are hidden; the background is
    // fully transparent; the window keeps its taskbar entry.
    static WindowOptions windowOptions();

    // Runs the start: binds the toolkit, attaches the engine, registers the
    // fonts, initialises
    // window control and asks for its ready step (whose callback shows and
    // focuses the window and titles it "Nembrasky"); once window control is
    // initialised, runs `init`. When window control cannot be initialised or
    // `init` throws, the error is shown in a message window, and closing that
    // window ends the program with status 1. Returns the entry point's status
    // (0: running).
    static int run(const NbEngineApi* api, std::function<void()> init);

    // Makes the program's fonts known to fontconfig and has the toolkit's
    // text layout start afresh, so that every later text finds them.
    // Throws AppError when they cannot be loaded.
    static void registerFonts();

    // The message window of a failed start; closing it ends the program with
    // status 1.
    static void showFatalError(const std::string& message);
};

}  // namespace nb
