// The trader's prices and stock, buying and selling through the screens, the healer, and
// the trader's menu met by walking into him.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/backend.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/objects.h"
#include "items/trade.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "world/item_names.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Returns the Number of the first non-ammo entry in Items whose Price equals price, or 0 when none
// matches, which is why the price test asserts a nonzero result before using it.
int ItemPriced(int price) {
  for (const Titem& item : Items)
    if (item.Price == price && item.Kind != ikAmmo) return item.Number;
  return 0;
}

// Each test starts on a blank level with the hero at (10,10), capacity 300, health 50 of 50, level
// 1, 1000 money and the random seed 9, so prices, stock and sums repeat from run to run.
class TradeTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
    Hero.X = Hero.Y = 10;
    Hero.Capacity = 300;
    Hero.Health = Hero.MaxHealth = 50;
    Hero.Level = 1;
    Hero.Money = 1000;
    SeedRandom(9);
  }
  // When the screen asks for more keys than were given, the console throws WindowClosed. The test
  // then fails with the key string, so a screen that never finishes cannot hang the run or pass
  // unnoticed.
  void Run(const std::string& keys, void (*screen)()) {
    StartConsole(keys);
    try {
      screen();
    } catch (const console::WindowClosed&) {
      ADD_FAILURE() << "the screen wanted more keys than " << keys;
    }
  }
};

TEST_F(TradeTest, PricesFollowTheTradingSkill) {
  const int hundred = ItemPriced(100);
  ASSERT_NE(hundred, 0);
  // An item priced 100 costs 221 at Trading 0, 121 at 10 and 106 at 20.
  for (const auto& [trading, price] : {std::pair{0, 221}, {10, 121}, {20, 106}}) {
    Hero.Trading = trading;
    EXPECT_EQ(BuyPrice(hundred), price) << trading;
  }
  // With Trading left at 20 by the loop above, rounds 606 to 614 (610 is skipped) are bought at
  // exactly their catalogue Price.
  for (const int rounds : {606, 607, 608, 609, 611, 612, 613, 614}) EXPECT_EQ(BuyPrice(rounds), FindItem(rounds).Price);
}

TEST_F(TradeTest, AnUnknownBraceletSellsForHalf) {
  const int bracelet = kFirstBracelet;
  Hero.Trading = 5;
  // This price is taken before MarkIdentified, so it is the unknown one and must be half the
  // identified price; item 0 sells for 0.
  const int unknown = SellPrice(bracelet);
  MarkIdentified(bracelet);
  EXPECT_EQ(unknown, SellPrice(bracelet) / 2);
  EXPECT_EQ(SellPrice(0), 0);
}

TEST_F(TradeTest, RestockingByLevel) {
  struct Case {
    int level, weapons;
    std::vector<int> rounds;
  };
  // Level 1 stocks 37 weapons among items 1 to 28 and rounds 606 to 608. Level 11 stocks 32
  // weapons and rounds 606 to 614 without 610. The rounds are compared in stock order.
  for (const Case& c : {Case{1, 37, {606, 607, 608}}, Case{11, 32, {606, 607, 608, 609, 611, 612, 613, 614}}}) {
    Hero.Level = c.level;
    RestockTraders();
    std::vector<int> rounds;
    int weapons = 0;
    for (const TBackpackSlot& entry : Hero.WeaponTrader) {
      // Entries from kFirstAmmo up count as rounds and items 1 to 28 as weapons; any other entry
      // in the weapon stock is ignored.
      if (entry.Item >= kFirstAmmo) rounds.push_back(entry.Item);
      else if (entry.Item >= 1 && entry.Item <= 28) ++weapons;
    }
    EXPECT_EQ(weapons, c.weapons) << c.level;
    EXPECT_EQ(rounds, c.rounds) << c.level;
    EXPECT_TRUE(std::is_sorted(std::begin(Hero.ArmourTrader), std::end(Hero.ArmourTrader),
                               [](const TBackpackSlot& a, const TBackpackSlot& b) { return a.Item < b.Item; }));
    for (const TBackpackSlot& entry : Hero.GoodsTrader) EXPECT_TRUE(entry.Item >= 401 && entry.Item <= 416);
  }
}

TEST_F(TradeTest, BuyingTakesThePriceAndFillsThePack) {
  Hero.GoodsTrader[0] = {401, 3, 0, {}};
  Hero.Trading = 10;
  const int price = BuyPrice(401);
  // Enter takes the marked first entry and 2 Enter buys two. The pack check sums the first two
  // slots, so the pair may lie in one slot or two.
  Run("{Enter}2{Enter}{Esc}", [] { BuyScreen(kGoodsStock); });
  EXPECT_EQ(Hero.Money, 1000 - 2 * price);
  EXPECT_EQ(Hero.GoodsTrader[0].Count, 1);
  EXPECT_EQ(Hero.Backpack[0].Item, 401);
  EXPECT_EQ(Hero.Backpack[0].Count + Hero.Backpack[1].Count, 2);

  // One coin short of the price: money and stock stay as they were.
  Hero.Money = price - 1;
  Run("{Enter}{Esc}", [] { BuyScreen(kGoodsStock); });
  EXPECT_EQ(Hero.Money, price - 1) << "too little money buys nothing";
  EXPECT_EQ(Hero.GoodsTrader[0].Count, 1);
}

// What the trader says stands in the message frame under his list; a refusal after a sale
// is shown at once, with the marked entry and its panel, and no key is lost to a wait.
TEST_F(TradeTest, TheTradersWordsStandInTheMessageFrame) {
  Hero.GoodsTrader[0] = {401, 3, 0, {}};
  Hero.Trading = 10;
  // One coin more than a piece costs, so the first purchase goes through and the second is refused
  // for money.
  Hero.Money = BuyPrice(401) + 1;
  StartConsole("{Enter}{Enter}{Enter}{Enter}");  // buys one piece twice; the keys end with the screen open
  // WindowClosed is expected here because the keys run out with the screen open; it is swallowed
  // so the screen rows can be read.
  try {
    BuyScreen(kGoodsStock);
  } catch (const console::WindowClosed&) {
  }
  const auto row = [](int r) { return cp1251::ToUtf8(ScreenRow(r)); };
  // Rows 55 and 58 are the message frame's borders and rows 56 and 57 hold the sale and the
  // refusal. Row 3 shows the marked first entry from column 2.
  EXPECT_EQ(row(55).rfind("+---", 0), 0u) << row(55);
  EXPECT_EQ(row(58).rfind("+---", 0), 0u) << row(58);
  EXPECT_EQ(row(56).rfind("| Продано!", 0), 0u) << row(56);
  EXPECT_EQ(row(57).rfind("| У меня нет столько денег", 0), 0u) << row(57);
  EXPECT_EQ(row(3).rfind(">01)[", 2), 2u) << row(3);
  EXPECT_NE(row(3).find("|"), std::string::npos) << "the panel beside the list: " << row(3);
  EXPECT_EQ(Hero.Backpack[0].Item, 401);
  EXPECT_EQ(Hero.Backpack[1].Item, 0);
}

TEST_F(TradeTest, AClickMarksAnEntryAndASecondOneBuysIt) {
  Hero.GoodsTrader[1] = {401, 3, 0, {}};
  Hero.Trading = 10;
  // The second entry stands on row 4; one is bought when the count is left empty.
  Run("{Click:10,4}{Click:10,4}{Enter}{Esc}", [] { BuyScreen(kGoodsStock); });
  // The second click buys one of the three pieces, leaving two.
  EXPECT_EQ(Hero.GoodsTrader[1].Count, 2);
  EXPECT_EQ(Hero.Backpack[0].Item, 401);
}

TEST_F(TradeTest, SellingGivesMoneyBack) {
  Hero.Backpack[0] = {1, 1, 0, {}};
  Hero.Backpack[1] = {kFirstKeyCard, 1, 0, {}};
  const int price = SellPrice(1);
  // Enter sells the marked first entry and the key card moves up into slot 0.
  Run("{Enter}{Esc}", SellScreen);
  EXPECT_EQ(Hero.Money, 1000 + price);
  EXPECT_EQ(Hero.Backpack[0].Item, kFirstKeyCard) << "the knife went, the pack closed up";
  // A key card is not wanted.
  Run("{Enter}{Esc}", SellScreen);
  EXPECT_EQ(Hero.Money, 1000 + price);
  EXPECT_EQ(Hero.Backpack[0].Item, kFirstKeyCard);
}

TEST_F(TradeTest, TheHealerWantsMoreThanTheExactPrice) {
  Hero.Health = 40;
  Hero.Disease = 2;
  Hero.Bleeding = 1;
  const int price = 10 + 10 + 6;
  // With exactly 26 the healer refuses; with 27 he heals everything and leaves 1.
  Hero.Money = price;
  Run("yk", Healer);
  EXPECT_EQ(Hero.Health, 40);
  EXPECT_EQ(Hero.Money, price);
  Hero.Money = price + 1;
  Run("yk", Healer);
  EXPECT_EQ(Hero.Health, 50);
  EXPECT_EQ(Hero.Disease, 0);
  EXPECT_EQ(Hero.Bleeding, 0);
  EXPECT_EQ(Hero.Money, 1);
}

TEST_F(TradeTest, AGreatTraderIsPatchedUpForNothing) {
  // At Trading 150, Enter then k restores full health and takes 5 of the hero's 6.
  Hero.Trading = 150;
  Hero.Health = 10;
  Hero.Disease = 1;
  Hero.Money = 6;
  Run("{Enter}k", Healer);
  EXPECT_EQ(Hero.Health, 50);
  EXPECT_EQ(Hero.Money, 1);
}

TEST_F(TradeTest, TheSurgeonRefusesWithoutMoneyOrForASecondImplant) {
  Hero.Backpack[0] = {kFirstImplant, 1, 0, {}};
  Hero.Money = 0;
  Run("{Enter}{Esc}", ImplantSurgeon);
  EXPECT_NE(cp1251::ToUtf8(Hero.CurrentMessage.Str()).find("Не хватает денег"), std::string::npos);
  EXPECT_EQ(Hero.Backpack[0].Item, kFirstImplant);
  EXPECT_EQ(Hero.SurgeonOpen, 0);
  // The second run has ample money, so its refusal can only come from the implant already
  // installed.
  Hero.ImplantInstalled[0] = 1;
  Hero.Money = 1000000;
  Run("{Enter}k{Esc}", ImplantSurgeon);
  EXPECT_NE(cp1251::ToUtf8(Hero.CurrentMessage.Str()).find("уже установлен"), std::string::npos);
  EXPECT_EQ(Hero.Money, 1000000);
}

// Walking into the trader opens his menu: the second line buys weapons.
TEST_F(TradeTest, TalkingToTheTraderOpensHisMenu) {
  // The trader stands one cell east of the hero, the direction Talk(1, 0) walks. 2 picks the
  // weapons line, Enter marks the entry, Enter buys one, and the two Esc leave the list and then
  // the menu.
  LevelMap.At(11, 10).Monster.Number = kTrader;
  Hero.WeaponTrader[0] = {1, 1, 0, {}};
  const int price = BuyPrice(1);
  Run("2{Enter}{Enter}{Esc}{Esc}", [] { Talk(1, 0); });
  EXPECT_EQ(Hero.Money, 1000 - price);
  EXPECT_EQ(Hero.Backpack[0].Item, 1);
  EXPECT_EQ(Hero.WeaponTrader[0].Item, 0);
}

}  // namespace
