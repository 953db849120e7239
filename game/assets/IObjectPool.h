#pragma once

namespace FrameWork {

// What a type pool asks of the plain objects it hands out.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // Called each time the pool hands the object out, fresh or reused.
    virtual void OnSpawn() = 0;
};

}  // namespace FrameWork
