/*
 * Shows the fixed list of command keys inside the screen frame, one page of 46 lines at a time.
 * HelpScreen keeps the offset of the top line, clamps it between 0 and kLastOffset on each '8' or
 * '2', and redraws the whole page with DrawPage. DrawPage also marks the frame's top and bottom
 * with arrows while more text lies beyond. HelpLines hands the same text to other callers.
 */
#include "story/help_screen.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/mouse.h"
#include "console/cp1251.h"
#include "story/inside_frame.h"
#include "ui/messages.h"

namespace {

// Page rows start at 3, just below the frame's top, so 46 of them end on row 48.
constexpr int kFirstRow = 3, kColumn = 3;
constexpr int kPageLines = 46;
constexpr char kUpArrow = 30, kDownArrow = 31;

// clang-format off
constexpr std::string_view kHelpText[] = {
    "-==[ Mirrorgate v.0.99 PreRelease ]==-",
    "",
    "",
    "Клавиши управления: "_cp,
    "  8 - Вперед"_cp,
    "  2 - Назад"_cp,
    "  4 - Влево"_cp,
    "  6 - Вправо"_cp,
    "  7 - Влево-вверх"_cp,
    "  1 - Влево-вниз"_cp,
    "  9 - Вправо-вверх"_cp,
    "  3 - Вправо-вниз"_cp,
    "  Стрелки, Home, End, PgUp, PgDn - как 8, 2, 4, 6, 7, 1, 9, 3"_cp,
    "  F1 - показать экран помощи"_cp,
    "  F11 или Alt+Enter - игра во весь экран и обратно"_cp,
    "  e - Использовать"_cp,
    "      (подобрать вещь, потянуть рычаг, войти в проход)"_cp,
    "  R - Прочитать"_cp,
    "  f - Выстрел"_cp,
    "  r - Перезаряжить оружие"_cp,
    "  u - Разрядить оружие"_cp,
    "  c - Меню характеристик героя"_cp,
    "  C - Список оружия и брони на герое"_cp,
    "  k - Копать (при наличии лопаты)"_cp,
    "  y - Заснуть"_cp,
    "  g - Пропустить ход"_cp,
    "  T - Узнать текущее игровое время"_cp,
    "  l - Распределить свободные очки опыта (при наличии)"_cp,
    "  j - Закрыть дверь"_cp,
    "  d - Бросить вещь (в меню инвентаря)"_cp,
    "  D - Швырнуть вещь (в меню инвентаря)"_cp,
    "  h - Информация о предмете (в меню инвентаря)"_cp,
    "  s - Сохранить игру"_cp,
    "  q - Загрузить игру"_cp,
    "  x - При возможности выход на главную локацию"_cp,
    "  I - Надеть инфракрасные очки (если есть)"_cp,
    "  H - Попытаться взломать кодовую дверь"_cp,
    "  i - Ввести пароль (во время взлома двери)"_cp,
    "  i - просмотр инвентаря"_cp,
    "  N - попытаться нейтрализовать обнаруженную ловушку"_cp,
    "  h - Прислушаться к окружающим звукам"_cp,
    "  n - Принюхаться к окружающим запахам"_cp,
    "  > - спуститься на уровень вниз в подземелье"_cp,
    "  (или в локацию с главной карты))"_cp,
    "  < - подняться на уровень вверх в подземелье"_cp,
    "  (или выйти на главную карту при возможности)"_cp,
    "  ` - 47 последних сообщений игры"_cp,
    "  L - вкл\\выкл режим исследователя"_cp,
    "  S - сделать скриншот игры в формате HTML"_cp,
    "  BackSpace - сделать скриншот игры в формате TXT"_cp,
    "  ? - показать экран помощи"_cp,
    "  O(в режиме разведки) - дать боту команду на самоубийство"_cp,
    "  w и направление (или Shift+направление) - бежать, пока не случится что-то"_cp,
    "  t - идти к клетке (выбрать курсором, Enter - идти)"_cp,
    "  t> / t< - идти к ближайшей известной лестнице вниз / вверх или к входу, из засады - к краю"_cp,
    "  o - исследовать уровень"_cp,
    "  Мышь: щелчок по карте - идти туда, правая кнопка - осмотреть,"_cp,
    "  колесо - сообщения и длинные тексты; любая клавиша останавливает героя"_cp,
    "",
};
// clang-format on

// The last line is empty: the text scrolls far enough to show the line before it.
constexpr int kLastOffset = static_cast<int>(std::size(kHelpText)) - kPageLines - 1;

// The frame's top and bottom show whether more text lies that way.
void DrawScrollMarks(int offset) {
  // Rows 1 and 58 are the frame's edges; an arrow replaces the '=' only while text continues that
  // way, so the marks are redrawn with every page.
  if (offset == 0) ConPutCharColor(3, 1, '=', kBrown);
  else ConPutCharColor(3, 1, kUpArrow, kLightBlue);
  if (offset == kLastOffset) ConPutCharColor(3, 58, '=', kBrown);
  else ConPutCharColor(3, 58, kDownArrow, kLightBlue);
}

void DrawPage(int offset) {
  // The whole inside is blanked first, because a shorter line would otherwise leave the tail of
  // the line drawn there before.
  ClearInsideFrame();
  const std::span<const std::string_view> lines = HelpLines();
  TextColor(kWhite);
  // min guards the end in case the text is shorter than a page.
  const int last = std::min(offset + kPageLines, static_cast<int>(lines.size()));
  for (int line = offset; line < last; ++line) {
    GotoXY(kColumn, kFirstRow + line - offset);
    ConWrite(lines[static_cast<std::size_t>(line)]);
  }
  DrawScrollMarks(offset);
}

}  // namespace

std::span<const std::string_view> HelpLines() { return kHelpText; }

void HelpScreen() {
  KeyHint("8/2 или стрелки - листать, Esc - назад"_cp);
  int offset = 0;
  for (;;) {
    DrawPage(offset);
    // Set on every pass before the read, so that, going by its arguments, the mouse wheel scrolls
    // as '8' and '2' do.
    SetWheelKeys('8', '2');
    const std::uint8_t key = ReadCommandKey();
    if (key == kKeyEsc || key == kKeyEnter) return;
    if (key == '8') offset = std::max(offset - 1, 0);
    // With the 59 lines above, kLastOffset is 59 - 46 - 1 = 12; at that offset, indices 12 to 57
    // fill rows 3 to 48 and the empty last line stays off screen, and the clamp lets
    // DrawScrollMarks see the exact end.
    if (key == '2') offset = std::min(offset + 1, kLastOffset);
  }
}
