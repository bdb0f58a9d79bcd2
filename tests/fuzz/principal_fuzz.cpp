// The libFuzzer entry of one harness (VK_ARNES names its function).
#include <cstddef>
#include <cstdint>

int VK_ARNES(const uint8_t* datos, std::size_t tam);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t tam) { return VK_ARNES(datos, tam); }
