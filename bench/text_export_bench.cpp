// The text export dialog's live preview on a 65536-entry palette: one keystroke in
// the entry template encodes the palette again and shows the text, laid out and
// painted in the shown dialog. Each preset is measured, from the shortest entry
// text ("hext text compact") to the longest ("html table"). The preview must
// follow typing: under 100 ms a keystroke. Also the encoder alone on the whole
// palette, as the export writes it.
//
// Runs under the shared GUI benchmark main: a private HOME, so neither the
// settings store nor the Documents database of the user is touched.

#include "dialogs/palettetextencoderdialog.h"
#include "formats/palettetextencoder.h"
#include "model/fixedpalettes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace
{

void BM_TextExportPreviewKeystroke(benchmark::State& state)
{
    const Palette<unsigned int> palette = createHuePalette(static_cast<unsigned int>(state.range(1)));
    PaletteTextEncoderDialog dialog(
        nullptr, QStringLiteral("Export palette as text"), nullptr, palette, true);
    // The store's combo: entry 0 is the current state, presets follow.
    QComboBox* presets = dialog.findChild<DialogSettingsIO*>()->findChild<QComboBox*>();
    presets->setCurrentIndex(static_cast<int>(state.range(0)));
    QLineEdit* entry = dialog.findChildren<QLineEdit*>().at(1);
    QTextEdit* preview = dialog.findChild<QTextEdit*>();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        state.SkipWithError("the dialog is not shown");
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        // Typing and deleting a blank keep the text from growing between rounds.
        QTest::keyClick(entry, typed ? Qt::Key_Backspace : Qt::Key_Space);
        typed = !typed;
        // Layout and painting of the new text.
        QApplication::processEvents();
    }
    state.counters["characters"] = static_cast<double>(preview->toPlainText().size());
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_TextExportPreviewKeystroke)
    ->ArgNames({ "preset", "entries" })
    ->Args({ 7, 65536 })
    ->Args({ 6, 65536 })
    ->Args({ 9, 65536 })
    ->Args({ 1, 65536 })
    ->Unit(benchmark::kMillisecond);

void BM_EncodeWholePalette(benchmark::State& state)
{
    const Palette<unsigned int> palette = createHuePalette(65536);
    const PaletteTextEncoder encoder(QStringLiteral("UTF-8"), QStringLiteral("<table>\\n"),
        QStringLiteral("   <tr width=\"1\"><td style=\"background-color:#%R%G%B\"></td></tr>\\n"), QString(),
        QStringLiteral("</table>"));
    for (auto _ : state) {
        QByteArray bytes;
        QTextStream stream(&bytes);
        encoder.encodePaletteText(palette, {}, stream, 262140);
        stream.flush();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_EncodeWholePalette)->Unit(benchmark::kMillisecond);

} // namespace
