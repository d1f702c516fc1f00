#pragma once
// What the hero page reports to the analytics and attribution services, in one place.
namespace hero_analytics {
// A bought upgrade step: the gold spent, the attribution event of an upgrade, the step.
void UpgradeBought(int hero, int card, int goldCost, int stoneCost, int levelIndex);
// A hero bought: the unlock event, and the spending event of the currency really spent
// (0 gold, 1 diamonds).
void HeroBought(int hero, int priceType, int price, int levelIndex);
// A card's upgrade button tapped ("Character{hero+1}skill{card+1}").
void UpgradeTapped(int hero, int card);
// Stones credited by the stone window (0 damage, 1 hit-point, 2 effect stones).
void StonesCredited(int kind, int count);
// The stone window's advert button tapped.
void StoneAdTapped(int kind);
}  // namespace hero_analytics
