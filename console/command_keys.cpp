#include "console/command_keys.h"

#include <array>

#include "console/console.h"
#include "console/cp1251.h"

namespace {

struct LayoutKey {
  char32_t russian;
  char latin;
  char32_t russianShifted;
  char latinShifted;
};

// The standard Russian layout (ЙЦУКЕН) over QWERTY, key by key along each row. Of the
// number row's signs only "№" is the Russian layout's own; the others are typed on other
// keys in QWERTY as well, so they stay themselves.
// Russian  Latin  Russian with Shift  Latin with Shift
constexpr LayoutKey kLayoutKeys[] = {
    {U'ё', '`',  U'Ё', '~'},
    {U'3', '3',  U'№', '#'},
    {U'й', 'q',  U'Й', 'Q'},
    {U'ц', 'w',  U'Ц', 'W'},
    {U'у', 'e',  U'У', 'E'},
    {U'к', 'r',  U'К', 'R'},
    {U'е', 't',  U'Е', 'T'},
    {U'н', 'y',  U'Н', 'Y'},
    {U'г', 'u',  U'Г', 'U'},
    {U'ш', 'i',  U'Ш', 'I'},
    {U'щ', 'o',  U'Щ', 'O'},
    {U'з', 'p',  U'З', 'P'},
    {U'х', '[',  U'Х', '{'},
    {U'ъ', ']',  U'Ъ', '}'},
    {U'ф', 'a',  U'Ф', 'A'},
    {U'ы', 's',  U'Ы', 'S'},
    {U'в', 'd',  U'В', 'D'},
    {U'а', 'f',  U'А', 'F'},
    {U'п', 'g',  U'П', 'G'},
    {U'р', 'h',  U'Р', 'H'},
    {U'о', 'j',  U'О', 'J'},
    {U'л', 'k',  U'Л', 'K'},
    {U'д', 'l',  U'Д', 'L'},
    {U'ж', ';',  U'Ж', ':'},
    {U'э', '\'', U'Э', '"'},
    {U'я', 'z',  U'Я', 'Z'},
    {U'ч', 'x',  U'Ч', 'X'},
    {U'с', 'c',  U'С', 'C'},
    {U'м', 'v',  U'М', 'V'},
    {U'и', 'b',  U'И', 'B'},
    {U'т', 'n',  U'Т', 'N'},
    {U'ь', 'm',  U'Ь', 'M'},
    {U'б', ',',  U'Б', '<'},
    {U'ю', '.',  U'Ю', '>'},
};

constexpr std::array<std::uint8_t, 256> MakeCommandKeys() {
  std::array<std::uint8_t, 256> keys{};
  for (int key = 0; key < 256; ++key) keys[key] = static_cast<std::uint8_t>(key);
  for (const LayoutKey& k : kLayoutKeys) {
    keys[cp1251::FromUnicode(k.russian)] = static_cast<std::uint8_t>(k.latin);
    keys[cp1251::FromUnicode(k.russianShifted)] = static_cast<std::uint8_t>(k.latinShifted);
  }
  return keys;
}

constexpr std::array<std::uint8_t, 256> kCommandKeys = MakeCommandKeys();

}  // namespace

std::uint8_t CommandKey(std::uint8_t key) { return kCommandKeys[key]; }

std::uint8_t ReadCommandKey() { return CommandKey(ReadKey()); }
