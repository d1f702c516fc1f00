#include <string>

#include "core/contracts/menu_services.h"
#include "core/contracts/quest_services.h"
#include "core/contracts/store_services.h"
#include "platform/engine/log.h"

namespace {
// One registered implementation of a face, and the stand-in that answers while there is
// none: it logs the first time it is asked, so a missing registration shows in the log
// without flooding it.
template <class Face> struct Slot {
    static inline Face* current = nullptr;

    static Face& Get(const char* side) {
        static Face none;
        if (current) return *current;
        static bool told = false;
        if (!told) {
            told = true;
            qv::Log::Warning(std::string("no ") + side + " registered: its calls do nothing");
        }
        return none;
    }
    static Face* Register(Face* face) {
        Face* previous = current;
        current = face;
        return previous;
    }
};
}  // namespace

MenuServices& MenuServices::Get() { return Slot<MenuServices>::Get("main menu services"); }
MenuServices* MenuServices::Register(MenuServices* menu) { return Slot<MenuServices>::Register(menu); }
bool MenuServices::Registered() { return Slot<MenuServices>::current != nullptr; }

QuestServices& QuestServices::Get() { return Slot<QuestServices>::Get("quest services"); }
QuestServices* QuestServices::Register(QuestServices* quests) { return Slot<QuestServices>::Register(quests); }
bool QuestServices::Registered() { return Slot<QuestServices>::current != nullptr; }

StoreServices& StoreServices::Get() { return Slot<StoreServices>::Get("store services"); }
StoreServices* StoreServices::Register(StoreServices* store) { return Slot<StoreServices>::Register(store); }
bool StoreServices::Registered() { return Slot<StoreServices>::current != nullptr; }
