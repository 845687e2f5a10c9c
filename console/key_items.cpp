/*
 * Decodes and encodes the byte stream of key scripts and recordings, and hands its items to the
 * console's mailbox. NextScriptItem reads one item and ScriptItemBytes writes it back. ScriptQueue
 * holds the raw bytes, a read position and a count of items left, and decodes an item only when it
 * is peeked or taken. DeliverNext posts keys and mouse events; TakeBusyKey and EndsAt use up the
 * busy items a replay checks for at its looks.
 */
#include "console/key_items.h"

#include <optional>
#include <stdexcept>

#include "console/console.h"

namespace console {

namespace {

bool IsMouseAction(char byte) {
  return byte >= static_cast<char>(MouseAction::Click) && byte <= static_cast<char>(MouseAction::WheelDown);
}

// Reads the four bytes little-endian, so 01 02 00 00 gives 513; the caller has already checked
// that they exist.
std::uint32_t LookAt(std::string_view keys, std::size_t at) {
  std::uint32_t look = 0;
  for (std::size_t i = 0; i < 4; ++i)
    look |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(keys[at + i])) << (8 * i);
  if (look == 0) throw std::invalid_argument("a busy mark without its look");
  return look;
}

std::string LookBytes(std::uint32_t look) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((look >> (8 * i)) & 0xFF));
  return bytes;
}

// Cells are 1-based, columns 1..100 and rows 1..60; a 0 or anything beyond throws.
int CellNumber(char byte, int most) {
  const int value = static_cast<std::uint8_t>(byte);
  if (value < 1 || value > most) throw std::invalid_argument("a mouse event off the console");
  return value;
}

}  // namespace

ScriptItem NextScriptItem(std::string_view keys, std::size_t& pos) {
  ScriptItem item;
  // Precondition: pos < keys.size(). Any byte other than the mark is a plain one-byte key.
  if (keys[pos] != kNamedKeyMark) {
    item.key = static_cast<std::uint8_t>(keys[pos++]);
    return item;
  }
  if (pos + 1 >= keys.size()) throw std::invalid_argument("a mark at the end of the keys");
  const char marked = keys[pos + 1];
  // The busy bytes 0, 6 and 7 lie outside the mouse actions 1..5. Any other byte after the mark is
  // a navigation key.
  if (marked == kBusyKeyByte) {
    item.kind = ScriptItem::Kind::WhileBusy;
    pos += 2;
  } else if (marked == kBusyKeyAtByte || marked == kClosedWhileBusyByte) {
    // A long busy form takes six bytes (the mark, its kind and four look bytes), so pos + 5 must
    // still be inside.
    if (pos + 5 >= keys.size()) throw std::invalid_argument("a busy mark without its look");
    item.kind = marked == kBusyKeyAtByte ? ScriptItem::Kind::WhileBusy : ScriptItem::Kind::ClosedWhileBusy;
    item.look = LookAt(keys, pos + 2);
    pos += 6;
  } else if (IsMouseAction(marked)) {
    // A mouse item takes four bytes: the mark, the action, the column and the row.
    if (pos + 3 >= keys.size()) throw std::invalid_argument("a mouse event without its cell");
    item.kind = ScriptItem::Kind::Mouse;
    item.key = kMouseKey;
    item.mouse = {static_cast<MouseAction>(marked), CellNumber(keys[pos + 2], kConsoleColumns),
                  CellNumber(keys[pos + 3], kConsoleRows)};
    pos += 4;
  } else {
    item.kind = ScriptItem::Kind::Named;
    item.key = static_cast<std::uint8_t>(marked);
    pos += 2;
  }
  return item;
}

std::string ScriptItemBytes(const ScriptItem& item) {
  switch (item.kind) {
    case ScriptItem::Kind::Named:
      return {kNamedKeyMark, static_cast<char>(item.key)};
    case ScriptItem::Kind::Mouse:
      return {kNamedKeyMark, static_cast<char>(item.mouse.action), static_cast<char>(item.mouse.column),
              static_cast<char>(item.mouse.row)};
    case ScriptItem::Kind::WhileBusy:
      // A WhileBusy with look 0 is written in the short two-byte form, which reads back with look
      // 0.
      if (item.look == 0) return {kNamedKeyMark, kBusyKeyByte};
      return std::string{kNamedKeyMark, kBusyKeyAtByte} + LookBytes(item.look);
    case ScriptItem::Kind::ClosedWhileBusy:
      return std::string{kNamedKeyMark, kClosedWhileBusyByte} + LookBytes(item.look);
    case ScriptItem::Kind::Key:
      break;
  }
  return std::string(1, static_cast<char>(item.key));
}

ScriptItem InputItem() {
  // The named flag is tested first, so a named key is recorded as Named whatever its byte.
  if (LastKeyNamed) return {ScriptItem::Kind::Named, LastKey, {}};
  if (LastKey == kMouseKey) return {ScriptItem::Kind::Mouse, LastKey, LastMouse};
  return {ScriptItem::Kind::Key, LastKey, {}};
}

ScriptQueue::ScriptQueue(std::string_view keys) : keys_(keys) {
  // Parses every item once to count them and to throw on a malformed script here rather than
  // mid-replay; the decoded items are discarded.
  for (std::size_t pos = 0; pos < keys_.size(); ++left_) NextScriptItem(keys_, pos);
}

std::optional<ScriptItem> ScriptQueue::Peek() const {
  if (left_ == 0) return std::nullopt;
  // Decodes from a copy of the position, so peeking uses nothing up.
  std::size_t pos = pos_;
  return NextScriptItem(keys_, pos);
}

ScriptItem ScriptQueue::Take() {
  --left_;
  return NextScriptItem(keys_, pos_);
}

bool ScriptQueue::DeliverNext() {
  // Busy items that reach this point were never looked for. They are taken and skipped until a
  // deliverable item turns up.
  for (std::optional<ScriptItem> next; (next = Peek());) {
    const ScriptItem item = Take();
    if (item.kind == ScriptItem::Kind::Mouse)
      DeliverMouse(item.mouse);
    else if (item.kind == ScriptItem::Kind::Named)
      DeliverNamedKey(item.key);
    else if (item.kind == ScriptItem::Kind::Key)
      DeliverKey(item.key);
    else
      continue;
    return true;
  }
  return false;
}

bool ScriptQueue::TakeBusyKey(std::uint32_t look) {
  const std::optional<ScriptItem> next = Peek();
  // An item written with look 0 matches any look; any other look must match exactly.
  if (!next || next->kind != ScriptItem::Kind::WhileBusy || (next->look != 0 && next->look != look)) return false;
  Take();
  return true;
}

bool ScriptQueue::EndsAt(std::uint32_t look) {
  const std::optional<ScriptItem> next = Peek();
  // Unlike a busy key, the session's end must match the look exactly.
  if (!next || next->kind != ScriptItem::Kind::ClosedWhileBusy || next->look != look) return false;
  Take();
  return true;
}

}  // namespace console
