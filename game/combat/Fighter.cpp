#include "game/combat/Fighter.h"

#include <algorithm>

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
