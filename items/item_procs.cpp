#include "items/item_procs.h"

#include "catalogue/items.h"

namespace {

ItemProc ProcOf(const Titem& item, ItemSlot slot) {
  switch (slot) {
    case ItemSlot::OnPickUp:
      return item.OnPickUp;
    case ItemSlot::OnDrop:
      return item.OnDrop;
    case ItemSlot::OnWear:
      return item.OnWear;
    case ItemSlot::OnRemove:
      return item.OnRemove;
    case ItemSlot::OnUse:
      return item.OnUse;
  }
  return ItemProc::None;
}

// The effects of the procedures (food, medicine, bracelets, nanocodes, implants) are not
// in the game yet; each will be one case here.
void RunProc(ItemProc proc, int a, int b, int argument) {
  static_cast<void>(proc);
  static_cast<void>(a);
  static_cast<void>(b);
  static_cast<void>(argument);
}

}  // namespace

void CallItemProc(int number, ItemSlot slot, int a, int b) {
  const Titem item = FindItem(number);
  const ItemProc proc = ProcOf(item, slot);
  if (proc != ItemProc::None) RunProc(proc, a, b, item.ProcArgument);
}
