#include "game/combat/Fighter.h"

#include "game/skill/BuffSystem.h"

void Fighter::Init() {
    ID = ID + 1;
    GUID = ID;
    InitModel();
    InitView();
    InitFSM();
}

void Fighter::Dispose() {
    GUID = -1;
    curPos = {};
    targetPos = {};
}

int Fighter::CompareTo(const Fighter& other) const {
    if (curPos.x > other.curPos.x) return 1;
    if (curPos.x < other.curPos.x) return -1;
    return 0;
}

void Fighter::SortActiveFighter(std::vector<Fighter*>& fighters) {
    // The line holds a handful and is nearly always in order already: a stable insertion sort,
    // where a library stable sort would take a buffer from the heap every time.
    for (size_t i = 1; i < fighters.size(); ++i) {
        Fighter* moving = fighters[i];
        size_t j = i;
        for (; j > 0 && moving->CompareTo(*fighters[j - 1]) < 0; --j) fighters[j] = fighters[j - 1];
        fighters[j] = moving;
    }
    for (size_t i = 0; i < fighters.size(); ++i) fighters[i]->SortedIndex = static_cast<int32_t>(i);
}

void Fighter::UpdateBuffs(float deltaTime) {
    // Most frames nobody carries a buff.
    if (_buffEntities.empty()) return;
    Skill::BuffSystem::Instance().UpdateBuff(*this, deltaTime);
}

Skill::ReceiverList Fighter::Receivers(const std::vector<Fighter*>& fighters) {
    Skill::ReceiverList receivers;
    receivers.reserve(fighters.size());
    for (Fighter* f : fighters) receivers.emplace_back(f);
    return receivers;
}
