// Base of every service that has exactly one instance for the run.
#pragma once

// The platform layer makes the instance with new during start-up; the one
// still registered at exit is deleted then. The first object constructed
// becomes the instance and a later one does not replace it. Only the instance
// clears the slot when it is deleted, so a start-up after a shut-down (or a
// test after a test) can register a new one.
//
// The slot holds the base pointer and casts on access: casting to T inside
// the base constructor would name an object that is not a T yet.
template <class T>
class QSAbstractSingleton {
public:
    QSAbstractSingleton(const QSAbstractSingleton&) = delete;
    QSAbstractSingleton& operator=(const QSAbstractSingleton&) = delete;

    // The instance, or null before start-up and after shut-down.
    static T* GetInstance() { return sInstance ? static_cast<T*>(sInstance) : nullptr; }

protected:
    QSAbstractSingleton() {
        static Reaper reaper;
        if (!sInstance)
            sInstance = this;
    }
    virtual ~QSAbstractSingleton() {
        if (sInstance == this)
            sInstance = nullptr;
    }

private:
    // Deletes the instance still registered when static objects are destroyed.
    struct Reaper {
        Reaper() = default;
        Reaper(const Reaper&) = delete;
        Reaper& operator=(const Reaper&) = delete;
        ~Reaper() { delete sInstance; }
    };

    static inline QSAbstractSingleton* sInstance = nullptr;
};
