#pragma once

#include <memory>

// Base of the plain service objects: one T per process, made on first access to Instance. Making it
// does not initialise it; the start-up code calls Init explicitly.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
    // The service, or nullptr when none is made: for readers that must not make one.
    static T* Existing() { return instance.get(); }

    // Services override it and call the base at the end.
    virtual void Init() {}

    // Ends the service: the object is deleted, so this must be the last thing done with it; the next
    // access to Instance makes a fresh, uninitialised one.
    virtual void Dispose() {
        if (instance.get() == this) instance.reset();
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};
