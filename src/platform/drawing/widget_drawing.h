#pragma once
// Screen-space widgets drawn over the room: images and raw images stretched over their
// rectangles, and text in the pixel font.
#include <vector>

namespace engine {

class GameObject;
class World;
struct Picture;

// The widgets of one object (its images, raw images and texts) over the picture. `columns` is
// storage for the texel column of each screen column.
void drawWidgets(Picture& picture, World& world, GameObject& object, std::vector<int>& columns);

}  // namespace engine
