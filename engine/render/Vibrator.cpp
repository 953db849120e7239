/*
 * Opens SDL's first haptic device for rumble and plays a fixed pulse on request; a non-null
 * haptic_ also means that the haptic subsystem is still held and must be quit.
 */
#include "engine/render/Vibrator.h"

#include <SDL.h>

namespace eng {

namespace {

// A light knock rather than a buzz: strength 0..1 and milliseconds.
constexpr float kStrength = 0.6f;
constexpr Uint32 kPulseMs = 60;

}  // namespace

Vibrator::Vibrator(bool useDevice) {
    if (!useDevice || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    if (SDL_NumHaptics() > 0) haptic_ = SDL_HapticOpen(0);
    // A device that cannot rumble is closed and counts as none.
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
    if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

Vibrator::~Vibrator() {
    if (!haptic_) return;
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Vibrator::Vibrate() {
    ++count_;
    if (haptic_) SDL_HapticRumblePlay(haptic_, kStrength, kPulseMs);
}

}  // namespace eng
