#pragma once
// Screen-space widgets drawn over the room: images and raw images stretched over their
// rectangles, and text in the pixel font.
namespace engine {

class World;
struct DrawOrder;
struct Picture;

// The images, raw images and texts of the widgets `order` collected, in its order, over the picture.
void drawWidgets(Picture& picture, World& world, DrawOrder& order);

}  // namespace engine
