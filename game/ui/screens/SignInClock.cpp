/*
 * Works out the wait for the next sign-in from two stored times and the device clock. The
 * SecondsLeft without arguments first brings the kept set-back moment in line with the clock, so
 * asking can write to the prefs, and then leaves the sum to the overload, which depends on its
 * arguments alone.
 */
#include "game/ui/screens/SignInClock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"

namespace FrameWork {
namespace {

eng::Prefs* Store() { return eng::Engine::Get().prefs(); }

}  // namespace

int64_t SignInClock::Stored(std::string_view key) {
    eng::Prefs* prefs = Store();
    if (!prefs) return 0;
    const std::string text = prefs->GetString(key, "0");
    try {
        return GlobalData::ParseLong(key, text);
    } catch (const std::exception&) {
        eng::log::Warning("stored '" + std::string(key) + "' is not a time (\"" + text + "\"): read as 0");
        return 0;
    }
}

int64_t SignInClock::SecondsLeft(int64_t last, int64_t setBack, int64_t now, int64_t period) {
    if (last <= 0) return 0;
    // With last 1000, setBack 400, period 100 and now 450 the wait runs from 400 and 50 are left.
    // Without a setBack it would be 650, which the next line caps at 100.
    const int64_t from = now <= last && setBack > 0 ? std::min(setBack, last) : last;
    return std::max<int64_t>(0, std::min(period, from + period - now));
}

int64_t SignInClock::SecondsLeft() {
    const int64_t now = eng::Engine::Get().clock().SecondsNow();
    const int64_t last = Stored(kSignTimeKey);
    int64_t setBack = Stored(kSetBackKey);
    eng::Prefs* prefs = Store();
    if (prefs && last > 0) {
        if (now < last && (setBack <= 0 || setBack > now)) {
            // Seen behind the claim for the first time, or further behind than before: the wait of
            // one period starts here.
            setBack = now;
            prefs->SetString(kSetBackKey, std::to_string(now));
        } else if (now > last && setBack > 0) {
            // At now equal to last neither branch runs and a kept moment stays.
            setBack = 0;
            prefs->DeleteKey(kSetBackKey);
        }
    }
    return SecondsLeft(last, setBack, now, DataMgr::Instance().SIGN_TIME_COUNT);
}

void SignInClock::Claimed(int64_t now) {
    eng::Prefs* prefs = Store();
    if (!prefs) return;
    prefs->SetString(kSignTimeKey, std::to_string(now));
    prefs->DeleteKey(kSetBackKey);
}

}  // namespace FrameWork
