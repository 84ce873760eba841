#pragma once

#include <memory>

/// Map from a 24-bit key to an int: a trie of two 12-bit levels whose
/// 4096-entry leaves are made on first use, so it never exceeds 72 MB
/// however many keys it holds, and a few nearby keys cost one 17.5 KB leaf.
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

    static constexpr unsigned int GROUP_SIZE = 15;

    /// 15 values and a bit per value telling whether it was stored: one cache
    /// line, so a lookup reads a single line.
    struct alignas(64) Group {
        unsigned int present; ///< bit i: value[i] was stored
        int value[GROUP_SIZE];
    };

    /// 4096 values in groups of 15, all absent on creation.
    struct Leaf {
        Group groups[(LEAF_SIZE + GROUP_SIZE - 1) / GROUP_SIZE];
    };

    std::unique_ptr<Leaf> m_leaves[LEAF_SIZE]; ///< owned leaves by the key's high 12 bits, null until used
};
