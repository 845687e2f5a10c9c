// The game's window: the console picture scaled by a whole factor, with the Start button
// under it. Keys arrive as text input (so any keyboard layout types what it shows) plus
// Enter, Esc and Backspace from key-down events.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "console/backend.h"
#include "console/backends/ttf_glyphs.h"
#include "console/picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace console {

class SdlWindowBackend : public Backend {
 public:
  // scale 0: the largest whole factor whose window fits the display.
  // Throws std::runtime_error when no window can be opened.
  SdlWindowBackend(int scale, const std::string& fontFile);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  Picture& ConsolePicture() { return *picture_; }
  // Shows the window until Start is clicked (or Enter or Space pressed on it): true; or
  // until the window is closed: false. The button is disabled when this returns true.
  bool WaitForStart();

  void PumpMessages(bool wait) override;
  void Present() override;
  void Sleep(int milliseconds) override;

 private:
  enum class ButtonState { Ready, Pressed, Disabled };
  // Returns true when the event delivered a key to the console.
  bool HandleGameEvent(const SDL_Event& event);
  bool DeliverText(const char* utf8);
  bool OnButton(int x, int y) const;
  void DrawButton();
  void PresentIfChanged();

  int scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* caption_ = nullptr;
  int captionW_ = 0, captionH_ = 0;
  std::unique_ptr<TtfGlyphs> glyphs_;
  std::unique_ptr<Picture> picture_;
  ButtonState button_ = ButtonState::Ready;
  bool needPresent_ = true;
  std::deque<std::uint8_t> pendingKeys_;
};

}  // namespace console
