/*
 * Turns a mouse event in play into travel, a hover hint or a look message for a known map cell, or
 * into a key for the command loop.
 */
#include "app/mouse_play.h"

#include <string>

#include "app/comforts.h"
#include "ui/messages.h"
#include "ui/targeting.h"
#include "world/map.h"
#include "world/records.h"

namespace {

bool OnKnownMapCell(MouseEvent event) {
  return event.row <= kMapHeight && event.column <= kMapWidth && KnownCell(event.column, event.row);
}

}  // namespace

std::optional<char> PlayMouse(MouseEvent event) {
  switch (event.action) {
    case MouseAction::Click:
      // Clicking the hero's own cell starts no travel.
      if (OnKnownMapCell(event) && MapPos{event.column, event.row} != MapPos{Hero.X, Hero.Y})
        StartTravel({event.column, event.row});
      break;
    case MouseAction::Hover:
      ClearHintLine();
      if (OnKnownMapCell(event)) DescribeCellOnHintLine(event.column, event.row);
      break;
    case MouseAction::RightClick:
      if (OnKnownMapCell(event)) AddMessage(LookText(event.column, event.row), MessageKind::Plain);
      break;
    case MouseAction::WheelUp:
      // Only the upward wheel maps to a key; the downward wheel is ignored.
      return '`';
    case MouseAction::WheelDown:
      break;
  }
  return std::nullopt;
}
