/*
 * Builds a depth-8 colour octree from the added pixels and reduces it to a wanted number of mean
 * colours. insert takes one bit of each channel per level, taking nodes from fixed-size blocks
 * that live as long as the tree. addToLeaf sums the channels in the leaf. setSize folds whole
 * levels from the bottom up and may finish with a partial fold; folded children are unlinked, not
 * freed. getPalette reports each leaf's rounded mean.
 */
#include "img_manip/qa_octree.h"

#include <algorithm>

namespace
{

constexpr size_t NODE_BLOCK = 1024; // nodes per allocation

} // namespace

template <typename T>
QA_Octree<T>::QA_Octree()
    : m_blockUsed(NODE_BLOCK)
    , m_root(nullptr)
    , m_depth(8)
    , m_leafCount(0)
{
    m_root = newNode();
}

template <typename T> QA_Octree<T>::~QA_Octree() = default;

template <typename T> void* QA_Octree<T>::addColor(unsigned int rgb)
{
    return insert(m_root, rgb, 0, 1);
}

template <typename T> void QA_Octree<T>::addColors(unsigned int rgb, quint64 count)
{
    // A zero count is skipped: addToLeaf would count the new empty leaf in m_leafCount, and count
    // it again on the next real insert.
    if (count > 0)
        insert(m_root, rgb, 0, count);
}

template <typename T> typename QA_Octree<T>::Node* QA_Octree<T>::newNode()
{
    if (m_blockUsed == NODE_BLOCK) {
        // The arrays never move when m_blocks grows, so Node pointers handed out earlier stay
        // valid.
        m_blocks.push_back(std::make_unique<Node[]>(NODE_BLOCK));
        m_blockUsed = 0;
    }
    Node* node = &m_blocks.back()[m_blockUsed++];
    node->tree = this;
    return node;
}

template <typename T>
typename QA_Octree<T>::Node* QA_Octree<T>::insert(Node* node, unsigned int rgb, int level, quint64 count)
{
    const unsigned int red = (rgb >> 16) & 0xFF;
    const unsigned int green = (rgb >> 8) & 0xFF;
    const unsigned int blue = rgb & 0xFF;
    while (level < m_depth) {
        const int shift = 7 - level;
        // Example: 0xFF0080 at level 0 (shift 7) has red bit 1, green bit 0 and blue bit 1, so
        // index 5.
        const int index = (((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) | ((blue >> shift) & 1);
        // Inner nodes count the pixels passing through them; setSize ranks parents by this count.
        node->pixelCount += count;
        if (!node->children[index]) {
            node->children[index] = newNode();
            ++node->childCount;
        }
        node = node->children[index];
        ++level;
    }
    addToLeaf(node, rgb, count);
    return node;
}

template <typename T> void QA_Octree<T>::addToLeaf(Node* leaf, unsigned int rgb, quint64 count)
{
    // Only the first pixels of a colour make a new leaf; later inserts of that colour just add to
    // its sums.
    if (leaf->pixelCount == 0)
        ++m_leafCount;
    leaf->pixelCount += count;
    leaf->sumCount += count;
    leaf->sumRed += ((rgb >> 16) & 0xFF) * count;
    leaf->sumGreen += ((rgb >> 8) & 0xFF) * count;
    leaf->sumBlue += (rgb & 0xFF) * count;
}

template <typename T> void QA_Octree<T>::getPalette(Palette<unsigned int>& out)
{
    collectLeaves(m_root, out);
}

template <typename T> void QA_Octree<T>::collectLeaves(const Node* node, Palette<unsigned int>& out) const
{
    if (node->childCount == 0) {
        // The root of an empty tree is childless but holds no colour.
        if (node->sumCount > 0)
            appendLeafColor(node, out);
        return;
    }
    for (const Node* child : node->children)
        if (child)
            collectLeaves(child, out);
}

template <typename T> void QA_Octree<T>::appendLeafColor(const Node* node, Palette<unsigned int>& out)
{
    const double count = static_cast<double>(node->sumCount);
    const auto mean = [count](quint64 sum) {
        // The mean is rounded: red sums of 255 + 0 over 2 pixels give 127.5 + 0.5, which truncates
        // to 128.
        return static_cast<unsigned int>(static_cast<double>(sum) / count + 0.5) << 8;
    };
    out.addColor(mean(node->sumRed), mean(node->sumGreen), mean(node->sumBlue), 65535);
}

// Reduction works one level at a time from the bottom: once every node below a
// level is a leaf, the nodes of that level have only leaf children and can be
// folded. Folding the nodes with the fewest pixels first keeps the colours that
// cover most of the image. The last fold may be partial so that exactly `size`
// leaves remain.
template <typename T> void QA_Octree<T>::setSize(int size)
{
    const int target = std::max(size, 1);
    // Level 7 holds the parents of the depth-8 leaves. A higher level is reached only after every
    // parent below it has been folded, so its parents then have only leaf children.
    for (int level = m_depth - 1; level >= 0 && m_leafCount > target; --level) {
        std::vector<Node*> parents;
        collectParentsAtLevel(m_root, 0, level, parents);
        std::stable_sort(parents.begin(), parents.end(),
            [](const Node* a, const Node* b) { return a->pixelCount < b->pixelCount; });
        for (Node* parent : parents) {
            // Folding all children removes childCount leaves and turns the parent into one leaf, a
            // net loss of childCount - 1.
            const int saved = parent->childCount - 1;
            if (m_leafCount - saved >= target) {
                mergeAllChildren(parent);
            } else {
                // Example: 10 leaves, target 8, a parent with 4 children. A full fold would leave
                // 10 - 3 = 7 leaves, too few, so 10 - 8 + 1 = 3 children are folded into one,
                // leaving exactly 8. This count is always at least 2 and below childCount.
                mergeSmallestChildren(parent, m_leafCount - target + 1);
                return;
            }
            if (m_leafCount == target)
                return;
        }
    }
}

template <typename T>
void QA_Octree<T>::collectParentsAtLevel(Node* node, int level, int wanted, std::vector<Node*>& out) const
{
    // A leaf above the wanted level ends the walk; a leaf at that level is not a parent and is
    // left out.
    if (node->childCount == 0)
        return;
    if (level == wanted) {
        out.push_back(node);
        return;
    }
    for (Node* child : node->children)
        if (child)
            collectParentsAtLevel(child, level + 1, wanted, out);
}

template <typename T> void QA_Octree<T>::mergeInto(Node* target, const Node* source)
{
    target->sumRed += source->sumRed;
    target->sumGreen += source->sumGreen;
    target->sumBlue += source->sumBlue;
    target->sumCount += source->sumCount;
}

template <typename T> void QA_Octree<T>::mergeAllChildren(Node* node)
{
    for (Node*& child : node->children) {
        if (!child)
            continue;
        mergeInto(node, child);
        // The child stays in its block; only the link is cut.
        child = nullptr;
        --m_leafCount;
    }
    // The parent's pixelCount already includes its children's pixels, so only the sums are moved.
    node->childCount = 0;
    ++m_leafCount;
}

// Folds the `count` children with the fewest pixels into the first of them.
template <typename T> void QA_Octree<T>::mergeSmallestChildren(Node* node, int count)
{
    std::vector<int> order;
    for (int i = 0; i < 8; ++i)
        if (node->children[i])
            order.push_back(i);
    // Stable, so children holding equal pixel counts keep child-index order.
    std::stable_sort(order.begin(), order.end(),
        [node](int a, int b) { return node->children[a]->sumCount < node->children[b]->sumCount; });
    order.resize(static_cast<size_t>(count));
    // Back in index order, the keeper is the lowest-indexed folded child, which fixes where the
    // merged colour appears in getPalette.
    std::sort(order.begin(), order.end());
    Node* keeper = node->children[order.front()];
    for (size_t k = 1; k < order.size(); ++k) {
        Node*& child = node->children[order[k]];
        mergeInto(keeper, child);
        // The keeper is a leaf whose pixelCount holds only its own pixels, so it must take the
        // folded child's as well.
        keeper->pixelCount += child->pixelCount;
        child = nullptr;
        --node->childCount;
        --m_leafCount;
    }
}

// The members are defined only in this file, so these two instantiations are the only ones
// available, matching the extern declarations in the header.
template class QA_Octree<char>;
template class QA_Octree<unsigned int>;
