#include "console/key_items.h"

#include <stdexcept>

#include "console/console.h"

namespace console {

namespace {

bool IsMouseAction(char byte) {
  return byte >= static_cast<char>(MouseAction::Click) && byte <= static_cast<char>(MouseAction::WheelDown);
}

int CellNumber(char byte, int most) {
  const int value = static_cast<std::uint8_t>(byte);
  if (value < 1 || value > most) throw std::invalid_argument("a mouse event off the console");
  return value;
}

}  // namespace

ScriptItem NextScriptItem(std::string_view keys, std::size_t& pos) {
  ScriptItem item;
  if (keys[pos] != kNamedKeyMark) {
    item.key = static_cast<std::uint8_t>(keys[pos++]);
    return item;
  }
  if (pos + 1 >= keys.size()) throw std::invalid_argument("a mark at the end of the keys");
  const char marked = keys[pos + 1];
  if (marked == kBusyKeyByte) {
    item.kind = ScriptItem::Kind::WhileBusy;
    pos += 2;
  } else if (IsMouseAction(marked)) {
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
      return {kNamedKeyMark, kBusyKeyByte};
    case ScriptItem::Kind::Key:
      break;
  }
  return std::string(1, static_cast<char>(item.key));
}

ScriptItem InputItem() {
  if (LastKeyNamed) return {ScriptItem::Kind::Named, LastKey, {}};
  if (LastKey == kMouseKey) return {ScriptItem::Kind::Mouse, LastKey, LastMouse};
  return {ScriptItem::Kind::Key, LastKey, {}};
}

ScriptQueue::ScriptQueue(std::string_view keys) {
  for (std::size_t pos = 0; pos < keys.size();) items_.push_back(NextScriptItem(keys, pos));
}

bool ScriptQueue::DeliverNext() {
  while (next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::WhileBusy) ++next_;
  if (next_ == items_.size()) return false;
  const ScriptItem& item = items_[next_++];
  if (item.kind == ScriptItem::Kind::Mouse)
    DeliverMouse(item.mouse);
  else if (item.kind == ScriptItem::Kind::Named)
    DeliverNamedKey(item.key);
  else
    DeliverKey(item.key);
  return true;
}

bool ScriptQueue::TakeBusyKey() {
  if (next_ == items_.size() || items_[next_].kind != ScriptItem::Kind::WhileBusy) return false;
  ++next_;
  return true;
}

}  // namespace console
