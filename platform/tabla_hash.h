#pragma once
// A hash table over the entries of a caller's vector, for names looked up in a file's text
// (sections and keys of an .ini file, the headers of the atlas files). It keeps no names:
// each slot holds an entry's number + 1, or 0 when free, and the caller tells a match by
// its own entries. Open addressing, kept at most half full, so a search always meets a
// free slot.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// FNV-1a, fed one byte at a time as the caller folds a name.
inline constexpr uint32_t kSemillaFnv = 2166136261u;
inline constexpr uint32_t fnv_mas(uint32_t h, unsigned char c) { return (h ^ c) * 16777619u; }

class TablaHash {
public:
    static constexpr uint32_t kNinguna = std::numeric_limits<uint32_t>::max();

    // The entry among those put with hash that igual(entry) accepts, or kNinguna.
    template <class Igual>
    uint32_t busca(uint32_t hash, Igual&& igual) const {
        if (huecos_.empty()) return kNinguna;
        const size_t mascara = huecos_.size() - 1;
        for (size_t i = hash & mascara, n = 0; n <= mascara; i = (i + 1) & mascara, ++n) {
            const uint32_t e = huecos_[i];
            if (e == 0) return kNinguna;
            if (igual(e - 1)) return e - 1;
        }
        return kNinguna;
    }

    // Puts entry with hash; the caller knows no equal entry is there. hash_de(e) gives the
    // hash of an entry already put, for when the table grows; entries need not be numbered
    // without gaps.
    template <class HashDe>
    void inserta(uint32_t hash, uint32_t entrada, HashDe&& hash_de) {
        if (2 * (usados_ + 1) > huecos_.size()) {
            std::vector<uint32_t> antes(std::max<size_t>(16, 2 * huecos_.size()), 0);
            antes.swap(huecos_);
            usados_ = 0;
            for (const uint32_t e : antes)
                if (e != 0) pon(hash_de(e - 1), e - 1);
        }
        pon(hash, entrada);
    }

    // Empty, with room for entradas entries before it grows.
    void vacia(size_t entradas = 0) {
        usados_ = 0;
        huecos_.assign(entradas == 0 ? 0 : std::bit_ceil(std::max<size_t>(16, 2 * entradas + 2)), 0);
    }

private:
    void pon(uint32_t hash, uint32_t entrada) {
        const size_t mascara = huecos_.size() - 1;
        size_t i = hash & mascara;
        while (huecos_[i] != 0) i = (i + 1) & mascara;   // never full: at most half is used
        huecos_[i] = entrada + 1;
        ++usados_;
    }

    std::vector<uint32_t> huecos_;   // a power of 2 long, or empty
    size_t usados_ = 0;
};
