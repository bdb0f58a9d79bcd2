// The thread library: threads, and semaphores and events within and across processes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "uninstall/base/process.h"
#include "uninstall/thread/thread.h"

namespace {

using namespace std::chrono_literals;

// A name no other test process uses.
std::string unique_name(const char* what) {
    // The process id keeps test processes apart and the counter keeps calls within one process
    // apart, as in vk_test_sem_4711_1 and then vk_test_event_4711_2. The counter is a plain int,
    // so call this from one thread only.
    static int n = 0;
    return std::string("vk_test_") + what + "_" + std::to_string(::getpid()) + "_" + std::to_string(++n);
}

// Joins the class text and the message, so one comparison checks both. An exception of another
// type passes through and fails the test, and "no error" makes a call that did not throw show up
// as a mismatch.
template <typename F>
std::string error_of(F f) {
    try {
        f();
    } catch (const thread::GenericError& e) {
        return e.class_text() + ": " + e.what();
    }
    return "no error";
}

// The runs count is atomic because run() raises it on the new thread while the test reads it. The
// delay is a plain value, so set it before start().
struct Counter : thread::Runnable {
    std::atomic<int> runs{0};
    std::chrono::milliseconds delay{0};
    void run() override {
        // The sleep comes before the count, so a count of 1 also proves that the whole delay has
        // passed.
        std::this_thread::sleep_for(delay);
        ++runs;
    }
};

TEST(Thread, RunsOnceAndStartsOnlyOnce) {
    Counter c;
    thread::Thread t(&c);
    EXPECT_EQ(c.runs, 0);   // created suspended
    EXPECT_EQ(t.start(), 1);
    EXPECT_EQ(error_of([&] { t.start(); }), "class Thread: Thread can be started only once.");
    EXPECT_EQ(t.wait(), thread::WaitResult::ended);
    EXPECT_EQ(c.runs, 1);
}

TEST(Thread, AnExceptionInsideRunEndsTheThreadQuietly) {
    struct Thrower : thread::Runnable {
        void run() override { throw std::runtime_error("inside"); }
    } r;
    thread::Thread t(&r);
    t.start();
    EXPECT_EQ(t.wait(), thread::WaitResult::ended);
}

TEST(Thread, PriorityLevels) {
    Counter c;
    thread::Thread t(&c);
    EXPECT_EQ(error_of([&] { t.setPriority(6); }), "class Thread: Illegal priority value.");
    EXPECT_EQ(error_of([&] { t.setPriority(-1); }), "class Thread: Illegal priority value.");
    EXPECT_EQ(t.priority(), 2);
    t.setPriority(0);   // lowering is always allowed
    EXPECT_EQ(t.priority(), 0);
}

TEST(Thread, WaitWithATimeLimit) {
    Counter c;
    c.delay = 300ms;
    thread::Thread t(&c);
    t.start();
    // 10 ms run out well within the 300 ms sleep. A wait that timed out leaves the thread
    // waitable, so the next one, without a limit, sees it end.
    EXPECT_EQ(t.wait(10), thread::WaitResult::timed_out);
    EXPECT_EQ(t.wait(), thread::WaitResult::ended);
}

TEST(Thread, WaitingForAThreadNeverStartedFailsInsteadOfHanging) {
    Counter c;
    thread::Thread t(&c);
    // Without a limit this wait could not return, so it must throw. With a limit the same thread
    // merely counts as not ended yet.
    EXPECT_EQ(error_of([&] { t.wait(); }), "class Thread: Waiting for thread termination failed.");
    EXPECT_EQ(t.wait(10), thread::WaitResult::timed_out);
}

// Destroying the object while its thread runs waits for the thread, so it never runs on
// a freed object.
TEST(Thread, DestroyedWhileRunningWaitsForTheThread) {
    Counter c;
    c.delay = 200ms;
    {
        // The counter is declared outside this block because run() still uses it while the
        // destructor of t waits. Without that wait, runs would still be 0 right after the block,
        // as run() sleeps 200 ms first.
        thread::Thread t(&c);
        t.start();
    }
    EXPECT_EQ(c.runs, 1);

    // Here the thread object is its own runnable and run() writes to a member of the derived
    // class. Members of Filler are destroyed before the base destructor starts, so a wait in the
    // base would come too late for the vector; ~Filler has to call wait_ended() itself.
    struct Filler : thread::Thread {
        std::vector<int> filled;
        ~Filler() override { wait_ended(); }
        void run() override {
            for (int i = 0; i < 20; ++i) {
                std::this_thread::sleep_for(5ms);
                filled.push_back(i);
            }
        }
    };
    auto* f = new Filler;
    f->start();
    // The run needs at least 20 * 5 = 100 ms, so the delete arrives while it is under way. There
    // is no expectation to check: a missing wait would show as a crash or a memory checker's
    // report.
    delete f;   // with the run still filling its vector
}

TEST(Thread, AThreadNeverStartedIsReleasedWithoutRunning) {
    Counter c;
    { thread::Thread t(&c); }
    EXPECT_EQ(c.runs, 0);
}

TEST(Semaphore, CountsAcrossThreads) {
    thread::Semaphore s(0, "");
    EXPECT_FALSE(s.lock(20));
    std::thread other([&] {
        std::this_thread::sleep_for(20ms);
        // Two units are given at once, so exactly two of the locks below pass and the third, with
        // a limit of 0, fails without waiting.
        s.unlock(2);
    });
    EXPECT_TRUE(s.lock(5000));
    EXPECT_TRUE(s.lock(5000));
    EXPECT_FALSE(s.lock(0));
    other.join();
    EXPECT_EQ(error_of([&] { s.unlock(0); }), "class Semaphore: Can't unlock semaphore.");
}

TEST(Semaphore, NamesAreTakenOnceAndFreedWithTheirCreator) {
    const std::string name = unique_name("sem");
    {
        thread::Semaphore first(1, name);
        EXPECT_EQ(error_of([&] { thread::Semaphore again(1, name); }), "class Semaphore: Semaphore already exists.");
        // Opening by name adds no units: both objects share the count of 1 that the creator set.
        // At the end of the block opened goes first, then first, and the name with it.
        thread::Semaphore opened(name);
        EXPECT_TRUE(opened.lock(0));   // the same semaphore: its one unit
        EXPECT_FALSE(first.lock(0));
    }
    EXPECT_EQ(error_of([&] { thread::Semaphore gone(name); }), "class Semaphore: Can't open existing semaphore.");
    thread::Semaphore anew(0, name);   // the failed creation left nothing behind
}

TEST(SyncEvent, AutomaticAndManualReset) {
    // The first flag is the starting state, the second chooses manual reset. An automatic event
    // lets one wait through and clears itself; a manual one stays set until reset().
    thread::SyncEvent automatic(true, false, "");
    EXPECT_TRUE(automatic.wait(0));
    EXPECT_FALSE(automatic.wait(10));   // one waiter went through and cleared it
    thread::SyncEvent manual(false, true, "");
    manual.set();
    EXPECT_TRUE(manual.wait(0));
    EXPECT_TRUE(manual.wait(0));
    manual.reset();
    EXPECT_FALSE(manual.wait(10));
    std::thread other([&] {
        std::this_thread::sleep_for(20ms);
        manual.set();
    });
    // This wait has no limit, so a lost signal would hang the test. It does not matter whether
    // set() comes before or after the wait starts, because a manual event stays set.
    manual.wait();
    other.join();
}

TEST(SyncEvent, NamesAreTakenOnce) {
    const std::string name = unique_name("event");
    {
        thread::SyncEvent first(false, true, name);
        EXPECT_EQ(error_of([&] { thread::SyncEvent again(false, true, name); }), "class SyncEvent: Event already exists.");
    }
    EXPECT_EQ(error_of([&] { thread::SyncEvent gone(name); }), "class SyncEvent: Can't open existing event.");
}

// Blocks until the peer has ended and returns its exit code, so whatever the peer did is complete
// before the caller's next line.
int run_peer(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VK_THREAD_PEER};
    argv.insert(argv.end(), args.begin(), args.end());
    return wait_program(start_program(argv));
}

TEST(AcrossProcesses, ASemaphoreUnlockedByAnotherProcess) {
    const std::string name = unique_name("xsem");
    thread::Semaphore s(0, name);
    // The units must outlive the process that gave them: the peer has already exited when the two
    // locks below take them.
    EXPECT_EQ(run_peer({"sem-unlock", name, "2"}), 0);
    EXPECT_TRUE(s.lock(5000));
    EXPECT_TRUE(s.lock(5000));
    EXPECT_FALSE(s.lock(0));
    EXPECT_EQ(run_peer({"sem-lock", name, "50"}), 3);   // nothing left for the other either
    s.unlock(1);
    EXPECT_EQ(run_peer({"sem-lock", name, "5000"}), 0);
}

TEST(AcrossProcesses, AnEventSetInOneProcessWakesTheOther) {
    const std::string name = unique_name("xevent");
    thread::SyncEvent e(false, false, name);
    // the other process waits; this one sets
    const pid_t waiter = start_program({VK_THREAD_PEER, "event-wait", name, "10000"});
    ASSERT_GT(waiter, 0);
    // Gives the peer time to open the event and block in its wait, so that set() really wakes it.
    // A slower peer still passes, since the signal stays until one waiter takes it.
    std::this_thread::sleep_for(100ms);
    e.set();
    EXPECT_EQ(wait_program(waiter), 0);
    EXPECT_FALSE(e.wait(0));   // the other took the signal
    // the other sets; this one waits
    EXPECT_EQ(run_peer({"event-set", name}), 0);
    EXPECT_TRUE(e.wait(5000));
    // The wait above used up the signal of this automatic event, so the peer runs into its 50 ms
    // limit.
    EXPECT_EQ(run_peer({"event-wait", name, "50"}), 3);
}

}  // namespace
