#include <set>
#include <string>

#include "core/contracts/menu_services.h"
#include "core/contracts/quest_services.h"
#include "core/contracts/store_services.h"
#include "platform/engine/log.h"

namespace {
// The stand-in of an unregistered side: each of its operations logs the first time it is
// asked, so a missing registration shows in the log without flooding it.

void Once(const char* side) {
    static std::set<std::string> told;
    if (told.insert(side).second) qv::Log::Warning(std::string("no ") + side + " registered: its calls do nothing");
}

struct NullMenu : MenuServices {};
struct NullQuests : QuestServices {};
struct NullStore : StoreServices {};

MenuServices* menu_ = nullptr;
QuestServices* quests_ = nullptr;
StoreServices* store_ = nullptr;
}  // namespace

MenuServices& MenuServices::Get() {
    static NullMenu none;
    if (menu_) return *menu_;
    Once("main menu services");
    return none;
}
MenuServices* MenuServices::Register(MenuServices* menu) {
    MenuServices* previous = menu_;
    menu_ = menu;
    return previous;
}
bool MenuServices::Registered() { return menu_ != nullptr; }

QuestServices& QuestServices::Get() {
    static NullQuests none;
    if (quests_) return *quests_;
    Once("quest services");
    return none;
}
QuestServices* QuestServices::Register(QuestServices* quests) {
    QuestServices* previous = quests_;
    quests_ = quests;
    return previous;
}
bool QuestServices::Registered() { return quests_ != nullptr; }

StoreServices& StoreServices::Get() {
    static NullStore none;
    if (store_) return *store_;
    Once("store services");
    return none;
}
StoreServices* StoreServices::Register(StoreServices* store) {
    StoreServices* previous = store_;
    store_ = store;
    return previous;
}
bool StoreServices::Registered() { return store_ != nullptr; }
