// The install record's reader over any bytes: it refuses them with a message, or what it
// read writes back to a text it reads again as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "uninstall/install_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallRecord record("setup.sums");
    if (!record.parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (record.error().empty()) std::abort();
        return 0;
    }
    InstallRecord again("setup.sums");
    if (!again.parse(record.text()) || again.text() != record.text() || again.size() != record.size()) std::abort();
    return 0;
}
