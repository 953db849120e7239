#pragma once

#include <cstdint>

struct _SDL_Haptic;

namespace eng {

// The device's vibration motor. Phones (and rumble pads) expose theirs as SDL's first haptic
// device; a desktop without one, and every headless run, vibrates nowhere. Each request is counted
// either way, so a game behaves, and can be checked, alike on every platform.
class Vibrator {
public:
    // With useDevice false (headless) the motor is never opened.
    explicit Vibrator(bool useDevice);
    ~Vibrator();
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;

    // One short pulse.
    void Vibrate();

    // Pulses requested since start.
    uint64_t count() const { return count_; }
    bool hasDevice() const { return haptic_ != nullptr; }

private:
    _SDL_Haptic* haptic_ = nullptr;
    uint64_t count_ = 0;
};

}  // namespace eng
