#pragma once

#include <gmpxx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"

namespace FrameWork {

// Every gold amount paid while it lives: kills pay too, so a payment is found by its amount.
class GoldEvents {
public:
    GoldEvents() {
        Paid().clear();
        EventMgr::AddEventListener<std::string>(ECoreEventType::EID_RewardGold, &OnRewardGold);
    }
    ~GoldEvents() { EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_RewardGold, &OnRewardGold); }
    GoldEvents(const GoldEvents&) = delete;
    GoldEvents& operator=(const GoldEvents&) = delete;

    size_t Count(const mpz_class& amount) const {
        return static_cast<size_t>(std::count(Paid().begin(), Paid().end(), amount.get_str()));
    }

private:
    static std::vector<std::string>& Paid() {
        static std::vector<std::string> paid;
        return paid;
    }
    static void OnRewardGold(const CoreEvent<std::string>& e) { Paid().push_back(e.Data()); }
};

}  // namespace FrameWork
