/*
 * Provides threads, semaphores and events over std::thread and the POSIX calls. A Thread's
 * constructor creates the system thread at once, but entry() parks it on cv_ until start() sets
 * go_ or wait_ended() sets cancel_; these flags and ended_ are guarded by mutex_. Semaphores and
 * events are private when their name is empty; otherwise they live under a system name that the
 * creator makes exclusively and removes when it is destroyed. Timed waits on both use a deadline
 * on the monotonic clock, so setting the wall clock does not change their length.
 */
#include "uninstall/thread/thread.h"

#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <new>
#include <system_error>

namespace thread {

namespace {

// A name as the system's named objects take it: "/" and the name, which may hold no "/".
bool system_name(const std::string& name, std::string& out) {
    if (name.empty() || name.size() > 200 || name.find('/') != std::string::npos) return false;
    // Written only on success: "jobs" becomes "/jobs".
    out = "/" + name;
    return true;
}

// Gives the moment that lies the milliseconds after now on the clock. Both callers deal with
// negative times first, so the value is 0 or more here.
timespec deadline_after(clockid_t clock, int milliseconds) {
    timespec t{};
    clock_gettime(clock, &t);
    t.tv_sec += milliseconds / 1000;
    t.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    // Both parts are below one second, so a single carry is enough: at 7.8 s, 1500 ms gives 8 s
    // and 1300000000 ns, which becomes 9 s and 300000000 ns.
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}

}  // namespace

// ---- Thread ----

Thread::Thread(Runnable* runnable) : runnable_(runnable) {
    try {
        // The new thread can be running before a derived class is fully constructed. entry()
        // therefore holds back the virtual run() until start(), which belongs after construction.
        thread_ = std::thread([this] { entry(); });
    } catch (const std::system_error&) {
        throw Error("Can't create thread.");
    }
    // the thread waits for start(); its id is known from here on
    std::unique_lock lock(mutex_);
    // With tid_ known on return, setPriority() can be called even before start().
    cv_.wait(lock, [this] { return tid_ != 0; });
}

Thread::~Thread() { wait_ended(); }

void Thread::entry() {
    {
        std::unique_lock lock(mutex_);
        tid_ = ::gettid();
        cv_.notify_all();
        // One condition variable serves the constructor, this wait and wait(), so each waiter
        // tests its own flags and notify_all is used; notify_one could wake the wrong one.
        cv_.wait(lock, [this] { return go_ || cancel_; });
        // Cancelled without a start: run() is skipped, but the thread still counts as ended.
        if (!go_) {
            ended_ = true;
            cv_.notify_all();
            return;
        }
    }
    // nothing run() throws may reach the process
    try {
        run();
    } catch (...) {
    }
    std::lock_guard lock(mutex_);
    // Set under the lock, so a waiter between its test and its sleep cannot miss the change.
    ended_ = true;
    cv_.notify_all();
}

void Thread::run() {
    if (runnable_) runnable_->run();
}

void Thread::wait_ended() {
    // Nothing is left to join when a derived destructor has already called this and the base
    // destructor calls it again.
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {   // destroyed by its own run()
        thread_.detach();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A thread that was not started is still parked in entry(), and join() would never return;
        // cancel_ lets it out.
        if (!go_) {
            cancel_ = true;
            cv_.notify_all();
        }
    }
    // mutex_ must be free by now, because entry() needs it to set ended_.
    thread_.join();
}

void Thread::setPriority(int level) {
    // the platform's six levels as nice values of the thread
    static constexpr int nice_of_level[] = {10, 5, 0, -5, -10, -20};
    if (level < 0 || level > 5) throw Error("Illegal priority value.");
    // On Linux, PRIO_PROCESS with a thread's id changes that thread alone. Negative nice values
    // usually need a privilege, so levels 3 to 5 can fail for an ordinary user; priority_ then
    // keeps its old value.
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(tid_), nice_of_level[level]) != 0)
        throw Error("Can't set priority.");
    priority_ = level;
}

int Thread::start() {
    std::lock_guard lock(mutex_);
    if (started_) throw Error("Thread can be started only once.");
    if (cancel_ || ended_) throw Error("Thread can not be started.");
    started_ = true;
    go_ = true;
    cv_.notify_all();
    return 1;
}

// Watches ended_ and does not join, so several threads may wait, and may do so again after the
// end. The join is left to wait_ended().
WaitResult Thread::wait() {
    std::unique_lock lock(mutex_);
    // a thread never started would be waited for for ever
    if (!started_) throw Error("Waiting for thread termination failed.");
    cv_.wait(lock, [this] { return ended_; });
    return WaitResult::ended;
}

WaitResult Thread::wait(int milliseconds) {
    std::unique_lock lock(mutex_);
    // A negative time means no limit, except that a thread not yet started gives timed_out at
    // once, where wait() throws. With 0 or more, such a thread just uses up the time unless it is
    // started and ends meanwhile.
    if (milliseconds < 0) {
        if (!started_) return WaitResult::timed_out;
        cv_.wait(lock, [this] { return ended_; });
        return WaitResult::ended;
    }
    return cv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return ended_; })
               ? WaitResult::ended
               : WaitResult::timed_out;
}

// ---- Semaphore ----

struct Semaphore::Handle {
    sem_t own{};              // the unnamed one
    // Points to own or to what sem_open returned, so lock() and unlock() need not tell the two
    // kinds apart.
    sem_t* sem = nullptr;
    // Empty for an unnamed semaphore; the destructor chooses its way of release by this.
    std::string name;         // system name of a named one
    bool creator = false;
};

Semaphore::Semaphore(long initial_count, const std::string& name) : h_(new Handle) {
    // No destructor runs for an object whose constructor throws, so each failure here frees h_
    // itself.
    if (initial_count < 0 || initial_count > SEM_VALUE_MAX) {
        delete h_;
        throw Error("Can't create semaphore.");
    }
    if (name.empty()) {
        if (::sem_init(&h_->own, 0, static_cast<unsigned>(initial_count)) != 0) {
            delete h_;
            throw Error("Can't create semaphore.");
        }
        h_->sem = &h_->own;
        return;
    }
    if (!system_name(name, h_->name)) {
        delete h_;
        throw Error("Can't create semaphore.");
    }
    // O_EXCL makes a name in use fail; without it the existing semaphore would be opened and
    // initial_count silently ignored.
    sem_t* s = ::sem_open(h_->name.c_str(), O_CREAT | O_EXCL, 0600, static_cast<unsigned>(initial_count));
    if (s == SEM_FAILED) {
        // errno is read before the delete, which may change it.
        const bool exists = errno == EEXIST;
        delete h_;
        throw Error(exists ? "Semaphore already exists." : "Can't create semaphore.");
    }
    h_->sem = s;
    h_->creator = true;
}

Semaphore::Semaphore(const std::string& name) : h_(new Handle) {
    // Without O_CREAT the name must exist already. creator stays false, so destroying this object
    // leaves the name in place.
    sem_t* s = system_name(name, h_->name) ? ::sem_open(h_->name.c_str(), 0) : SEM_FAILED;
    if (s == SEM_FAILED) {
        delete h_;
        throw Error("Can't open existing semaphore.");
    }
    h_->sem = s;
}

Semaphore::~Semaphore() {
    if (h_->name.empty()) {
        ::sem_destroy(&h_->own);
    } else {
        ::sem_close(h_->sem);
        // the name goes with its creator; those that opened it keep their handle
        if (h_->creator) ::sem_unlink(h_->name.c_str());
    }
    delete h_;
}

void Semaphore::lock() {
    while (::sem_wait(h_->sem) != 0)
        if (errno != EINTR) throw Error("Lock of the semaphore failed.");
}

bool Semaphore::lock(int milliseconds) {
    if (milliseconds < 0) {
        lock();
        return true;
    }
    // The deadline is fixed once, so a retry after a signal waits only for the time that is left.
    const timespec until = deadline_after(CLOCK_MONOTONIC, milliseconds);
    while (::sem_clockwait(h_->sem, CLOCK_MONOTONIC, &until) != 0) {
        if (errno == ETIMEDOUT) return false;
        if (errno != EINTR) throw Error("Lock of the semaphore failed.");
    }
    return true;
}

void Semaphore::unlock(long count) {
    if (count < 1) throw Error("Can't unlock semaphore.");
    // Each post adds one to the count; when one fails, those made before it stay.
    for (long i = 0; i < count; ++i)
        if (::sem_post(h_->sem) != 0) throw Error("Can't unlock semaphore.");
}

// ---- SyncEvent ----

// The event's state; for a named event it lives in shared memory. The creator sets
// ready once the rest is initialised.
struct SyncEvent::Shared {
    std::atomic<uint32_t> ready;
    pthread_mutex_t mutex;
    pthread_cond_t cond;
    int is_set;
    int manual;
};

namespace {

bool init_shared_state(pthread_mutex_t* m, pthread_cond_t* c, bool between_processes) {
    pthread_mutexattr_t ma;
    pthread_condattr_t ca;
    if (pthread_mutexattr_init(&ma) != 0) return false;
    if (pthread_condattr_init(&ca) != 0) {
        pthread_mutexattr_destroy(&ma);
        return false;
    }
    // This must be the clock deadline_after is asked for in SyncEvent::wait, or timed waits would
    // end at the wrong moment.
    bool ok = pthread_condattr_setclock(&ca, CLOCK_MONOTONIC) == 0;
    if (between_processes) {
        // robust: a process that dies holding the lock does not block the others
        ok = ok && pthread_mutexattr_setpshared(&ma, PTHREAD_PROCESS_SHARED) == 0 &&
             pthread_mutexattr_setrobust(&ma, PTHREAD_MUTEX_ROBUST) == 0 &&
             pthread_condattr_setpshared(&ca, PTHREAD_PROCESS_SHARED) == 0;
    }
    ok = ok && pthread_mutex_init(m, &ma) == 0;
    // The mutex is undone when the condition fails, so on false the caller has only the memory to
    // release.
    if (ok && pthread_cond_init(c, &ca) != 0) {
        pthread_mutex_destroy(m);
        ok = false;
    }
    pthread_mutexattr_destroy(&ma);
    pthread_condattr_destroy(&ca);
    return ok;
}

// Locks the event's mutex; one left locked by a process that died is taken over.
bool lock_state(pthread_mutex_t* m) {
    int r = pthread_mutex_lock(m);
    // EOWNERDEAD means the lock is held now, but unlocking without pthread_mutex_consistent would
    // make the mutex unusable for good.
    if (r == EOWNERDEAD) r = pthread_mutex_consistent(m);
    return r == 0;
}

}  // namespace

SyncEvent::SyncEvent(bool initially_set, bool manual_reset, const std::string& name) {
    if (name.empty()) {
        s_ = new Shared;
        if (!init_shared_state(&s_->mutex, &s_->cond, false)) {
            delete s_;
            throw Error("Can't create event.");
        }
    } else {
        if (!system_name(name, shm_name_)) throw Error("Can't create event.");
        // O_EXCL makes one process the creator, which alone sizes, initialises and later unlinks
        // the object.
        int fd = ::shm_open(shm_name_.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) throw Error(errno == EEXIST ? "Event already exists." : "Can't create event.");
        void* p = MAP_FAILED;
        // A new object has size 0. ftruncate gives it zeroed room, so ready reads 0 to a process
        // that opens it early.
        if (::ftruncate(fd, sizeof(Shared)) == 0)
            p = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (p == MAP_FAILED) {
            ::shm_unlink(shm_name_.c_str());
            throw Error("Can't create event.");
        }
        s_ = new (p) Shared;
        mapped_ = true;
        creator_ = true;
        if (!init_shared_state(&s_->mutex, &s_->cond, true)) {
            ::munmap(s_, sizeof(Shared));
            ::shm_unlink(shm_name_.c_str());
            throw Error("Can't create event.");
        }
    }
    s_->is_set = initially_set ? 1 : 0;
    s_->manual = manual_reset ? 1 : 0;
    // Stored last and with release order: whoever reads 1 with acquire order also sees the mutex,
    // the condition and both flags set up.
    s_->ready.store(1, std::memory_order_release);
}

SyncEvent::SyncEvent(const std::string& name) {
    if (!system_name(name, shm_name_)) throw Error("Can't open existing event.");
    int fd = ::shm_open(shm_name_.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) throw Error("Can't open existing event.");
    struct stat st {};
    void* p = MAP_FAILED;
    // The creator may not have sized the object yet, and touching mapped pages beyond its end
    // would raise SIGBUS.
    if (::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(Shared)))
        p = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) throw Error("Can't open existing event.");
    s_ = static_cast<Shared*>(p);
    mapped_ = true;
    // the creator may still be setting it up: give it a second
    for (int i = 0; i < 100 && s_->ready.load(std::memory_order_acquire) == 0; ++i) ::usleep(10000);
    // 100 naps of 10 ms have passed and ready is still 0. Only this mapping is undone; the name
    // belongs to the creator.
    if (s_->ready.load(std::memory_order_acquire) == 0) {
        ::munmap(s_, sizeof(Shared));
        throw Error("Can't open existing event.");
    }
}

SyncEvent::~SyncEvent() {
    // A private event can destroy its mutex and condition. In shared memory other processes may
    // still be using them, so a named event is only unmapped.
    if (!mapped_) {
        pthread_cond_destroy(&s_->cond);
        pthread_mutex_destroy(&s_->mutex);
        delete s_;
        return;
    }
    ::munmap(s_, sizeof(Shared));
    if (creator_) ::shm_unlink(shm_name_.c_str());
}

void SyncEvent::set() {
    if (!lock_state(&s_->mutex)) throw Error("Can't set event.");
    // With nobody waiting, an automatic event stays set until a later wait takes it. Two calls
    // before that wait let only one waiter through, because this is a flag and not a count.
    s_->is_set = 1;
    const int r = s_->manual ? pthread_cond_broadcast(&s_->cond) : pthread_cond_signal(&s_->cond);
    pthread_mutex_unlock(&s_->mutex);
    if (r != 0) throw Error("Can't set event.");
}

void SyncEvent::reset() {
    if (!lock_state(&s_->mutex)) throw Error("Can't reset event.");
    s_->is_set = 0;
    pthread_mutex_unlock(&s_->mutex);
}

void SyncEvent::wait() {
    if (!lock_state(&s_->mutex)) throw Error("Wait failed.");
    // The condition may wake a waiter without cause, or another waiter may have cleared is_set
    // first, so it is tested again after each wake-up.
    while (!s_->is_set) {
        int r = pthread_cond_wait(&s_->cond, &s_->mutex);
        if (r == EOWNERDEAD) r = pthread_mutex_consistent(&s_->mutex);
        if (r != 0) {
            pthread_mutex_unlock(&s_->mutex);
            throw Error("Wait failed.");
        }
    }
    // Clearing happens under the same lock that saw the event set, which is what keeps a second
    // waiter from passing.
    if (!s_->manual) s_->is_set = 0;
    pthread_mutex_unlock(&s_->mutex);
}

bool SyncEvent::wait(int milliseconds) {
    if (milliseconds < 0) {
        wait();
        return true;
    }
    const timespec until = deadline_after(CLOCK_MONOTONIC, milliseconds);
    if (!lock_state(&s_->mutex)) throw Error("Wait failed.");
    while (!s_->is_set) {
        int r = pthread_cond_timedwait(&s_->cond, &s_->mutex, &until);
        if (r == EOWNERDEAD) r = pthread_mutex_consistent(&s_->mutex);
        // Leaves the loop without returning, since the event may have been set just as the time
        // ran out; is_set decides below. A time of 0 thus works as a test without waiting.
        if (r == ETIMEDOUT) break;
        if (r != 0) {
            pthread_mutex_unlock(&s_->mutex);
            throw Error("Wait failed.");
        }
    }
    const bool got = s_->is_set != 0;
    if (got && !s_->manual) s_->is_set = 0;
    pthread_mutex_unlock(&s_->mutex);
    return got;
}

}  // namespace thread
