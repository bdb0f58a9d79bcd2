// The other process of the thread library's tests: opens a named semaphore or event
// and acts on it.
//   thread_peer sem-unlock NAME COUNT | sem-lock NAME MS | event-set NAME | event-wait NAME MS
// Exit code: 0 done, 3 timed out, 2 failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "uninstall/thread/thread.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string what = argv[1], name = argv[2];
    const int n = argc > 3 ? std::atoi(argv[3]) : 0;
    try {
        if (what == "sem-unlock") {
            thread::Semaphore(name).unlock(n);
        } else if (what == "sem-lock") {
            if (!thread::Semaphore(name).lock(n)) return 3;
        } else if (what == "event-set") {
            thread::SyncEvent(name).set();
        } else if (what == "event-wait") {
            if (!thread::SyncEvent(name).wait(n)) return 3;
        } else {
            return 2;
        }
    } catch (const thread::GenericError& e) {
        std::fprintf(stderr, "thread_peer: %s: %s\n", e.class_text().c_str(), e.what());
        return 2;
    }
    return 0;
}
