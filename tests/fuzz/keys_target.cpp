// The runner's key script parser on random scripts. Half are well formed and must parse
// to the keys they were built from; the other half are mutated bytes, which may only be
// refused with std::invalid_argument.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/backends/headless.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/targets.h"
#include "world/random.h"

namespace {

// Name                Keys
struct NamedKey {
  std::string_view Name;
  std::string_view Keys;
};
constexpr char kMark = console::kNamedKeyMark;
constexpr char kRunLeft[] = {'w', kMark, '4'};
constexpr char kClick[] = {kMark, 1, 12, 7};
constexpr char kHover[] = {kMark, 3, 100, 60};
constexpr NamedKey kNamedKeys[] = {
    {"{Enter}",          "\r"},
    {"{Esc}",            "\x1b"},
    {"{BS}",             "\b"},
    {"{{",               "{"},
    {"{S-Left}",         std::string_view(kRunLeft, 3)},
    {"{Click:12,7}",     std::string_view(kClick, 4)},
    {"{Hover:100,60}",   std::string_view(kHover, 4)},
};

struct Script {
  std::string Text;
  std::string Keys;  // what it must parse to
};

// Any byte of code page 1251 but the unassigned one, written as its UTF-8 character.
void AddCharacter(Script& script) {
  int byte = Random(256);
  while (byte == '{' || byte == '\n' || byte == '\r' || (byte != 0 && cp1251::ToUnicode(static_cast<std::uint8_t>(byte)) == 0))
    byte = Random(256);
  cp1251::AppendUtf8(script.Text, cp1251::ToUnicode(static_cast<std::uint8_t>(byte)));
  script.Keys += static_cast<char>(byte);
}

Script WellFormedScript() {
  Script script;
  for (int count = Random(40); count > 0; --count) {
    const int kind = Random(10);
    if (kind < 6) {
      AddCharacter(script);
    } else if (kind < 9) {
      const NamedKey& named = kNamedKeys[RandomIndex(std::size(kNamedKeys))];
      script.Text += named.Name;
      script.Keys += named.Keys;
    } else {
      script.Text += Chance(50) ? "\n" : "\r\n";  // line ends of a key file are skipped
    }
  }
  return script;
}

// Bytes a UTF-8 reader trips on: lone continuations, cut sequences, five- and six-byte
// leads, surrogates, overlong forms, and the brace that opens a key name.
std::string AwkwardBytes() {
  static constexpr std::string_view kPieces[] = {
      "\x80", "\xBF", "\xC0", "\xC1\xBF", "\xD0", "\xE0\x80", "\xED\xA0\x80", "\xEF\xBF\xBD", "\xF0\x9F\x98",
      "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFC", "\xFE", "\xFF", "{", "{Ent", "{Esc", "{B", "}", std::string_view("\0", 1),
  };
  return std::string(kPieces[RandomIndex(std::size(kPieces))]);
}

std::vector<char> MutatedScript(const Script& script) {
  std::vector<char> bytes(script.Text.begin(), script.Text.end());
  for (int count = 1 + Random(4); count > 0; --count) {
    if (Chance(30)) {
      const std::string piece = AwkwardBytes();
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(RandomIndex(bytes.size() + 1)), piece.begin(), piece.end());
    } else {
      MutateBytes(bytes, std::vector<char>(script.Text.rbegin(), script.Text.rend()));
    }
  }
  return bytes;
}

}  // namespace

void PrepareKeysTarget() {}

void RunKeysOnce(bool replay) {
  const Script script = WellFormedScript();
  const bool wellFormed = Chance(50);
  const std::vector<char> bytes = wellFormed ? std::vector<char>(script.Text.begin(), script.Text.end()) : MutatedScript(script);
  const std::string_view text(bytes.data(), bytes.size());
  if (replay) {
    std::printf("script of %zu bytes:", bytes.size());
    for (const char c : bytes) std::printf(" %02X", static_cast<unsigned char>(c));
    std::printf("\n");
    std::fflush(stdout);
  }
  try {
    const std::string keys = console::ParseKeyScript(text);
    if (wellFormed && keys != script.Keys) throw Finding("a well-formed script parsed to other keys");
  } catch (const std::invalid_argument& refusal) {
    if (wellFormed) throw Finding(std::string("a well-formed script was refused: ") + refusal.what());
  }
}
