#pragma once
// Colour octree: each level splits the colour cube by one bit of red, green
// and blue, so a tree of depth 8 keeps every 24-bit colour in a leaf of its own.

#include "img_manip/quantizationalgorithm.h"

#include <QtGlobal>

#include <memory>
#include <vector>

/// Octree of 24-bit colours; T is a payload carried by every node (unused by
/// QA_Octree<char>, a palette index for the nearest-colour lookup).
template <typename T> class QA_Octree : public QuantizationAlgorithm
{
public:
    /// One cube of the colour space.
    struct Node {
        Node* children[8] = {}; ///< owned by the tree; index (red bit) * 4 + (green bit) * 2 + blue bit
        int childCount = 0; ///< non-null entries of children
        quint64 sumRed = 0; ///< sum of the 8-bit reds in the node; 64-bit so huge images cannot overflow
        quint64 sumGreen = 0; ///< sum of the 8-bit greens
        quint64 sumBlue = 0; ///< sum of the 8-bit blues
        quint64 pixelCount = 0; ///< pixels that passed through the node on their way down
        quint64 sumCount = 0; ///< pixels summed in the node (0 for inner nodes)
        QA_Octree* tree = nullptr; ///< owning tree, lent
        T payload {}; ///< caller's data
    };

    /// Empty tree of depth 8.
    QA_Octree();
    ~QA_Octree() override;
    QA_Octree(const QA_Octree&) = delete;
    QA_Octree& operator=(const QA_Octree&) = delete;

    /// Adds one colour and returns its depth-8 leaf (a Node*).
    void* addColor(unsigned int rgb) override;
    /// Adds count pixels of one colour at once, as count calls of addColor would.
    void addColors(unsigned int rgb, quint64 count);

    /// Merges leaves until at most size (at least 1) remain: the tree then
    /// holds exactly min(size, distinct colours) leaves. Deepest nodes with
    /// the fewest pixels are merged first, each leaf keeping the mean of its
    /// pixels.
    void setSize(int size) override;

    /// Appends the mean colour of every leaf, depth first in child-index
    /// order, which for an unreduced tree orders colours by their interleaved
    /// bits (red, green, blue of each level, most significant first).
    void getPalette(Palette<unsigned int>& out) override;

private:
    Node* newNode();
    Node* insert(Node* node, unsigned int rgb, int level, quint64 count);
    void addToLeaf(Node* leaf, unsigned int rgb, quint64 count);
    void collectLeaves(const Node* node, Palette<unsigned int>& out) const;
    static void appendLeafColor(const Node* node, Palette<unsigned int>& out);
    void collectParentsAtLevel(Node* node, int level, int wanted, std::vector<Node*>& out) const;
    void mergeAllChildren(Node* node);
    void mergeSmallestChildren(Node* node, int count);
    static void mergeInto(Node* target, const Node* source);

    /// Every node the tree made, in blocks freed with the tree: a photograph
    /// makes a million nodes, and allocating each alone costs more than
    /// sorting its colours into the tree.
    std::vector<std::unique_ptr<Node[]>> m_blocks;
    size_t m_blockUsed; ///< nodes handed out of the last block
    Node* m_root; ///< in m_blocks
    int m_depth; ///< levels below the root; always 8
    int m_leafCount; ///< nodes holding colours
};

extern template class QA_Octree<char>;
extern template class QA_Octree<unsigned int>;
