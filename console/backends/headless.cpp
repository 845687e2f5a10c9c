#include "console/backends/headless.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "console/backends/session_end.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/mouse.h"

namespace console {

namespace {

// The names a key script writes between braces for the keys that type no character.
struct ScriptName {
  std::string name;
  std::string keys;
};

std::vector<ScriptName> ScriptNames() {
  std::vector<ScriptName> names = {
      {"{Enter}", std::string(1, static_cast<char>(kKeyEnter))},
      {"{Esc}", std::string(1, static_cast<char>(kKeyEsc))},
      {"{BS}", std::string(1, static_cast<char>(kKeyBackspace))},
      {"{{", "{"},
      {"{F11}", ""},  // full screen is the window's own business
  };
  for (const NavigationKey& k : kNavigationKeys)
    names.push_back({"{" + std::string(k.name) + "}", {kNamedKeyMark, static_cast<char>(k.key)}});
  // Shift with a direction runs: the window sends the run key before the direction.
  for (const NavigationKey& k : kNavigationKeys)
    if (k.key >= '1' && k.key <= '9')
      names.push_back({"{S-" + std::string(k.name) + "}", {static_cast<char>(kRunKey), kNamedKeyMark, static_cast<char>(k.key)}});
  for (char digit = '1'; digit <= '9'; ++digit)
    if (digit != '5') names.push_back({std::string("{S-") + digit + "}", {static_cast<char>(kRunKey), digit}});
  names.push_back({"{WheelUp}", {kNamedKeyMark, static_cast<char>(MouseAction::WheelUp), 1, 1}});
  names.push_back({"{WheelDown}", {kNamedKeyMark, static_cast<char>(MouseAction::WheelDown), 1, 1}});
  names.push_back({"{Busy}", {kNamedKeyMark, kBusyKeyByte}});
  return names;
}

struct PointerName {
  std::string_view name;  // written "{Name:X,Y}" with the console column and row
  MouseAction action;
};
constexpr PointerName kPointerNames[] = {
    {"{Click:", MouseAction::Click},
    {"{RClick:", MouseAction::RightClick},
    {"{Hover:", MouseAction::Hover},
};

int ReadNumber(std::string_view script, std::size_t& pos, char end, int most) {
  int value = 0;
  const auto [stop, error] = std::from_chars(script.data() + pos, script.data() + script.size(), value);
  const std::size_t after = static_cast<std::size_t>(stop - script.data());
  if (error != std::errc() || after >= script.size() || script[after] != end || value < 1 || value > most)
    throw std::invalid_argument("a bad cell in a mouse key at \"" + std::string(script.substr(pos, 10)) + "\"");
  pos = after + 1;
  return value;
}

// "{Click:X,Y}" and its kin: the mark, the action and the cell, one byte each.
bool ParsePointer(std::string_view script, std::size_t& pos, std::string& keys) {
  for (const PointerName& pointer : kPointerNames) {
    if (script.substr(pos, pointer.name.size()) != pointer.name) continue;
    pos += pointer.name.size();
    const int column = ReadNumber(script, pos, ',', kConsoleColumns);
    const int row = ReadNumber(script, pos, '}', kConsoleRows);
    keys += {kNamedKeyMark, static_cast<char>(pointer.action), static_cast<char>(column), static_cast<char>(row)};
    return true;
  }
  return false;
}

}  // namespace

std::string ParseKeyScript(std::string_view script) {
  static const std::vector<ScriptName> names = ScriptNames();
  std::string keys;
  for (std::size_t pos = 0; pos < script.size();) {
    if (script[pos] == '\n' || script[pos] == '\r') {
      ++pos;
      continue;
    }
    if (script[pos] == '{') {
      if (ParsePointer(script, pos, keys)) continue;
      bool known = false;
      for (const ScriptName& named : names)
        if (script.substr(pos, named.name.size()) == named.name) {
          keys += named.keys;
          pos += named.name.size();
          known = true;
          break;
        }
      if (!known) throw std::invalid_argument("unknown key name at \"" + std::string(script.substr(pos, 10)) + "\"");
      continue;
    }
    const char32_t cp = cp1251::NextCodePoint(script, pos);
    const int byte = cp1251::FromUnicode(cp);
    if (byte < 0 || cp == 0xFFFD) throw std::invalid_argument("a key outside code page 1251 in the key script");
    keys.push_back(static_cast<char>(byte));
  }
  return keys;
}

void HeadlessBackend::PumpMessages(bool wait) {
  // Keys are handed out only to a waiting read: polling loops see none, like a player
  // who types nothing during a pause.
  if (SessionEnding()) throw WindowClosed{};
  if (wait && !keys_.DeliverNext()) throw WindowClosed{};
}

}  // namespace console
