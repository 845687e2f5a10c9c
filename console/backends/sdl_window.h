// The game's window: the console picture with the Start button under it (the picture
// alone once the game has started), scaled to fill the window at any size, maximised or
// full screen (F11 or Alt+Enter), black around it, with glyphs made for the actual cell
// size. A window destroyed from outside counts as closed. Keys arrive as text input (so any keyboard layout types what
// it shows), Enter, Esc and Backspace from key-down events, and the navigation keys as
// named keys. Only what changed is drawn and shown; while the frame is dragged the picture
// is stretched, and drawn afresh for the size the drag stops at.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/backends/ttf_glyphs.h"
#include "console/backends/window_layout.h"
#include "console/picture.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace console {

class SdlWindowBackend : public Backend {
 public:
  // scale 0: the largest size that fits the screen; a window never opens larger than that.
  // Throws std::runtime_error when no window can be opened.
  SdlWindowBackend(double scale, const std::string& fontFile);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  Picture& ConsolePicture() { return *picture_; }
  // Shows the window until Start is clicked (or Enter or Space pressed on it): true; or
  // until the window is closed: false. The button is disabled when this returns true.
  bool WaitForStart();
  // The button row goes and the picture alone fills the window: the game has started, or
  // has something to say before it ends.
  void Begin();

  void PumpMessages(bool wait) override;
  void Present() override;
  void Sleep(int milliseconds) override;

 private:
  enum class ButtonState { Ready, Pressed, Disabled };
  // A drag of the window's frame has stopped once its size has stood this long.
  static constexpr int kDragSettleMs = 150;
  // The least time between two pictures of a drag.
  static constexpr int kStretchFrameMs = 40;
  bool WaitForEvent(SDL_Event& event);
  // Window sizes and the full screen keys, in every state; true when the event is used up.
  bool HandleWindowEvent(const SDL_Event& event);
  // Returns true when the event delivered a key to the console.
  bool HandleGameEvent(const SDL_Event& event);
  void PlaceOnScreen(double scale);
  void ToggleFullScreen();
  bool DeliverText(const char* utf8);
  bool OnButton(int x, int y) const;
  void SetButton(ButtonState state);

  // Drawing (sdl_window_paint.cpp).
  void Relayout();
  void MakeCaption();
  void PaintSurroundings();
  void PaintWhole();
  // While the frame is dragged: the picture drawn for an earlier size, stretched.
  void PaintStretched();
  void PaintButton();
  // Copies the picture's changed areas into the window; returns where they went.
  std::vector<SDL_Rect> CopyChanges();
  void PresentIfChanged();

  std::string fontFile_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's own, valid until its size changes
  SDL_Surface* caption_ = nullptr;
  WindowLayout layout_;
  TtfGlyphs* GlyphsFor(PixelSize cell);
  std::vector<std::unique_ptr<TtfGlyphs>> glyphs_;  // the latest cell size last
  std::unique_ptr<Picture> picture_;
  ButtonState button_ = ButtonState::Ready;
  bool paintWhole_ = true;
  bool paintButton_ = false;
  bool maximisedBeforeFullScreen_ = false;
  bool relayoutPending_ = false;
  bool dragging_ = false;
  bool stretchedShown_ = false;  // the stretched picture is the window's latest size
  std::uint64_t lastSizeChange_ = 0;  // in SDL ticks
  std::uint64_t lastStretch_ = 0;
  std::deque<std::uint8_t> pendingKeys_;
};

}  // namespace console
