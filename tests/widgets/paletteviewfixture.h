#pragma once
// Shared helpers of the palette view tests: palettes from packed RGB values, the main
// window's layout, the in-process clipboard of the offscreen platform and mouse input.

#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace paletteviewtest
{

using Color = RGBAColor<unsigned int>;
using Pal = Palette<unsigned int>;

/// Opaque palette of packed 0xRRGGBB values.
inline Pal makePalette(const std::vector<unsigned int>& rgb)
{
    Pal palette;
    for (const unsigned int value : rgb)
        palette.addColor(Color(static_cast<int>(value), 65535));
    return palette;
}

/// Entries a0..a(n-1): a_i is the packed value i + 1 (a dark blue), distinct from the
/// clipboard colours the tests use.
inline std::vector<unsigned int> entries(int n)
{
    std::vector<unsigned int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<unsigned int>(i + 1));
    return out;
}

/// Packed 0xRRGGBB values of a palette (alpha dropped).
inline std::vector<unsigned int> rgbOf(PaletteView& view)
{
    return view.getPalette()->toRGBList();
}

/// The main window's view: 16 columns, 12 x 12 cells, gaps 2, padding 1, invalid background.
inline std::unique_ptr<PaletteView> mainWindowView(const Pal& palette)
{
    return std::make_unique<PaletteView>(palette, 16, 12, 12, 2, 2, 1, 1, 1, 1, QColor());
}

/// Puts mime data on the offscreen platform's in-process clipboard.
inline void setClipboard(QMimeData* data)
{
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

inline void setClipboardColor(const QColor& color)
{
    auto* data = new QMimeData;
    data->setColorData(color);
    setClipboard(data);
}

inline void setClipboardPalette(const QByteArray& payload)
{
    auto* data = new QMimeData;
    data->setData(PaletteView::getMimeType(), payload);
    setClipboard(data);
}

inline void setClipboardText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    setClipboard(data);
}

inline const QMimeData* clipboard()
{
    return QApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

/// Left press at a point; sent directly because QTest moves a null point to the centre.
inline void pressAt(PaletteView& view, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(
        QEvent::MouseButtonPress, point, view.mapToGlobal(point), button, button, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, point, view.mapToGlobal(point), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
}

/// Centre of entry i's cell in the main window's layout.
inline QPoint cellCentre(int i)
{
    return QPoint(1 + (i % 16) * 14 + 6, 1 + (i / 16) * 14 + 6);
}

/// A colour dialog stand-in that records its start colour, previews `preview` through the
/// view's live-preview slot like the real dialog does, and then answers `preview`
/// (accepted) or an invalid colour (rejected).
inline PaletteView::ColorDialogHook colorDialogAnswer(
    PaletteView* view, QColor* start, QColor preview, bool accept, int* calls)
{
    return [=](const QColor& initial) {
        ++*calls;
        *start = initial;
        view->currentColorChanged(preview);
        return accept ? preview : QColor();
    };
}

/// Counts of the view's two signals.
struct SignalCounts {
    explicit SignalCounts(PaletteView& view)
        : palette(&view, &PaletteView::paletteChanged)
        , selection(&view, &PaletteView::selectionChanged)
    {
    }
    QSignalSpy palette;
    QSignalSpy selection;
};

} // namespace paletteviewtest
