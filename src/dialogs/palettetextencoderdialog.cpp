/*
 * Builds a dialog that turns a palette into text using four templates (header, entry, divider,
 * footer) and an encoding name, previewing the result as plain text. Each user edit or encoding
 * change re-encodes the first kPreviewEntries entries into the preview and marks the settings
 * changed. For the full output, callers use encode with their own limit, or read the templates
 * through getTemplates. applySettings writes the templates with setText, which the textEdited
 * connection does not see, and sets the encoding with the combo's signals blocked, then refreshes
 * the preview once. presetFileFilter maps each predefined preset to a file-type filter through
 * kPresetLanguages and languageFilters.
 */
#include "dialogs/palettetextencoderdialog.h"

#include "formats/palettetextencoder.h"
#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/plaintexttooltip.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <set>

namespace
{

// The preview shows the text of the first entries only: a text edit takes far too long for a
// keystroke to fill with tens of thousands of lines. The export writes every entry.
constexpr int kPreviewEntries = 16384;

// Positions in PaletteTextEncoderDialog::languageFilters.
enum Language { Html, Css, JavaScript, Json, Text };

// The language of each predefined preset, in their order: html table, css #1 and #2,
// JavaScript #1 and #2, hex text and its compact form, json #1 and #2.
constexpr Language kPresetLanguages[] = { Html, Css, Css, JavaScript, JavaScript, Text, Text, Json, Json };

} // namespace

PaletteTextEncoderDialog::PaletteTextEncoderDialog(QWidget* parent, const QString& title, QSqlDatabase* db,
    const Palette<unsigned int>& palette, bool showEncoding)
    : SettingsDialog(parent)
    , m_palette(palette)
{
    setWindowTitle(title);
    // Nine preset names; the count must match the length of kPresetLanguages, which
    // presetFileFilter indexes by preset number.
    QVBoxLayout* layout = createSettingsLayout(db, 9,
        { tr("html table"), tr("css #1"), tr("css #2"), tr("JavaScript #1"), tr("JavaScript #2"),
            tr("hex text"), tr("hext text compact"), tr("json #1"), tr("json #2") });

    const auto [leftLayout, rightLayout] = addTwoColumns(layout);
    QWidget* left = leftLayout->parentWidget();
    auto* definition = new QGroupBox(tr("Definition"), left);
    auto* grid = new QGridLayout(definition);
    // Every template row is a label plus a 400-pixel line edit in the Definition grid, returned so
    // the constructor can keep it.
    const auto addTemplate = [definition, grid](int gridRow, const QString& label) {
        grid->addWidget(new QLabel(label, definition), gridRow, 0);
        auto* edit = new QLineEdit(definition);
        edit->setFixedWidth(400);
        // A template longer than the field can be read whole in its tool tip.
        QObject::connect(edit, &QLineEdit::textChanged, edit,
            [edit](const QString& text) { edit->setToolTip(plainTextToolTip(text)); });
        grid->addWidget(edit, gridRow, 1);
        return edit;
    };
    m_headerEdit = addTemplate(0, tr("Header:"));
    m_entryEdit = addTemplate(1, tr("Entry:"));
    m_dividerEdit = addTemplate(2, tr("Divider:"));
    m_footerEdit = addTemplate(3, tr("Footer:"));
    leftLayout->addWidget(definition);

    // Parented to the dialog rather than to a group, so it exists whether or not the Encoding
    // group is built.
    m_encodingCombo = new QComboBox(this);
    m_encodingCombo->addItems({ QStringLiteral("ASCII"), QStringLiteral("LATIN1"), QStringLiteral("UTF-8"),
        QStringLiteral("UTF-16") });
    if (showEncoding) {
        auto* encoding = new QGroupBox(tr("Encoding"), left);
        auto* encodingGrid = new QGridLayout(encoding);
        encodingGrid->addWidget(m_encodingCombo, 0, 0);
        leftLayout->addWidget(encoding);
    } else {
        // Still the codec of the settings and of encode(), only not offered.
        m_encodingCombo->hide();
    }
    leftLayout->addStretch();

    QWidget* right = rightLayout->parentWidget();
    rightLayout->addWidget(new QLabel(tr("Preview:"), right));
    m_preview = new QTextEdit(right);
    m_preview->setAcceptRichText(false);
    m_preview->setReadOnly(true);
    m_preview->setUndoRedoEnabled(false);
    // Long lines scroll instead of wrapping: wrapping a line of many thousand characters (a
    // whole palette in one line) costs a keystroke far too much.
    m_preview->setLineWrapMode(QTextEdit::NoWrap);
    m_preview->setMinimumSize(320, 320);
    rightLayout->addWidget(m_preview);

    addOkCancelButtons(this, layout);

    // textEdited fires only on user edits, not on setText, so applySettings does not re-encode and
    // mark the settings changed for each field.
    for (QLineEdit* edit : { m_headerEdit, m_entryEdit, m_dividerEdit, m_footerEdit })
        connect(edit, &QLineEdit::textEdited, this, &PaletteTextEncoderDialog::textEdited);
    connect(m_encodingCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &PaletteTextEncoderDialog::encodingChanged);
    finishFixedLayout(layout);
}

void PaletteTextEncoderDialog::encode(QTextStream& stream, int maximumEntries) const
{
    const PaletteTextEncoder encoder(m_encodingCombo->currentText(), m_headerEdit->text(),
        m_entryEdit->text(), m_dividerEdit->text(), m_footerEdit->text());
    // An empty set means every entry; a negative maximum becomes 0 before the unsigned conversion,
    // e.g. -5 gives 0.
    encoder.encodePaletteText(
        m_palette, std::set<int>(), stream, static_cast<unsigned int>(std::max(maximumEntries, 0)));
}

void PaletteTextEncoderDialog::getTemplates(
    QString& header, QString& entry, QString& divider, QString& footer) const
{
    header = m_headerEdit->text();
    entry = m_entryEdit->text();
    divider = m_dividerEdit->text();
    footer = m_footerEdit->text();
}

QStringList PaletteTextEncoderDialog::languageFilters()
{
    // The order must match the Language enum: Html 0, Css 1, JavaScript 2, Json 3, Text 4.
    return { tr("HTML files (*.html *.php)"), tr("CSS files (*.css)"), tr("Javascript files (*.js)"),
        tr("JSON files (*.json)"), tr("Text files (*.txt)") };
}

QString PaletteTextEncoderDialog::fileFilters()
{
    // Qt's file dialogs split filters at ";;"; the combined filter comes first and the all-files
    // filter last.
    return (QStringList { tr("All text formats (*.html *.php *.css *.js *.json *.txt)") } + languageFilters()
        + QStringList { tr("All files (* *.*)") })
        .join(QStringLiteral(";;"));
}

QString PaletteTextEncoderDialog::presetFileFilter() const
{
    // Without a settings widget, preset 0 is taken, which yields no filter.
    const int preset = m_settingsWidget != nullptr ? m_settingsWidget->shownPresetNumber() : 0;
    // Presets count from 1; 0 or a number beyond the nine gives a null string. Preset 6 ("hex
    // text") reads kPresetLanguages[5], Text, giving "Text files (*.txt)".
    if (preset < 1 || preset > static_cast<int>(std::size(kPresetLanguages)))
        return QString();
    return languageFilters().at(kPresetLanguages[preset - 1]);
}

void PaletteTextEncoderDialog::textEdited(QString)
{
    updatePreview();
    settingsChanged();
}

void PaletteTextEncoderDialog::encodingChanged(int)
{
    updatePreview();
    settingsChanged();
}

void PaletteTextEncoderDialog::updatePreview()
{
    QString text;
    // Encoded into a string first, so the text edit is filled by one setPlainText call.
    QTextStream stream(&text);
    encode(stream, kPreviewEntries);
    // Flushed so that text still buffered in the stream reaches the string before it is shown.
    stream.flush();
    m_preview->setPlainText(text);
}

QString PaletteTextEncoderDialog::getSettingsID() const
{
    return QStringLiteral("palette_textencode");
}

QString PaletteTextEncoderDialog::getSettingsString() const
{
    // The multi-argument arg substitutes all five values in one pass, so a "%1" typed in a
    // template stays literal; the footer is stored under "bottom", the key applySettings reads.
    return QStringLiteral("header:%1\nentry:%2\ndivider:%3\nbottom:%4\nencoding:%5\n")
        .arg(m_headerEdit->text(), m_entryEdit->text(), m_dividerEdit->text(), m_footerEdit->text(),
            m_encodingCombo->currentText());
}

bool PaletteTextEncoderDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // Each value starts from its control, so a key absent from the text keeps the current value.
    QString header = m_headerEdit->text();
    QString entry = m_entryEdit->text();
    QString divider = m_dividerEdit->text();
    QString footer = m_footerEdit->text();
    QString encoding = m_encodingCombo->currentText();
    DialogSettingsReader reader(settings);
    reader.text(QStringLiteral("header"), &header)
        .text(QStringLiteral("entry"), &entry)
        .text(QStringLiteral("divider"), &divider)
        .text(QStringLiteral("bottom"), &footer)
        .text(QStringLiteral("encoding"), &encoding);
    // setText fires textChanged, which updates each tool tip, but not textEdited, so neither the
    // preview nor the settings state reacts per field.
    m_headerEdit->setText(header);
    m_entryEdit->setText(entry);
    m_dividerEdit->setText(divider);
    m_footerEdit->setText(footer);
    {
        // Blocked so encodingChanged does not re-encode and mark the settings changed; the preview
        // is refreshed once below.
        const QSignalBlocker blocker(m_encodingCombo);
        // On this non-editable combo, a name matching none of the four items leaves the current
        // encoding selected.
        m_encodingCombo->setCurrentText(encoding);
    }
    updatePreview();
    return true;
}
