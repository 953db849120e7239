#pragma once

#include <cstdint>
#include <string_view>

namespace FrameWork {

// When the next daily sign-in is due, shared by the sign-in page and the main menu's button.
//
// A claim is due SIGN_TIME_COUNT seconds after the last one ("SignTime"). A device clock set back
// behind the last claim would lock the player out for the set-back on top of a period; instead the
// first moment the clock is seen behind the claim is kept ("SignTimeSetBack") and, while the clock
// stays behind, the wait is one period from there. Once the clock has passed the claim time again
// the claim's own time rules, so setting the clock back and forward again never gives a claim
// early. The device clock cannot tell a clock put right from one that caught up by itself: a clock
// set back by less than a period that runs on past the claim time waits out the claim's period.
class SignInClock {
public:
    static constexpr const char* kSignTimeKey = "SignTime";
    static constexpr const char* kSetBackKey = "SignTimeSetBack";

    // Seconds until a claim is possible, 0 when one is (also when there has never been one).
    static int64_t SecondsLeft();
    // The rule on its own: last the stored claim time (0: never), setBack the kept moment the
    // clock was first seen behind it (0: none).
    static int64_t SecondsLeft(int64_t last, int64_t setBack, int64_t now, int64_t period);
    // The stored time of the last claim, 0 when there has been none.
    static int64_t LastClaim() { return Stored(kSignTimeKey); }
    // Records a claim at now: the claim time is stored and a kept set-back is dropped.
    static void Claimed(int64_t now);
    // A seconds-now value stored as decimal text under key; absent is 0, and so is text that is no
    // number (it is logged, naming the key). The main menu's boosts keep their times the same way.
    static int64_t Stored(std::string_view key);
};

}  // namespace FrameWork
