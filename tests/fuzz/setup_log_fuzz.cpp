// The setup log reader over any bytes: it either refuses them with FileException or
// answers every query within the text it kept.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "uninstall/base/exceptions.h"
#include "uninstall/removal.h"
#include "uninstall/setup_log.h"

namespace {
// Parses the input as a setup log, then walks its sections line by line and looks up single keys,
// handing the results to RegEntry, fill_text2 and RunApp. A broken rule aborts through check, so
// the fuzzer keeps the input; FileException is the one accepted refusal.
void check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const SetupLog log =
            SetupLog::from_bytes(std::string_view(reinterpret_cast<const char*>(data), size), "setup.log");
        // The kept text may outgrow the input, up to twice its size. Empty input must be refused,
        // since no text is both non-empty and at most 0 bytes.
        check(!log.text().empty() && log.text().size() <= 2 * size);
        for (const char* section : {"COMMON", "REGDLLS", "RUNAPPS", "SHAREDFILES", "STDFILES", "APPFILES",
                                    "APPFOLDERS", "APPDIR", "REGENTRY"}) {
            const int n = log.countLines(section);
            check(n >= 0 && static_cast<size_t>(n) <= log.text().size());
            std::string line;
            for (int i = 0; i < n; ++i) {
                check(log.getLine(line, section, i, i % 2 == 1));
                const RegEntry entry(line);
                entry.kept_by_rule();
                entry.within(kOwnKey);
            }
            // One past the last index must fail and also empty the string, which still holds line
            // n - 1 from the loop.
            check(!log.getLine(line, section, n, false) && line.empty());
        }
        std::string value;
        for (const char* key : {"Application_Name", "1102", "1302", "BeforeUninstall"}) {
            log.getValue(value, "COMMON", key, "");
            fill_text2(value, "name", "folder");
        }
        log.getValue(value, "RUNAPPS", "BeforeUninstall", "");
        RunApp(value).arguments();
        char buffer[16];
        const size_t n = log.getValue(buffer, sizeof buffer, "COMMON", "1001", "");
        // The length leaves out the terminator: at most 15 characters fit in these 16 bytes.
        check(n < sizeof buffer && buffer[n] == '\0');
        log.getInt("COMMON", "1001", 0);
        log.getBool("COMMON", "1001", false);
    } catch (const FileException&) {
    }
    return 0;
}
