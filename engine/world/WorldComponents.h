#pragma once

namespace eng {

class ComponentRegistry;
class Random;
class Time;

// Lets templates name "SpriteRenderer", "Camera", "Animator" and "ParticleEmitter". The components
// the registry makes advance by time and draw from random, which must outlive them.
void RegisterWorldComponents(ComponentRegistry& registry, const Time& time, Random& random);

}  // namespace eng
