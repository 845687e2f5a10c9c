#include "console/backends/headless.h"

#include <stdexcept>
#include <vector>

#include "console/backends/session_end.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"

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
  return names;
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

HeadlessBackend::HeadlessBackend(std::string keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool named = keys[i] == kNamedKeyMark && i + 1 < keys.size();
    if (named) ++i;
    keys_.push_back({static_cast<std::uint8_t>(keys[i]), named});
  }
}

void HeadlessBackend::PumpMessages(bool wait) {
  // Keys are handed out only to a waiting read: polling loops see none, like a player
  // who types nothing during a pause.
  if (SessionEnding()) throw WindowClosed{};
  if (!wait) return;
  if (keys_.empty()) throw WindowClosed{};
  const ScriptKey next = keys_.front();
  keys_.pop_front();
  if (next.named) DeliverNamedKey(next.key);
  else DeliverKey(next.key);
}

}  // namespace console
