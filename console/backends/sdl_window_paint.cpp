// Drawing the window: the picture and the button laid out for the window's size, and on
// each present only the areas of the picture that changed, copied straight to the window.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "console/backends/sdl_window.h"
#include "console/backends/x11_window.h"

namespace console {

namespace {

constexpr Uint8 kFace = 0xF0;  // the dialog grey of the button row

SDL_Rect ToSdl(const WindowRect& r) { return {r.x, r.y, r.w, r.h}; }

void FillSurface(SDL_Surface* surface, const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, red, green, blue));
}

// Black everywhere but the picture, which is about to be drawn over anyway.
void FillAround(SDL_Surface* surface, const WindowRect& r) {
  const int right = r.x + r.w, bottom = r.y + r.h;
  for (const SDL_Rect band : {SDL_Rect{0, 0, surface->w, r.y}, SDL_Rect{0, bottom, surface->w, surface->h - bottom},
                              SDL_Rect{0, r.y, r.x, r.h}, SDL_Rect{right, r.y, surface->w - right, r.h}})
    if (band.w > 0 && band.h > 0) FillSurface(surface, band, 0, 0, 0);
}

}  // namespace

void SdlWindowBackend::Relayout() {
  relayoutPending_ = false;
  stretchedShown_ = false;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  layout_ = LayOut(width, height, button_ != ButtonState::Disabled);
  const WindowRect& area = layout_.picture;
  if (!picture_ || picture_->Width() != area.w || picture_->Height() != area.h) {
    TtfGlyphs* glyphs = GlyphsFor(Picture::CellFor(area.w, area.h));
    if (picture_) picture_->Resize(area.w, area.h, glyphs);
    else picture_ = std::make_unique<Picture>(area.w, area.h, glyphs);
  }
  MakeCaption();
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  paintWhole_ = true;
}

// A drag goes back and forth over the same few cell sizes: their glyphs, rasterised once,
// are kept for the next pass (the picture's own glyphs are never the ones let go).
TtfGlyphs* SdlWindowBackend::GlyphsFor(PixelSize cell) {
  constexpr std::size_t kKeptSizes = 6;
  for (std::size_t i = 0; i < glyphs_.size(); ++i)
    if (glyphs_[i]->Cell() == cell) {
      std::rotate(glyphs_.begin() + static_cast<std::ptrdiff_t>(i), glyphs_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  glyphs_.end());
      return glyphs_.back().get();
    }
  if (glyphs_.size() == kKeptSizes) glyphs_.erase(glyphs_.begin());
  glyphs_.push_back(std::make_unique<TtfGlyphs>(fontFile_, cell));
  return glyphs_.back().get();
}

void SdlWindowBackend::MakeCaption() {
  if (caption_) SDL_FreeSurface(caption_);
  caption_ = nullptr;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), std::max(6, static_cast<int>(std::lround(11 * layout_.scale))));
  if (!font) return;
  caption_ = TTF_RenderUTF8_Blended(font, "Start", SDL_Color{0, 0, 0, 255});
  TTF_CloseFont(font);
}

void SdlWindowBackend::PaintButton() {
  paintButton_ = false;
  if (layout_.button.w == 0) return;
  const SDL_Rect r = ToSdl(layout_.button);
  const bool pressed = button_ == ButtonState::Pressed;
  FillSurface(surface_, r, pressed ? 0xCC : 0xE1, pressed ? 0xE4 : 0xE1, pressed ? 0xF7 : 0xE1);
  const bool ready = button_ == ButtonState::Ready;
  const int line = std::max(1, static_cast<int>(std::lround(layout_.scale)));
  for (const SDL_Rect edge : {SDL_Rect{r.x, r.y, r.w, line}, SDL_Rect{r.x, r.y + r.h - line, r.w, line},
                              SDL_Rect{r.x, r.y, line, r.h}, SDL_Rect{r.x + r.w - line, r.y, line, r.h}})
    FillSurface(surface_, edge, ready ? 0x00 : 0xAD, ready ? 0x78 : 0xAD, ready ? 0xD7 : 0xAD);
  if (!caption_) return;
  SDL_SetSurfaceAlphaMod(caption_, button_ == ButtonState::Disabled ? 100 : 255);
  SDL_Rect text{r.x + (r.w - caption_->w) / 2, r.y + (r.h - caption_->h) / 2, caption_->w, caption_->h};
  SDL_BlitSurface(caption_, nullptr, surface_, &text);
}

// Black around the picture, as the console is; the dialog grey only under the button.
void SdlWindowBackend::PaintSurroundings() {
  FillAround(surface_, layout_.picture);
  const WindowRect& area = layout_.area;
  const int pictureBottom = layout_.picture.y + layout_.picture.h;
  FillSurface(surface_, {area.x, pictureBottom, area.w, area.y + area.h - pictureBottom}, kFace, kFace, kFace);
}

void SdlWindowBackend::PaintWhole() {
  PaintSurroundings();
  picture_->MarkAllDirty();
  CopyChanges();
  PaintButton();
  SDL_UpdateWindowSurface(window_);
  paintWhole_ = false;
}

// Laying out and drawing every size a drag passes through costs a whole picture's glyphs
// each time; the picture already drawn, stretched to the size, follows the frame for far
// less, and the size the drag stops at is drawn properly. Every new size costs a new
// window surface too, so a fast drag is shown at a steady rate rather than at every size
// it passes.
void SdlWindowBackend::PaintStretched() {
  if (stretchedShown_ && !paintWhole_ && !picture_->HasChanges()) return;
  const Uint64 now = SDL_GetTicks64();
  if (now - lastStretch_ < static_cast<Uint64>(kStretchFrameMs)) return;
  lastStretch_ = now;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  layout_ = LayOut(width, height, button_ != ButtonState::Disabled);
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  PaintSurroundings();
  picture_->TakeDirty();
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture_->Pixels()),
                                                           picture_->Width(), picture_->Height(), 32,
                                                           picture_->Width() * 4, SDL_PIXELFORMAT_RGB888);
  if (!pixels) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_Rect to = ToSdl(layout_.picture);
  SDL_BlitScaled(pixels, nullptr, surface_, &to);
  SDL_FreeSurface(pixels);
  PaintButton();
  SDL_UpdateWindowSurface(window_);
  stretchedShown_ = true;
  paintWhole_ = false;
}

std::vector<SDL_Rect> SdlWindowBackend::CopyChanges() {
  std::vector<SDL_Rect> copied;
  const std::vector<PixelRect> dirty = picture_->TakeDirty();
  if (dirty.empty()) return copied;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture_->Pixels()),
                                                           picture_->Width(), picture_->Height(), 32,
                                                           picture_->Width() * 4, SDL_PIXELFORMAT_RGB888);
  if (!pixels) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  for (const PixelRect& d : dirty) {
    SDL_Rect from{d.left, d.top, d.right - d.left, d.bottom - d.top};
    SDL_Rect to{layout_.picture.x + d.left, layout_.picture.y + d.top, from.w, from.h};
    SDL_BlitSurface(pixels, &from, surface_, &to);
    copied.push_back(to);
  }
  SDL_FreeSurface(pixels);
  return copied;
}

// Shows only what changed: a key costs the pixels of the cells it changed.
void SdlWindowBackend::PresentIfChanged() {
  if (WindowLost()) return;
  // While a drag goes on the picture is stretched; the size it stops at is laid out once.
  if (relayoutPending_) {
    if (dragging_ && SDL_GetTicks64() - lastSizeChange_ < static_cast<std::uint64_t>(kDragSettleMs))
      return PaintStretched();
    Relayout();
  }
  if (paintWhole_) return PaintWhole();
  std::vector<SDL_Rect> shown = CopyChanges();
  if (paintButton_) {
    PaintButton();
    shown.push_back(ToSdl(layout_.button));
  }
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

void SdlWindowBackend::Present() { PresentIfChanged(); }

}  // namespace console
