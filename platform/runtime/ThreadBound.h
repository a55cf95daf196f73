#pragma once
// "The instance" of something that each client has its own of: the value bound on the
// calling thread. A client's context binds its services while its code runs (its frame
// loop, a test's steps), so the static accessors the game's code uses (`Instance()`,
// `Get()`) reach that client's object, and two clients in one process never share one.
//
//   ThreadBound<Service>::Scope bind(myService);  // until the scope ends
//   Service* current = ThreadBound<Service>::Current();
//
// Scopes nest: a scope restores the value that was bound before it. Other threads see
// their own binding (none unless they make one), so a worker thread never reaches into a
// client by accident; workers only produce data and post it to the client's main thread.
namespace scrivora::platform {

template <typename T>
class ThreadBound {
public:
    // The value bound on this thread, or nullptr.
    static T* Current() { return current_; }

    class Scope {
    public:
        explicit Scope(T& value) : previous_(current_) { current_ = &value; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* previous_;
    };

private:
    static inline thread_local T* current_ = nullptr;
};

}  // namespace scrivora::platform
