#pragma once
// The hero page's texts from the language sheets, and the sheet items it uses.
#include <string>
#include <vector>

// The item's text in the current language with its line marks as line breaks and, when
// given, "{0}" filled; empty (logged) when the item cannot be looked up, so no item name
// ever reaches the screen.
std::string HeroText(const std::string& item);
std::string HeroText(const std::string& item, const std::string& value);

// Every sheet item the hero page, its cards, its skill buttons and the stone window show.
const std::vector<std::string>& HeroTextItems();

// Sheet items by hero: its name, and its passive-skill text.
const char* HeroNameItem(int hero);
const char* HeroSkillItem(int hero);

// A price as the cards show it: thousands set apart by a space (2 000, 20 000).
std::string PriceText(int price);
