#include "console/backends/sdl_window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "console/console.h"
#include "console/cp1251.h"

namespace console {

namespace {

// The window's client area and its button, at scale 1.
constexpr int kClientWidth = 802;
constexpr int kClientHeight = 687;
constexpr SDL_Rect kButton = {352, 656, 75, 25};
// Room for the title bar and frame that the desktop adds around the client area.
constexpr int kDecorationAllowance = 48;

int FittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kClientWidth, (usable.h - kDecorationAllowance) / kClientHeight));
}

[[noreturn]] void SdlFailure(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

int KeypadDigit(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_0: return '0';
    case SDLK_KP_1: return '1';
    case SDLK_KP_2: return '2';
    case SDLK_KP_3: return '3';
    case SDLK_KP_4: return '4';
    case SDLK_KP_5: return '5';
    case SDLK_KP_6: return '6';
    case SDLK_KP_7: return '7';
    case SDLK_KP_8: return '8';
    case SDLK_KP_9: return '9';
    default: return 0;
  }
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(int scale, const std::string& fontFile) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) SdlFailure("cannot open a window");
  scale_ = scale > 0 ? scale : FittingScale();
  window_ = SDL_CreateWindow("Mirrorgate", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kClientWidth * scale_, kClientHeight * scale_, SDL_WINDOW_SHOWN);
  if (!window_) SdlFailure("cannot open a window");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) SdlFailure("cannot draw in the window");
  glyphs_ = std::make_unique<TtfGlyphs>(fontFile, scale_);
  picture_ = std::make_unique<Picture>(scale_, glyphs_.get());
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               picture_->Width(), picture_->Height());
  if (!texture_) SdlFailure("cannot draw in the window");

  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 11 * scale_);
  if (font) {
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Start", SDL_Color{0, 0, 0, 255})) {
      caption_ = SDL_CreateTextureFromSurface(renderer_, text);
      captionW_ = text->w;
      captionH_ = text->h;
      SDL_FreeSurface(text);
    }
    TTF_CloseFont(font);
  }
  SDL_StartTextInput();
}

SdlWindowBackend::~SdlWindowBackend() {
  if (caption_) SDL_DestroyTexture(caption_);
  if (texture_) SDL_DestroyTexture(texture_);
  picture_.reset();
  glyphs_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowBackend::OnButton(int x, int y) const {
  const SDL_Point point{x / scale_, y / scale_};
  return SDL_PointInRect(&point, &kButton);
}

bool SdlWindowBackend::WaitForStart() {
  SDL_Event event;
  for (;;) {
    PresentIfChanged();
    if (!SDL_WaitEvent(&event)) SdlFailure("the window stopped answering");
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && OnButton(event.button.x, event.button.y)) {
          button_ = ButtonState::Pressed;
          needPresent_ = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (button_ == ButtonState::Pressed) {
          button_ = ButtonState::Ready;
          needPresent_ = true;
          if (OnButton(event.button.x, event.button.y)) {
            button_ = ButtonState::Disabled;
            return true;
          }
        }
        break;
      case SDL_KEYDOWN:
        // The button has the focus, so Enter and Space press it.
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
            event.key.keysym.sym == SDLK_SPACE) {
          button_ = ButtonState::Disabled;
          needPresent_ = true;
          SDL_FlushEvent(SDL_TEXTINPUT);
          return true;
        }
        break;
      case SDL_WINDOWEVENT:
        needPresent_ = true;
        break;
      default:
        break;
    }
  }
}

bool SdlWindowBackend::DeliverText(const char* utf8) {
  const std::string_view text(utf8);
  for (std::size_t pos = 0; pos < text.size();) {
    const int byte = cp1251::FromUnicode(cp1251::NextCodePoint(text, pos));
    if (byte > 0) pendingKeys_.push_back(static_cast<std::uint8_t>(byte));
  }
  if (pendingKeys_.empty()) return false;
  DeliverKey(pendingKeys_.front());
  pendingKeys_.pop_front();
  return true;
}

bool SdlWindowBackend::HandleGameEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed{};
    case SDL_TEXTINPUT:
      return DeliverText(event.text.text);
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = event.key.keysym.sym;
      if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) DeliverKey(kKeyEnter);
      else if (sym == SDLK_ESCAPE) DeliverKey(kKeyEsc);
      else if (sym == SDLK_BACKSPACE) DeliverKey(kKeyBackspace);
      // With Num Lock off the keypad sends no text; its digits still move the hero.
      else if (KeypadDigit(sym) && !(event.key.keysym.mod & KMOD_NUM)) DeliverKey(static_cast<std::uint8_t>(KeypadDigit(sym)));
      else return false;
      return true;
    }
    case SDL_WINDOWEVENT:
      needPresent_ = true;
      return false;
    default:
      return false;
  }
}

void SdlWindowBackend::PumpMessages(bool wait) {
  // Keys typed ahead stay queued, one delivered per pump, so none is lost to the mailbox.
  if (!pendingKeys_.empty()) {
    DeliverKey(pendingKeys_.front());
    pendingKeys_.pop_front();
    return;
  }
  PresentIfChanged();
  SDL_Event event;
  if (wait) {
    if (!SDL_WaitEvent(&event)) SdlFailure("the window stopped answering");
    if (HandleGameEvent(event)) return;
  }
  while (SDL_PollEvent(&event))
    if (HandleGameEvent(event)) return;
}

void SdlWindowBackend::DrawButton() {
  const SDL_Rect r{kButton.x * scale_, kButton.y * scale_, kButton.w * scale_, kButton.h * scale_};
  const bool pressed = button_ == ButtonState::Pressed;
  SDL_SetRenderDrawColor(renderer_, pressed ? 0xCC : 0xE1, pressed ? 0xE4 : 0xE1, pressed ? 0xF7 : 0xE1, 255);
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawColor(renderer_, 0xAD, 0xAD, 0xAD, 255);
  if (button_ == ButtonState::Ready) SDL_SetRenderDrawColor(renderer_, 0x00, 0x78, 0xD7, 255);
  for (int i = 0; i < scale_; ++i) {
    const SDL_Rect border{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
    SDL_RenderDrawRect(renderer_, &border);
  }
  if (!caption_) return;
  SDL_SetTextureAlphaMod(caption_, button_ == ButtonState::Disabled ? 100 : 255);
  const SDL_Rect text{r.x + (r.w - captionW_) / 2, r.y + (r.h - captionH_) / 2, captionW_, captionH_};
  SDL_RenderCopy(renderer_, caption_, nullptr, &text);
}

void SdlWindowBackend::Present() {
  const PixelRect dirty = picture_->TakeDirty();
  if (!dirty.Empty()) {
    const SDL_Rect area{dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top};
    SDL_UpdateTexture(texture_, &area, picture_->Pixels() + dirty.top * picture_->Width() + dirty.left,
                      picture_->Width() * 4);
  }
  SDL_SetRenderDrawColor(renderer_, 0xF0, 0xF0, 0xF0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect whole{0, 0, picture_->Width(), picture_->Height()};
  SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
  DrawButton();
  SDL_RenderPresent(renderer_);
  needPresent_ = false;
}

void SdlWindowBackend::PresentIfChanged() {
  if (needPresent_ || picture_->HasChanges()) Present();
}

void SdlWindowBackend::Sleep(int milliseconds) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
  for (;;) {
    PumpMessages(false);
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(deadline - now, 10)));
  }
}

}  // namespace console
