#include "utils/qt/colorwidgets/paletteview.h"

#include "formats/palettetextencoder.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{

// The copy command writes at most this many entries as palette text.
constexpr unsigned int kClipboardTextEntries = 262140;

// Largest rendered image: each side fits a widget's fixed size and the pixel
// data stays below 512 MiB by default (a 65536-entry palette in the main window's
// layout needs about 50 MiB, one of about 680,000 entries the whole 512 MiB).
// Beyond that the view shows why instead of a picture.
constexpr std::int64_t kMaxImageSide = QWIDGETSIZE_MAX;
constexpr std::int64_t kDefaultMaxImageBytes = std::int64_t(1) << 29;

// Widest the reason for a missing picture is laid out, in pixels.
constexpr int kReasonWidth = 240;

// One palette entry in the clipboard's palette data is "#AARRGGBB".
constexpr int kPayloadPieceLength = 9;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A pixel of a Format_RGBA8888 image: the bytes R, G, B, A in memory order.
quint32 rgba8888(int r, int g, int b, int a)
{
    const uchar bytes[4] = { uchar(r), uchar(g), uchar(b), uchar(a) };
    quint32 pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

// Opaque display colour of a 16-bit entry: the high bytes, alpha dropped.
quint32 entryPixel(const RGBAColor<unsigned int>& c)
{
    return rgba8888((c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF, 255);
}

QColor opaqueQColor(const RGBAColor<unsigned int>& c)
{
    return QColor((c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF);
}

// Colours picked by the user are stored opaque at 16 bits.
RGBAColor<unsigned int> pickedColor(const QColor& c)
{
    return RGBAColor<unsigned int>(c.red() * 256u, c.green() * 256u, c.blue() * 256u, 65535u);
}

// Colours from clipboard data keep their alpha, scaled like the channels.
RGBAColor<unsigned int> clipboardColor(const QColor& c)
{
    return RGBAColor<unsigned int>(c.red() * 256u, c.green() * 256u, c.blue() * 256u, c.alpha() * 256u);
}

int payloadColorCount(const QString& payload)
{
    return (payload.size() + kPayloadPieceLength - 1) / kPayloadPieceLength;
}

// A piece that is no colour name becomes opaque black instead of an error.
RGBAColor<unsigned int> payloadColor(const QString& payload, int k)
{
    QColor color(payload.mid(k * kPayloadPieceLength, kPayloadPieceLength));
    if (!color.isValid())
        color = QColor(0, 0, 0);
    return clipboardColor(color);
}

void appendHexByte(QByteArray& out, unsigned int value)
{
    static const char digits[] = "0123456789abcdef";
    out.append(digits[(value >> 4) & 0xF]);
    out.append(digits[value & 0xF]);
}

} // namespace

PaletteView::PaletteView(const Palette<unsigned int>& palette, int columns, int cellWidth, int cellHeight,
    int rowGap, int columnGap, int paddingTop, int paddingRight, int paddingBottom, int paddingLeft,
    const QColor& background)
    : QLabel(nullptr)
{
    init(columns, cellWidth, cellHeight, rowGap, columnGap, paddingTop, paddingRight, paddingBottom,
        paddingLeft, background);
    setPalette(palette);
}

PaletteView::PaletteView(int columns, int cellWidth, int cellHeight, int rowGap, int columnGap,
    int paddingTop, int paddingRight, int paddingBottom, int paddingLeft, const QColor& background)
    : QLabel(nullptr)
{
    init(columns, cellWidth, cellHeight, rowGap, columnGap, paddingTop, paddingRight, paddingBottom,
        paddingLeft, background);
    setPalette(Palette<unsigned int>());
}

PaletteView::~PaletteView()
{
    delete m_image;
}

void PaletteView::init(int columns, int cellWidth, int cellHeight, int rowGap, int columnGap, int paddingTop,
    int paddingRight, int paddingBottom, int paddingLeft, const QColor& background)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A null image until the first rendering succeeds, so getImage never hands out null.
    m_image = new QImage();
    setColumns(columns, false);
    setCellSize(cellWidth, cellHeight, false);
    setSpacing(rowGap, columnGap, false);
    setPadding(paddingTop, paddingRight, paddingBottom, paddingLeft, false);
    m_background = background.isValid() ? background : palette().color(backgroundRole());
    m_maxImageBytes = kDefaultMaxImageBytes;
    setWordWrap(true);
    m_clipboardEntry = QStringLiteral("#%R%G%B");
    m_clipboardDivider = QStringLiteral(", ");
}

Palette<unsigned int>* PaletteView::getPalette()
{
    return &m_palette;
}

void PaletteView::setPalette(const Palette<unsigned int>& palette)
{
    m_palette = palette;
    renderAndRepaint();
}

std::set<int>* PaletteView::getSelection()
{
    return &m_selection;
}

std::vector<int> PaletteView::getSelectionVector() const
{
    return std::vector<int>(m_selection.begin(), m_selection.end());
}

RGBAColor<unsigned int>* PaletteView::getDefaultColor()
{
    return &m_defaultColor;
}

void PaletteView::setDefaultColor(const RGBAColor<unsigned int>& color)
{
    m_defaultColor = color;
}

bool PaletteView::getFixPaletteSize() const
{
    return m_fixPaletteSize;
}

void PaletteView::setFixPaletteSize(bool fix)
{
    m_fixPaletteSize = fix;
}

void PaletteView::setMaximumPaletteSize(int size)
{
    m_maximumPaletteSize = std::max(size, 0);
    if (m_palette.colors.size() > static_cast<size_t>(m_maximumPaletteSize)) {
        m_palette.resize(static_cast<unsigned int>(m_maximumPaletteSize), m_defaultColor);
        render();
    }
}

int PaletteView::getColorClipboardFormat() const
{
    return m_colorClipboardFormat;
}

void PaletteView::setColorClipboardFormat(int format)
{
    m_colorClipboardFormat = format;
}

void PaletteView::getPaletteClipboardFormat(
    QString& header, QString& entry, QString& divider, QString& footer) const
{
    header = m_clipboardHeader;
    entry = m_clipboardEntry;
    divider = m_clipboardDivider;
    footer = m_clipboardFooter;
}

void PaletteView::setPaletteClipboardFormat(
    const QString& header, const QString& entry, const QString& divider, const QString& footer)
{
    m_clipboardHeader = header;
    m_clipboardEntry = entry;
    m_clipboardDivider = divider;
    m_clipboardFooter = footer;
}

QString PaletteView::getMimeType()
{
    static const QString mimeType = QStringLiteral("application/vexillora;palette");
    return mimeType;
}

QImage* PaletteView::getImage()
{
    return m_image;
}

void PaletteView::setModifierKeys(bool shift, bool control)
{
    m_shiftHeld = shift;
    m_controlHeld = control;
}

void PaletteView::setPaletteVisible(bool visible)
{
    if (visible) {
        renderAndRepaint();
        return;
    }
    const QColor hidden = palette().color(backgroundRole());
    Palette<unsigned int> blank;
    blank.resize(256, pickedColor(hidden));
    // The selection belongs to the palette, which these cells do not show.
    drawPalette(blank, false);
    repaint();
}

bool PaletteView::drawPalette(const Palette<unsigned int>& palette, bool selection)
{
    const std::int64_t n = static_cast<std::int64_t>(palette.colors.size());
    const std::int64_t rows = (n + m_columns - 1) / m_columns;
    // Every term is at least 1 per row and per column, so checking rows and columns first
    // keeps the products below within 64 bits.
    if (rows > kMaxImageSide || m_columns > kMaxImageSide) {
        showTooLarge(n);
        return false;
    }
    const std::int64_t width = m_columns * std::int64_t(m_cellWidth)
        + (m_columns - 1) * std::int64_t(m_columnGap) + m_paddingLeft + m_paddingRight;
    // An empty palette with a row gap wider than the vertical padding gives a negative
    // height; the toolkit would take it as 0 anyway.
    const std::int64_t height = std::max<std::int64_t>(
        0, rows * m_cellHeight + (rows - 1) * std::int64_t(m_rowGap) + m_paddingTop + m_paddingBottom);
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > m_maxImageBytes) {
        showTooLarge(n);
        return false;
    }

    const QSize size(static_cast<int>(width), static_cast<int>(height));
    if (m_image->size() == size && m_image->format() == QImage::Format_RGBA8888) {
        // Same layout: draw into the same pixels. Fresh memory for a 65536-entry grid costs
        // far more to fault in than the drawing itself. The label shares the pixels through
        // its pixmap, so drop that first or the first write would copy them.
        clear();
    } else {
        auto* fresh = new QImage(size, QImage::Format_RGBA8888);
        if (!size.isEmpty() && fresh->isNull()) {
            delete fresh;
            showTooLarge(n);
            return false;
        }
        delete m_image;
        m_image = fresh;
    }
    QImage* image = m_image;

    if (!image->isNull()) {
        image->fill(m_background);
        uchar* const bits = image->bits(); // one detach check for the whole drawing
        const qsizetype bytesPerLine = image->bytesPerLine();
        const auto line = [bits, bytesPerLine](
                              std::int64_t y) { return reinterpret_cast<quint32*>(bits + y * bytesPerLine); };
        // Cells are filled one scan line at a time: the first line of a row of cells is
        // written pixel by pixel, the other lines of that row are copies of it.
        for (std::int64_t row = 0; row < rows; ++row) {
            const std::int64_t top = m_paddingTop + row * (m_cellHeight + m_rowGap);
            quint32* const first = line(top);
            for (std::int64_t column = 0; column < m_columns; ++column) {
                const std::int64_t index = row * m_columns + column;
                if (index >= n)
                    break;
                const std::int64_t left = m_paddingLeft + column * (m_cellWidth + m_columnGap);
                std::fill_n(
                    first + left, m_cellWidth, entryPixel(palette.colors[static_cast<size_t>(index)]));
            }
            for (int y = 1; y < m_cellHeight; ++y)
                std::memcpy(line(top + y), first, static_cast<size_t>(width) * 4);
        }

        const quint32 yellow = rgba8888(255, 255, 0, 255);
        for (auto it = m_selection.lower_bound(0); selection && it != m_selection.end() && *it < n; ++it) {
            const std::int64_t top = m_paddingTop + (*it / m_columns) * (m_cellHeight + m_rowGap);
            const std::int64_t left = m_paddingLeft + (*it % m_columns) * (m_cellWidth + m_columnGap);
            const std::int64_t bottom = top + m_cellHeight - 1;
            const std::int64_t right = left + m_cellWidth - 1;
            std::fill_n(line(top) + left, m_cellWidth, yellow);
            std::fill_n(line(bottom) + left, m_cellWidth, yellow);
            for (std::int64_t y = top + 1; y < bottom; ++y) {
                line(y)[left] = yellow;
                line(y)[right] = yellow;
            }
        }
    }

    // Without conversion the pixmap shares the image's pixels instead of copying them;
    // painting converts only the part that is visible.
    setPixmap(QPixmap::fromImage(*image, Qt::NoFormatConversion));
    setFixedSize(static_cast<int>(width), static_cast<int>(height));
    return true;
}

bool PaletteView::isLayoutShown() const
{
    return m_layoutShown;
}

void PaletteView::setMaximumImageBytes(std::int64_t bytes)
{
    m_maxImageBytes = bytes;
    render();
}

void PaletteView::showTooLarge(std::int64_t colors)
{
    // The picture of another palette or layout must not stay: clicks would pick entries of
    // the palette held by what looks like a different one.
    delete m_image;
    m_image = new QImage();
    setText(tr("The palette has %1 colors: its picture would be too large to show.").arg(colors));
    // The label's height for a width is at least its minimum height, which the last picture fixed.
    setMinimumSize(0, 0);
    setFixedSize(kReasonWidth, heightForWidth(kReasonWidth));
}

void PaletteView::setBackgroundColor(const QColor& color)
{
    m_background = color;
    render();
}

void PaletteView::setCellSize(int width, int height, bool redraw)
{
    m_cellWidth = std::max(width, 1);
    m_cellHeight = std::max(height, 1);
    if (redraw)
        render();
}

void PaletteView::setColumns(int columns, bool redraw)
{
    m_columns = std::max(columns, 1);
    if (redraw)
        render();
}

void PaletteView::setPadding(int top, int right, int bottom, int left, bool redraw)
{
    m_paddingTop = std::max(top, 0);
    m_paddingRight = std::max(right, 0);
    m_paddingBottom = std::max(bottom, 0);
    m_paddingLeft = std::max(left, 0);
    if (redraw)
        render();
}

void PaletteView::setSpacing(int rowGap, int columnGap, bool redraw)
{
    // Negative gaps would let cells overlap and could make the hit test divide by zero.
    m_rowGap = std::max(rowGap, 0);
    m_columnGap = std::max(columnGap, 0);
    if (redraw)
        render();
}

void PaletteView::setColorDialogHook(ColorDialogHook hook)
{
    m_colorDialogHook = std::move(hook);
}

int PaletteView::entryAt(int x, int y) const
{
    // Floor division: a point left of or above the padding gives a negative column or
    // row instead of being rounded into the first cell.
    const std::int64_t column
        = floorDiv(std::int64_t(x) - m_paddingLeft, std::int64_t(m_cellWidth) + m_columnGap);
    const std::int64_t row = floorDiv(std::int64_t(y) - m_paddingTop, std::int64_t(m_cellHeight) + m_rowGap);
    // Without a picture of the palette there is nothing to point at.
    if (!m_layoutShown || column < 0 || row < 0 || column >= m_columns)
        return -1;
    const std::int64_t index = row * m_columns + column;
    if (index >= static_cast<std::int64_t>(m_palette.colors.size()) || index > INT_MAX)
        return -1;
    return static_cast<int>(index);
}

void PaletteView::setPaletteSize(size_t size)
{
    m_palette.resize(static_cast<unsigned int>(std::min<size_t>(size, UINT_MAX)), m_defaultColor);
    render();
}

void PaletteView::currentColorChanged(QColor color)
{
    const RGBAColor<unsigned int> picked = pickedColor(color);
    for (const int index : m_selection) {
        if (isInPalette(index))
            m_palette.colors[static_cast<size_t>(index)] = picked;
    }
    renderAndRepaint();
    emit paletteChanged();
}

bool PaletteView::cut_remove(bool copy2clipboard)
{
    if (m_selection.empty())
        return false;
    if (copy2clipboard)
        copy();
    std::vector<RGBAColor<unsigned int>> kept;
    kept.reserve(m_palette.colors.size());
    for (size_t i = 0; i < m_palette.colors.size(); ++i) {
        if (m_selection.count(static_cast<int>(i)) == 0)
            kept.push_back(m_palette.colors[i]);
    }
    m_selection.clear();
    if (m_fixPaletteSize)
        kept.resize(m_palette.colors.size(), m_defaultColor);
    m_palette.colors = std::move(kept);
    render();
    emit selectionChanged();
    emit paletteChanged();
    return true;
}

bool PaletteView::cut_remove()
{
    return cut_remove(true);
}

bool PaletteView::cut_toBackground()
{
    if (m_selection.empty())
        return false;
    copy();
    for (const int index : m_selection) {
        if (isInPalette(index))
            m_palette.colors[static_cast<size_t>(index)] = m_defaultColor;
    }
    m_selection.clear();
    emit selectionChanged();
    render();
    emit paletteChanged();
    return true;
}

bool PaletteView::copy()
{
    std::vector<int> indices;
    for (auto it = m_selection.lower_bound(0); it != m_selection.end() && isInPalette(*it); ++it)
        indices.push_back(*it);
    // Selected indices past the palette's end are left out; when nothing else is
    // selected there is nothing to copy, which is not the same as copying everything.
    if (!m_selection.empty() && indices.empty())
        return false;

    auto* data = new QMimeData;
    if (indices.size() == 1) {
        const RGBAColor<unsigned int>& color = m_palette.colors[static_cast<size_t>(indices.front())];
        data->setText(PaletteTextEncoder::encodeColorClipboard(color, m_colorClipboardFormat));
        data->setColorData(opaqueQColor(color));
    } else {
        const std::set<int> selected(indices.begin(), indices.end());
        QByteArray payload;
        const size_t count = selected.empty() ? m_palette.colors.size() : selected.size();
        payload.reserve(static_cast<int>(std::min<size_t>(count * kPayloadPieceLength, INT_MAX)));
        for (size_t i = 0; i < m_palette.colors.size(); ++i) {
            if (!selected.empty() && selected.count(static_cast<int>(i)) == 0)
                continue;
            const RGBAColor<unsigned int>& color = m_palette.colors[i];
            payload.append("#ff");
            appendHexByte(payload, color.r >> 8);
            appendHexByte(payload, color.g >> 8);
            appendHexByte(payload, color.b >> 8);
        }
        data->setData(getMimeType(), payload);

        QString text;
        QTextStream stream(&text);
        const PaletteTextEncoder encoder(QStringLiteral("ASCII"), m_clipboardHeader, m_clipboardEntry,
            m_clipboardDivider, m_clipboardFooter);
        encoder.encodePaletteText(m_palette, selected, stream, kClipboardTextEntries);
        stream.flush();
        data->setText(text);
    }
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

bool PaletteView::paste()
{
    const QMimeData* data = clipboardData();
    if (!data)
        return false;
    const size_t oldLength = m_palette.colors.size();
    // Without fix-size the bound never cuts away entries that were already there.
    const size_t limit
        = m_fixPaletteSize ? oldLength : std::max(static_cast<size_t>(m_maximumPaletteSize), oldLength);

    std::vector<RGBAColor<unsigned int>> colors;
    bool insertAfter = false; // a single colour goes after each selected entry
    if (data->hasColor()) {
        colors.push_back(clipboardColor(qvariant_cast<QColor>(data->colorData())));
        insertAfter = true;
    } else if (data->hasFormat(getMimeType())) {
        const QString payload = QString::fromUtf8(data->data(getMimeType()));
        const int count = payloadColorCount(payload);
        if (count == 0)
            return false;
        // More than limit colours can never be pasted.
        const int used = static_cast<int>(std::min<size_t>(static_cast<size_t>(count), limit));
        colors.reserve(static_cast<size_t>(used));
        for (int k = 0; k < used; ++k)
            colors.push_back(payloadColor(payload, k));
    }

    if (!colors.empty()) {
        if (m_selection.empty()) {
            for (const RGBAColor<unsigned int>& color : colors) {
                if (m_palette.colors.size() >= limit)
                    break;
                m_palette.colors.push_back(color);
            }
        } else {
            std::vector<RGBAColor<unsigned int>> result;
            for (size_t i = 0; i < oldLength; ++i) {
                // With fix-size the tail is meant to be pushed out. Without it every entry
                // still to come keeps a place, so only the insertions are bounded and a
                // selected entry always gets at least its first clipboard colour.
                const size_t room = m_fixPaletteSize ? limit : limit - (oldLength - i - 1);
                if (result.size() >= room)
                    break;
                const bool selected = m_selection.count(static_cast<int>(i)) != 0;
                if (!selected || insertAfter)
                    result.push_back(m_palette.colors[i]);
                if (!selected)
                    continue;
                for (const RGBAColor<unsigned int>& color : colors) {
                    if (result.size() >= room)
                        break;
                    result.push_back(color);
                }
            }
            // The attributes (name, file) stay with the palette.
            m_palette.colors = std::move(result);
        }
    }

    if (m_fixPaletteSize)
        m_palette.resize(static_cast<unsigned int>(oldLength), m_defaultColor);
    // selectNone renders the new palette as well.
    selectNone();
    emit paletteChanged();
    return true;
}

bool PaletteView::replace()
{
    if (m_selection.empty())
        return false;
    const QMimeData* data = clipboardData();
    if (!data)
        return false;
    if (data->hasColor()) {
        const RGBAColor<unsigned int> color = clipboardColor(qvariant_cast<QColor>(data->colorData()));
        for (const int index : m_selection) {
            if (isInPalette(index))
                m_palette.colors[static_cast<size_t>(index)] = color;
        }
    } else if (data->hasFormat(getMimeType())) {
        const QString payload = QString::fromUtf8(data->data(getMimeType()));
        const int count = payloadColorCount(payload);
        if (count == 0)
            return false;
        // Indices outside the palette still take their turn in the cycle of colours.
        int k = 0;
        for (const int index : m_selection) {
            if (isInPalette(index))
                m_palette.colors[static_cast<size_t>(index)] = payloadColor(payload, k);
            k = (k + 1) % count;
        }
    }
    render();
    emit paletteChanged();
    return true;
}

bool PaletteView::deleteA()
{
    return cut_remove(false);
}

bool PaletteView::edit()
{
    const auto first = m_selection.lower_bound(0);
    // Only entries inside the palette can be edited.
    if (first == m_selection.end() || !isInPalette(*first))
        return false;
    return editEntries(m_selection, *first);
}

bool PaletteView::editEntry(int index)
{
    if (!isInPalette(index))
        return false;
    return editEntries({ index }, index);
}

bool PaletteView::editEntries(const std::set<int>& entries, int shown)
{
    const Palette<unsigned int> before = m_palette;
    const QColor chosen = runColorDialog(opaqueQColor(m_palette.colors[static_cast<size_t>(shown)]));
    if (chosen.isValid()) {
        const RGBAColor<unsigned int> picked = pickedColor(chosen);
        for (const int index : entries) {
            if (isInPalette(index))
                m_palette.colors[static_cast<size_t>(index)] = picked;
        }
    } else {
        m_palette = before;
    }
    renderAndRepaint();
    emit paletteChanged();
    return true;
}

void PaletteView::selectAll()
{
    m_selection.clear();
    const int n = static_cast<int>(std::min<size_t>(m_palette.colors.size(), INT_MAX));
    for (int i = 0; i < n; ++i)
        m_selection.insert(m_selection.end(), i);
    m_anchor = -1;
    renderAndRepaint();
    emit selectionChanged();
}

void PaletteView::selectNone()
{
    m_selection.clear();
    m_anchor = -1;
    renderAndRepaint();
    emit selectionChanged();
}

void PaletteView::selectInvert()
{
    std::set<int> inverted;
    const int n = static_cast<int>(std::min<size_t>(m_palette.colors.size(), INT_MAX));
    for (int i = 0; i < n; ++i) {
        if (m_selection.count(i) == 0)
            inverted.insert(inverted.end(), i);
    }
    m_selection = std::move(inverted);
    m_anchor = -1;
    renderAndRepaint();
    emit selectionChanged();
}

void PaletteView::setSelected(std::set<int> selected)
{
    m_selection = std::move(selected);
    renderAndRepaint();
}

void PaletteView::mousePressEvent(QMouseEvent* event)
{
    const int index = event->button() == Qt::LeftButton ? entryAt(event->x(), event->y()) : -1;
    if (index < 0) {
        QLabel::mousePressEvent(event);
        return;
    }
    const bool wasSelected = m_selection.count(index) != 0;
    if (m_shiftHeld && m_anchor >= 0) {
        const int from = std::min(m_anchor, index);
        const int to = std::max(m_anchor, index);
        for (int i = from; i <= to; ++i) {
            if (wasSelected)
                m_selection.erase(i);
            else
                m_selection.insert(i);
        }
        m_anchor = index;
    } else if (m_controlHeld) {
        if (wasSelected)
            m_selection.erase(index);
        else
            m_selection.insert(index);
        m_anchor = index;
    } else {
        m_anchor = -1;
        m_selection.clear();
        if (!wasSelected) {
            m_selection.insert(index);
            m_anchor = index;
        }
    }
    emit selectionChanged();
    renderAndRepaint();
    QLabel::mousePressEvent(event);
}

void PaletteView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class would hand the double-click to mousePressEvent as a second press,
    // which toggles the selection the first press just made. Only left double-clicks are
    // ours; the others go up to the parent.
    const int index = event->button() == Qt::LeftButton ? entryAt(event->x(), event->y()) : -1;
    if (index < 0) {
        event->ignore();
        return;
    }
    // The owner runs the edit (editEntry), so that it can make it one undoable step.
    emit entryEditRequested(index);
    event->accept();
}

void PaletteView::render()
{
    m_layoutShown = drawPalette(m_palette);
}

void PaletteView::renderAndRepaint()
{
    render();
    repaint();
}

bool PaletteView::isInPalette(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_palette.colors.size();
}

QColor PaletteView::runColorDialog(const QColor& initial)
{
    if (m_colorDialogHook)
        return m_colorDialogHook(initial);
    QColorDialog dialog(initial, this);
    // Every colour the user points at is applied to the selected entries at once.
    connect(&dialog, &QColorDialog::currentColorChanged, this, &PaletteView::currentColorChanged);
    return dialog.exec() == QDialog::Accepted ? dialog.currentColor() : QColor();
}

const QMimeData* PaletteView::clipboardData() const
{
    // QClipboard hands out an empty QMimeData rather than null when the clipboard is
    // empty; both mean there is nothing to paste.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && !data->formats().isEmpty() ? data : nullptr;
}
