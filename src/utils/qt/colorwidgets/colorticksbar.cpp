/*
 * A fixed-size label that draws colour ticks over a checkered strip and lets the mouse add, move,
 * delete and recolour them. Tick indices run from 0 to m_scale and map onto m_count cells of
 * m_cellWidth pixels; pixelOf, unitAt and cellAt convert between these units. Each change to
 * m_ticks is drawn into m_image, shown as the label's pixmap and reported with ticksChanged.
 * tickSelected reports the tick under the mouse, -1 for none. The mouse handlers neither drag nor
 * delete the first and last ticks.
 */
#include "utils/qt/colorwidgets/colorticksbar.h"

#include "utils/qt/widgets/livecolordialog.h"

#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// Packs red, green and blue with alpha forced opaque, so any alpha in the chosen colour is
// dropped.
unsigned int opaqueArgb(const QColor& color)
{
    return 0xFF000000u | static_cast<unsigned int>(color.red()) << 16
        | static_cast<unsigned int>(color.green()) << 8 | static_cast<unsigned int>(color.blue());
}

// One random channel. Divided by RAND_MAX, not by 32767: here RAND_MAX is
// 2^31 - 1, and a fixed 32767 would give values far above 255.
unsigned int randomChannel()
{
    return static_cast<unsigned int>(std::rand() / static_cast<double>(RAND_MAX) * 255.0);
}

} // namespace

// Sizes are clamped: a cell width of at least 1 keeps cellAt from dividing by zero, and a scale of
// at least 1 keeps pixelOf from doing so.
ColorTicksBar::ColorTicksBar(
    int cellWidth, int height, int count, int tickSize, int marginLeft, int marginRight)
    : m_cellWidth(std::max(cellWidth, 1))
    , m_marginLeft(std::max(marginLeft, 0))
    , m_marginRight(std::max(marginRight, 0))
    , m_height(std::max(height, 0))
    , m_count(std::max(count, 0))
    , m_scale(std::max(count, 1))
    , m_tickSize(std::max(tickSize, 0))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // e.g. margins of 5 and 5 with 10 cells of 8 pixels give an image 90 pixels wide.
    m_image = QImage(m_marginLeft + m_count * m_cellWidth + m_marginRight, m_height, QImage::Format_RGBA8888);
    m_image.fill(Qt::transparent);
    setPixmap(QPixmap::fromImage(m_image));
    setFixedSize(m_image.size());
}

Palette<unsigned int> ColorTicksBar::createPalette(const std::vector<Tick>& ticks, int size, int scale)
{
    return createTicksPalette(ticks, size, scale);
}

void ColorTicksBar::setTicks(const std::vector<Tick>& ticks)
{
    // Skips the copy when the bar's own list is passed back in.
    if (&ticks != &m_ticks)
        m_ticks = ticks;
    normalizeTicks(m_ticks, m_scale);
    // A current index past the end of the new list is dropped rather than left pointing beyond it.
    if (m_currentTick >= static_cast<int>(m_ticks.size()))
        m_currentTick = -1;
    redraw();
    emit ticksChanged(m_ticks);
}

void ColorTicksBar::setScale(int scale)
{
    m_scale = std::max(scale, 1);
    // Existing ticks are renormalised to the new scale, but no ticksChanged is emitted here.
    normalizeTicks(m_ticks, m_scale);
    redraw();
}

void ColorTicksBar::setPaletteSize(int size)
{
    m_paletteSize = size;
}

Palette<unsigned int> ColorTicksBar::getPalette() const
{
    return createPalette(m_ticks, m_paletteSize, m_scale);
}

void ColorTicksBar::setBackgroundColor(unsigned int color)
{
    m_background = color;
    redraw();
}

void ColorTicksBar::setPrompts(VexilloraPrompts* prompts)
{
    m_prompts = prompts;
}

void ColorTicksBar::currentColorChanged(QColor color)
{
    // Without a current tick, a colour change from the dialog is ignored.
    if (m_currentTick < 0 || m_currentTick >= static_cast<int>(m_ticks.size()))
        return;
    m_ticks[static_cast<size_t>(m_currentTick)].color = opaqueArgb(color);
    redraw();
    emit ticksChanged(m_ticks);
}

void ColorTicksBar::clearPicks()
{
    m_selection.clear();
    m_currentTick = -1;
    repaint();
}

void ColorTicksBar::selectAll()
{
    clearPicks();
}

void ColorTicksBar::selectNone()
{
    clearPicks();
}

void ColorTicksBar::selectInvert()
{
    clearPicks();
}

int ColorTicksBar::cellAt(int x) const
{
    // Division truncates toward zero; e.g. with margin 5 and cell width 8, x 0 gives (0-5)/8 = 0,
    // the same cell as x 5.
    return (x - m_marginLeft) / m_cellWidth;
}

int ColorTicksBar::unitAt(int x) const
{
    const qint64 width = static_cast<qint64>(m_count) * m_cellWidth;
    if (width == 0)
        return 0;
    // e.g. 10 cells of 8 pixels, scale 100 and margin 5: x 45 gives 40*100/80 = 50.
    return static_cast<int>(static_cast<qint64>(x - m_marginLeft) * m_scale / width);
}

int ColorTicksBar::pixelOf(int index) const
{
    // 64 bits: a scale of tens of thousands of units times the bar's width.
    return static_cast<int>(static_cast<qint64>(index) * m_count * m_cellWidth / m_scale);
}

int ColorTicksBar::findTick(int x, int y, bool create)
{
    const int p = cellAt(x);
    // The distance adds the horizontal offset from the tick, counted in cells, to the vertical
    // offset from the bar's middle, counted in pixels. A tick is hit when this sum is at most
    // m_tickSize.
    const int dy = std::abs(y - m_height / 2);
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < static_cast<int>(m_ticks.size()); ++i) {
        const int d = std::abs(p - pixelOf(m_ticks[static_cast<size_t>(i)].index) / m_cellWidth) + dy;
        // On equal distance the earlier tick wins.
        if (d <= m_tickSize && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    if (best >= 0) {
        // A hit replaces the selection with that tick alone.
        m_selection = { best };
        m_currentTick = best;
        return best;
    }
    if (!create) {
        m_currentTick = -1;
        return -1;
    }
    Tick tick {};
    // A new tick goes at the unit under x, clamped into 0..m_scale, with a random opaque colour.
    tick.index = std::clamp(unitAt(x), 0, m_scale);
    const unsigned int red = randomChannel();
    const unsigned int green = randomChannel();
    const unsigned int blue = randomChannel();
    tick.color = 0xFF000000u | red << 16 | green << 8 | blue;
    // upper_bound keeps m_ticks sorted by index and places the new tick after any with the same
    // index.
    const auto position = std::upper_bound(m_ticks.begin(), m_ticks.end(), tick.index,
        [](int index, const Tick& other) { return index < other.index; });
    const int inserted = static_cast<int>(position - m_ticks.begin());
    m_ticks.insert(position, tick);
    m_currentTick = inserted;
    // The new tick is added to the existing selection rather than replacing it.
    m_selection.insert(inserted);
    return inserted;
}

void ColorTicksBar::drawTicks()
{
    if (!m_image.isNull()) {
        // A background fill with every other 4x4 block painted white gives a checkerboard that
        // shows through translucent backgrounds.
        m_image.fill(QColor::fromRgba(m_background));
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if ((x / 4 + y / 4) % 2 == 1)
                    m_image.setPixel(x, y, kWhite);
            }
        }
        const int middle = m_height / 2;
        const int s = m_tickSize;
        for (int i = 0; i < static_cast<int>(m_ticks.size()); ++i) {
            const Tick& tick = m_ticks[static_cast<size_t>(i)];
            const bool outlined = m_selection.count(i) != 0;
            const int x0 = m_marginLeft + pixelOf(tick.index);
            for (int a = 0; a < s; ++a) {
                // Row a draws a span 2a+1 pixels wide centred on x0, at two heights; pixels
                // outside the image are skipped.
                for (const int y : { middle - s + a, 3 * s - middle - a }) {
                    if (y < 0 || y >= m_image.height())
                        continue;
                    for (int x = x0 - a; x <= x0 + a; ++x) {
                        if (x < 0 || x >= m_image.width())
                            continue;
                        const bool edge = x == x0 - a || x == x0 + a;
                        // On selected ticks, both ends of each span are black, which draws an
                        // outline.
                        m_image.setPixel(x, y, outlined && edge ? kBlack : tick.color);
                    }
                }
            }
        }
    }
    // The pixmap is set even when the image is null.
    setPixmap(QPixmap::fromImage(m_image));
}

void ColorTicksBar::redraw()
{
    drawTicks();
    repaint();
}

void ColorTicksBar::mousePressEvent(QMouseEvent* event)
{
    const int x = event->pos().x();
    const int y = event->pos().y();
    if (event->button() == Qt::LeftButton) {
        // Dragging starts on every left press, hit or not; mouseMoveEvent moves only an inner
        // current tick.
        m_dragging = true;
        // The copy shows whether findTick created a tick, so ticksChanged fires only then.
        const std::vector<Tick> before = m_ticks;
        const int i = findTick(x, y, true);
        redraw();
        if (m_ticks != before)
            emit ticksChanged(m_ticks);
        emit tickSelected(i);
    } else if (event->button() == Qt::RightButton) {
        const int i = findTick(x, y, false);
        // Only inner ticks are deleted, so the first and last always stay.
        if (i >= 1 && i + 1 < static_cast<int>(m_ticks.size())) {
            m_ticks.erase(m_ticks.begin() + i);
            // The current tick is gone; the next one must not take its place.
            m_currentTick = -1;
            redraw();
            emit ticksChanged(m_ticks);
        }
        emit tickSelected(-1);
    }
    QLabel::mousePressEvent(event);
}

void ColorTicksBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QLabel::mouseReleaseEvent(event);
}

void ColorTicksBar::mouseMoveEvent(QMouseEvent* event)
{
    const int last = static_cast<int>(m_ticks.size()) - 1;
    // The tick is clamped between its neighbours' indices, so dragging keeps the list sorted.
    if (m_dragging && m_currentTick >= 1 && m_currentTick < last) {
        const size_t current = static_cast<size_t>(m_currentTick);
        m_ticks[current].index
            = std::clamp(unitAt(event->pos().x()), m_ticks[current - 1].index, m_ticks[current + 1].index);
        redraw();
        emit tickSelected(m_currentTick);
        emit ticksChanged(m_ticks);
    }
    QLabel::mouseMoveEvent(event);
}

void ColorTicksBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const std::vector<Tick> before = m_ticks;
        // With create set, findTick always returns a valid index, so the indexing below holds even
        // where a new tick is made.
        const int i = findTick(event->pos().x(), event->pos().y(), true);
        emit tickSelected(i);
        const QColor initial = QColor::fromRgb(m_ticks[static_cast<size_t>(i)].color);
        // Live colour changes go through currentColorChanged, so the tick is recoloured while the
        // user picks.
        const QColor chosen = execLiveColorDialog(
            this, initial, m_prompts, [this](const QColor& color) { currentColorChanged(color); });
        if (chosen.isValid() && m_currentTick >= 0) {
            m_ticks[static_cast<size_t>(m_currentTick)].color = opaqueArgb(chosen);
        } else if (!chosen.isValid()) {
            // A cancelled dialog restores the ticks from before the double click, removing a tick
            // it created and undoing live colour changes.
            m_ticks = before;
            if (m_currentTick >= static_cast<int>(m_ticks.size()))
                m_currentTick = -1;
        }
        redraw();
        // ticksChanged is emitted whether or not anything changed.
        emit ticksChanged(m_ticks);
        // Not passed on: QWidget's handler would run mousePressEvent again and
        // put a random tick back where a rejected dialog has just removed one.
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}
