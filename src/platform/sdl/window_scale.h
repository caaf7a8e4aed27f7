#pragma once
// How big the window starts: the native picture scaled by a whole factor, so every picture
// pixel becomes the same square of screen pixels.
namespace engine {

constexpr int kMostWindowScale = 5;

// The largest whole factor at which a native picture fits in the available area; at least 1
// (a desktop smaller than the picture still gets a window), at most `most`.
int wholeWindowScale(int availableWidth, int availableHeight, int nativeWidth, int nativeHeight,
                     int most = kMostWindowScale);

}  // namespace engine
