/*
 * Runs an item's procedure by looking its effect up in one table indexed by ItemProc. The table
 * starts with this file's own rows, and RegisterItemEffects enters further rows into the same
 * table later, overwriting any entry a row names. CallItemProc reads the item, picks the procedure
 * for the requested slot and calls the effect with the caller's two arguments and the item's
 * ProcArgument. An entry no row has filled stays null, so its procedure does nothing.
 */
#include "items/item_procs.h"

#include <array>

#include "items/item_effects.h"

namespace {

// The switch covers every enumerator. The None after it is reached only for a slot value outside
// the enumeration.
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

// clang-format off
// The procedures this floor runs itself; the rest are registered from above.
constexpr ItemEffectRow kOwnEffects[] = {
    // Procedure                Effect
    {ItemProc::DrinkWater,      DrinkWater},
    {ItemProc::Eat,             EatFood},
    {ItemProc::EatMould,        EatMould},
    {ItemProc::Bandage,         ApplyBandage},
    {ItemProc::ChocolateBar,    EatChocolateBar},
    {ItemProc::Cola,            DrinkCola},
    {ItemProc::EnergyDrink,     DrinkEnergyDrink},
    {ItemProc::FieldKit,        UseFieldKit},
    {ItemProc::MedKit,          UseMedKit},
    {ItemProc::DoctorBag,       UseDoctorBag},
    {ItemProc::RaiseStat,       RaiseStat},
    {ItemProc::LowerStat,       LowerStat},
    {ItemProc::CurseStat,       CurseStat},
    {ItemProc::LiftCurse,       LiftCurse},
    {ItemProc::InfravisionOn,   InfravisionOn},
    {ItemProc::InfravisionOff,  InfravisionOff},
    {ItemProc::Teleport,        TeleportHero},
    {ItemProc::FetchItem,       FetchItem},
    {ItemProc::CreateStairs,    CreateStairs},
    {ItemProc::ConjureItem,     ConjureItem},
    {ItemProc::RevealMap,       RevealMap},
    {ItemProc::Annihilate,      AnnihilateWorn},
    {ItemProc::Identify,        IdentifyCarried},
    {ItemProc::ShortTeleport,   ShortTeleport},
    {ItemProc::FindDoors,       FindDoors},
    {ItemProc::FindStairs,      FindStairs},
    {ItemProc::TownPortal,      OpenTownPortal},
    {ItemProc::Paralyse,        ParalyseHero},
    {ItemProc::Concuss,         ConcussHero},
    {ItemProc::Blind,           BlindHero},
    {ItemProc::Deafen,          DeafenHero},
    {ItemProc::Frighten,        FrightenHero},
    {ItemProc::NanoHeal,        NanoHeal},
    {ItemProc::Invisibility,    TurnInvisible},
    {ItemProc::NanoScout,       LaunchScout},
    {ItemProc::InstallImplant,  InstallImplant},
};
// clang-format on

void Enter(std::array<ItemEffect, kItemProcCount>& effects, std::span<const ItemEffectRow> rows) {
  // Each row overwrites the entry at its procedure's index, so a later row for the same procedure
  // replaces an earlier one. No row's proc may reach kItemProcCount, because the index is not
  // checked.
  for (const ItemEffectRow& row : rows) effects[static_cast<int>(row.proc)] = row.effect;
}

std::array<ItemEffect, kItemProcCount>& Effects() {
  // A function-local static is built on the first call only. Whichever of RegisterItemEffects or
  // CallItemProc comes first therefore lays down this file's own rows before any registered row is
  // entered, so a registered row can never be overwritten by them. The {} leaves every other entry
  // null.
  static std::array<ItemEffect, kItemProcCount> effects = [] {
    std::array<ItemEffect, kItemProcCount> own{};
    Enter(own, kOwnEffects);
    return own;
  }();
  return effects;
}

}  // namespace

void RegisterItemEffects(std::span<const ItemEffectRow> rows) { Enter(Effects(), rows); }

void CallItemProc(int number, ItemSlot slot, int a, int b) {
  const Titem item = FindItem(number);
  const ItemProc proc = ProcOf(item, slot);
  // ItemProc::None and any procedure nobody registered read a null entry here.
  const ItemEffect effect = Effects()[static_cast<int>(proc)];
  if (effect != nullptr) effect(a, b, item.ProcArgument);
}
