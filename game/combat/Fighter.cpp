#include "game/combat/Fighter.h"

#include <algorithm>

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
    std::stable_sort(fighters.begin(), fighters.end(), [](const Fighter* a, const Fighter* b) { return a->CompareTo(*b) < 0; });
    for (size_t i = 0; i < fighters.size(); ++i) fighters[i]->SortedIndex = static_cast<int32_t>(i);
}

void Fighter::UpdateBuffs(float deltaTime) { Skill::BuffSystem::Instance().UpdateBuff(*this, deltaTime); }

Skill::ReceiverList Fighter::Receivers(const std::vector<Fighter*>& fighters) {
    Skill::ReceiverList receivers;
    receivers.reserve(fighters.size());
    for (Fighter* f : fighters) receivers.emplace_back(f);
    return receivers;
}
