#pragma once

#include "dialogs/settingsdialog.h"
#include "model/palette.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QSqlDatabase;
class QTextEdit;
class QTextStream;

/// Edits the four templates and the text encoding with which a palette is written as text, and
/// previews the text of its palette live. Used for the text export and for the palette clipboard
/// format (then without the encoding choice).
class PaletteTextEncoderDialog : public SettingsDialog
{
    Q_OBJECT

public:
    /// Builds the dialog on a copy of palette; the encoding group is shown only with showEncoding.
    PaletteTextEncoderDialog(QWidget* parent, const QString& title, QSqlDatabase* db,
        const Palette<unsigned int>& palette, bool showEncoding);

    /// Writes the whole palette (at most maximumEntries entries) in the chosen encoding into stream.
    void encode(QTextStream& stream, int maximumEntries) const;
    /// Copies the four templates out.
    void getTemplates(QString& header, QString& entry, QString& divider, QString& footer) const;
    /// The file types a text export offers, as file-dialog filters joined by ";;".
    static QString fileFilters();
    /// The filter of fileFilters for the language of the predefined preset the dialog shows
    /// ("HTML files (*.html *.php)" for "html table"); "" when it shows other settings.
    QString presetFileFilter() const;

    /// "palette_textencode".
    QString getSettingsID() const override;
    /// "header", "entry", "divider", "bottom" and "encoding" lines.
    QString getSettingsString() const override;
    /// Takes the five keys; an encoding that is not in the list leaves the choice as it was.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Refreshes the preview after a keystroke in any template.
    void textEdited(QString text);
    /// Refreshes the preview after another encoding was chosen.
    void encodingChanged(int index);

private:
    /// The filters of fileFilters for one language each: HTML, CSS, JavaScript, JSON and text.
    static QStringList languageFilters();
    void updatePreview();

    QLineEdit* m_headerEdit; ///< template written once before the entries; owned by the dialog
    QLineEdit* m_entryEdit; ///< template written for every entry; owned by the dialog
    QLineEdit* m_dividerEdit; ///< template written between two entries; owned by the dialog
    QLineEdit* m_footerEdit; ///< template written once after the entries; owned by the dialog
    const Palette<unsigned int> m_palette; ///< the palette the text is made of
    QTextEdit* m_preview; ///< read-only plain-text view of the encoded palette; owned by the dialog
    QComboBox* m_encodingCombo; ///< codec names "ASCII", "LATIN1", "UTF-8", "UTF-16"; owned by the dialog
};
