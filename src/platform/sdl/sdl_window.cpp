/*
 * Opens an SDL window, its renderer and one streaming texture of the native size, and shows
 * pictures through that texture. open() makes the three in that order and stops with an error text
 * at the first that fails; the destructor then frees whatever was made. present() uploads a
 * picture only if its pixels differ from the copy kept in uploaded_, and draws the texture either
 * way.
 */
#include "platform/sdl/sdl_window.h"

#include "platform/drawing/picture.h"
#include "platform/sdl/window_scale.h"
#include "platform/content/settings.h"

namespace engine {

namespace {
constexpr double kDefaultRefreshRate = 60;

// An accelerated renderer that waits for the display; where there is none (a dummy video
// driver, no GPU), SDL's software renderer.
SDL_Renderer* createRenderer(SDL_Window* window) {
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Settings& settings, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow);
  w->width_ = settings.nativeWidth;
  w->height_ = settings.nativeHeight;
  // Starts at the native size, so if neither query fills it in the scale comes out as 1.
  SDL_Rect desktop{0, 0, w->width_, w->height_};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
  const int scale = wholeWindowScale(desktop.w, desktop.h, w->width_, w->height_);

  // SDL reads this hint when a texture is made, so it has to be set before SDL_CreateTexture
  // below.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  w->window_ = SDL_CreateWindow("Driftblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w->width_ * scale,
                                w->height_ * scale, SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, w->width_, w->height_);
  w->renderer_ = createRenderer(w->window_);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Asks what the renderer really does: the software fallback is created without asking for vsync.
  SDL_GetRendererInfo(w->renderer_, &info);
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // With whole scaling, a picture 320 wide in a window 1000 wide is drawn at 3 times, 960 pixels,
  // leaving bars of 20 on each side (if the height allows 3 as well).
  SDL_RenderSetLogicalSize(w->renderer_, w->width_, w->height_);
  SDL_RenderSetIntegerScale(w->renderer_, SDL_TRUE);
  w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STREAMING, w->width_, w->height_);
  if (!w->texture_) {
    error = std::string("cannot make the picture's texture: ") + SDL_GetError();
    return nullptr;
  }
  return w;
}

SdlWindow::~SdlWindow() {
  // Reverse order of creation, since the texture belongs to the renderer and the renderer to the
  // window. Members may be null when open() gave up early.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::present(const Picture& picture) {
  // The texture's size and row length are fixed, so a picture of another size is not uploaded and
  // the last one is shown again.
  if (picture.width == width_ && picture.height == height_ && picture.pixels != uploaded_) {
    SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), width_ * static_cast<int>(sizeof(std::uint32_t)));
    uploaded_ = picture.pixels;
    ++uploads_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// An empty copy equals no picture that has pixels, so the comparison in present() fails and the
// upload happens.
void SdlWindow::textureLost() { uploaded_.clear(); }

void SdlWindow::hide() { SDL_HideWindow(window_); }

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen()); }

void SdlWindow::setFullscreen(bool full) { SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

// SDL's desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen
// counts.
bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

double SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a refresh rate of 0 when it does not know it; the default then stands in.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return kDefaultRefreshRate;
}

}  // namespace engine
