#pragma once
// The way out of the title and the introduction: the full-screen fade darkens and then loads
// its next scene. A reveal still running on the panel (the scene's own, for about its first
// second) would cancel the darkening frame by frame and leave the screen half dark for good,
// so the fade's running steps end first and the darkening goes on from the alpha it finds.
namespace game {

class Fading;

void fadeToNextScene(Fading& fading, bool showPanel);

}  // namespace game
