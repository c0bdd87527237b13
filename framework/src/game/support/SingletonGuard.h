#pragma once

namespace QL {

// The exit guard of a lazily created singleton: it holds the class's one instance pointer and, at program
// exit, destroys the instance through T::DestroyInstance only when a constructor armed it. The constructor
// is constexpr so the guard is constant-initialised before any dynamic initialiser can create or arm
// the singleton.
template <class T> class SingletonGuard {
public:
    constexpr SingletonGuard() = default;
    SingletonGuard(const SingletonGuard&) = delete;
    SingletonGuard& operator=(const SingletonGuard&) = delete;
    ~SingletonGuard() {
        if (m_armed)
            T::DestroyInstance();
    }

    T* m_instance = nullptr;
    bool m_armed = false;
};

// The one way a manager is created, reached and destroyed:
//
//     class SoundSystem : public Singleton<SoundSystem> {
//         friend class Singleton<SoundSystem>;
//         SoundSystem();            // connects its handlers; may call ArmSingletonGuard()
//         ~SoundSystem();
//     };
//
// GetInstance constructs the manager on first use; DestroyInstance destroys it and empties the pointer
// (harmless when there is none); a later GetInstance constructs a fresh one. Only classes that must be
// destroyed at exit when nobody else did it arm their guard. Main thread only.
template <class T> class Singleton {
public:
    static T* GetInstance() {
        if (!s_guard.m_instance)
            s_guard.m_instance = new T();
        return s_guard.m_instance;
    }

    static void DestroyInstance() {
        T* instance = s_guard.m_instance;
        // Emptied first, so a destructor that reaches for its own accessor cannot see a dying object.
        s_guard.m_instance = nullptr;
        delete instance;
    }

    static bool HasInstance() { return s_guard.m_instance != nullptr; }

protected:
    Singleton() = default;
    ~Singleton() = default;

    static void ArmSingletonGuard() { s_guard.m_armed = true; }
    static bool IsSingletonGuardArmed() { return s_guard.m_armed; }

private:
    static inline SingletonGuard<T> s_guard;
};

} // namespace QL
