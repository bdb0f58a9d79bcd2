// The key store's reader over any bytes: it refuses them, or what it read writes back to
// a text it reads again as the same store.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "uninstall/key_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyStore store("keys.txt");
    if (!store.parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (store.error().empty()) std::abort();
        return 0;
    }
    KeyStore again("keys.txt");
    if (!again.parse(store.text()) || again.text() != store.text()) std::abort();
    return 0;
}
