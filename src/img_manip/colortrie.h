#pragma once

#include <memory>

/// Map from a 24-bit key to an int: a trie of two 12-bit levels whose
/// 4096-entry leaves are made on first use, so it never exceeds 64 MB
/// however many keys it holds, and a few nearby keys cost one 16 KB leaf.
/// Keys are 0xRRGGBB colours; their channel bits are interleaved before
/// use, so a leaf holds a 16 x 16 x 16 cube of colours and a cache line a
/// 2 x 2 x 4 block: the colours a ditherer asks for one after another are
/// mostly in memory already.
class ColorTrie
{
public:
    /// Empty map.
    ColorTrie();
    ~ColorTrie();
    ColorTrie(const ColorTrie&) = delete;
    ColorTrie& operator=(const ColorTrie&) = delete;

    /// Stores value under the low 24 bits of key, replacing an earlier value.
    void set(unsigned int key, int value);
    /// The value stored under the low 24 bits of key; found is false and the result 0 when none.
    int get(unsigned int key, bool& found) const;

private:
    static constexpr int LEAF_BITS = 12;
    static constexpr unsigned int LEAF_SIZE = 1u << LEAF_BITS;

    /// 4096 values and a bit per value telling whether it was stored; only
    /// the bits are cleared on creation, so untouched values cost no page.
    struct Leaf {
        int value[LEAF_SIZE];
        unsigned long long present[LEAF_SIZE / 64] = {};
    };

    std::unique_ptr<Leaf> m_leaves[LEAF_SIZE]; ///< owned leaves by the key's high 12 bits, null until used
};
