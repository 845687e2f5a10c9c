// The trader who buys the hero's goods and sells from three stock lists, the healer, and
// the implant surgeon. Prices follow the catalogue's base price and the trading skill.
#pragma once

#include <cstdint>
#include <string>

#include "world/records.h"

// The stock lists by the codes the scripts and the trader menu use.
inline constexpr int kWeaponStock = 65501;
inline constexpr int kArmourStock = 65502;
inline constexpr int kGoodsStock = 65503;

std::int32_t BuyPrice(int number);
std::int32_t SellPrice(int number);
// The three lists filled anew, by the hero's experience level.
void RestockTraders();
TBackpackSlot* StockList(int list);

void TraderMenu();
void SellScreen();
void BuyScreen(int list);
void Healer();
void ImplantSurgeon();

// Selling from the inventory screen: the hint line under the list, and Enter on a slot.
void ShowSaleHint(const TBackpackSlot& slot);
void SellFromSlot(TBackpackSlot& slot);

// The conversation scripts reach the backpack and these screens through this.
void ConnectScriptsToItems();
