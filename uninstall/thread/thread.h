#pragma once
// Threads and synchronisation objects of the uninstaller. Each wrapper owns what it
// creates and releases it when destroyed; failures throw the wrapper's own Error with a
// fixed message. Named semaphores and events are shared between processes by name.
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace thread {

// What failed (the class text) and how (the message).
class GenericError : public std::runtime_error {
public:
    GenericError(std::string class_text, const std::string& message)
        : std::runtime_error(message), class_text_(std::move(class_text)) {}
    const std::string& class_text() const { return class_text_; }
    std::string message() const { return what(); }

private:
    std::string class_text_;
};

// Something a Thread can run instead of its own run().
class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};

enum class WaitResult { ended, timed_out };

// A thread created suspended, started once. Whatever run() throws ends the thread
// quietly. Destroying the object waits for a running thread to end; a class that
// overrides run() calls wait_ended() in its own destructor, since its members are gone
// before ours.
class Thread {
public:
    struct Error : GenericError {
        explicit Error(const std::string& m) : GenericError("class Thread", m) {}
    };

    explicit Thread(Runnable* runnable = nullptr);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread();

    // Levels 0 (lowest) to 5 (time critical); 2 is normal.
    void setPriority(int level);
    int priority() const { return priority_; }
    // Returns the previous suspend count (1).
    int start();
    WaitResult wait();
    WaitResult wait(int milliseconds);

protected:
    virtual void run();
    // Waits until run() has returned (or releases a thread never started).
    void wait_ended();

private:
    void entry();

    Runnable* runnable_;
    bool started_ = false;
    int priority_ = 2;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool go_ = false, cancel_ = false, ended_ = false;
    long tid_ = 0;   // the kernel's id of the thread, for its priority
    std::thread thread_;
};

// A counting semaphore: unnamed, or named and shared with other processes.
class Semaphore {
public:
    struct Error : GenericError {
        explicit Error(const std::string& m) : GenericError("class Semaphore", m) {}
    };

    // Creates one; an empty name makes it private to this process.
    Semaphore(long initial_count, const std::string& name);
    // Opens the existing semaphore of that name.
    explicit Semaphore(const std::string& name);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;
    virtual ~Semaphore();

    void lock();
    bool lock(int milliseconds);   // false on time-out
    void unlock(long count = 1);

private:
    struct Handle;
    Handle* h_;
};

// A recursive lock for the threads of one process.
class CriticalSection {
public:
    void enter() { m_.lock(); }
    void leave() { m_.unlock(); }

private:
    std::recursive_mutex m_;
};

// An event that is set and waited for: manual reset wakes every waiter and stays set,
// automatic reset lets one waiter through and clears itself. Named ones are shared with
// other processes.
class SyncEvent {
public:
    struct Error : GenericError {
        explicit Error(const std::string& m) : GenericError("class SyncEvent", m) {}
    };

    // Creates one; an empty name makes it private to this process.
    SyncEvent(bool initially_set, bool manual_reset, const std::string& name);
    // Opens the existing event of that name.
    explicit SyncEvent(const std::string& name);
    SyncEvent(const SyncEvent&) = delete;
    SyncEvent& operator=(const SyncEvent&) = delete;
    virtual ~SyncEvent();

    void set();
    void reset();
    void wait();
    bool wait(int milliseconds);   // false on time-out

private:
    struct Shared;
    Shared* s_ = nullptr;
    std::string shm_name_;   // unlinked by the creator when destroyed
    bool creator_ = false;
    bool mapped_ = false;
};

}  // namespace thread
