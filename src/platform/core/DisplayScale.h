#pragma once
// The primary screen's device pixel ratio, readable from any thread (QScreen
// itself belongs to the main thread). 2 when there is no screen.
namespace DisplayScale {

// The current scale. On the main thread the first call starts following the
// primary screen; elsewhere, until that has happened, it answers 2.
double current();
// Starts following the primary screen (main thread; idempotent).
void trackPrimaryScreen();
// A fixed scale that overrides the screen; 0 or less goes back to the screen.
void setFixed(double scale);

} // namespace DisplayScale
