#pragma once
// The start-up registration of the screens: the root view's home, and every
// entry of HomeActions and FramePages that a screen of this program fills.
// A new screen adds its line to installScreens() (screens.cpp).
namespace nb {

// Called once by the entry point, after App::init and before MyApp::start.
void installScreens();

}  // namespace nb
