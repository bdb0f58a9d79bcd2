// A shared library for the unregistering tests. Built twice: with the export the
// uninstaller calls (it appends the library's name to the file $VK_TEST_UNREGISTERED),
// and without it.
#include <cstdio>
#include <cstdlib>

#ifdef WITH_EXPORT
extern "C" long DllUnregisterServer() {
    if (const char* out = std::getenv("VK_TEST_UNREGISTERED")) {
        if (std::FILE* f = std::fopen(out, "a")) {
            std::fputs(FIXTURE_NAME "\n", f);
            std::fclose(f);
        }
    }
    return 0;
}
#else
extern "C" long SomethingElse() { return 1; }
#endif
