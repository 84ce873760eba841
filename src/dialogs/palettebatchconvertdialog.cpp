/*
 * Builds a form of two folder rows and a format list and reads the widgets directly in three
 * getters. Each folder row is a line edit with a Browse button that opens the prompts' folder
 * picker at the edit's current text. Each item in the format list carries its PaletteFormat as int
 * data, which format() casts back.
 */
#include "dialogs/palettebatchconvertdialog.h"

#include "utils/qt/widgets/vexilloraprompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PaletteBatchConvertDialog::PaletteBatchConvertDialog(
    QWidget* parent, const QString& folder, VexilloraPrompts* prompts)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Batch convert palettes"));
    auto* form = new QFormLayout(this);
    // Builds one folder row and returns its edit; folder is captured by reference and only read
    // while the constructor runs.
    const auto folderRow = [this, form, &folder](const QString& label, const QString& name) {
        auto* row = new QHBoxLayout;
        auto* edit = new QLineEdit(folder, this);
        // Gives each field a fixed object name, distinct from its translated label.
        edit->setObjectName(name);
        auto* browse = new QPushButton(tr("Browse..."), this);
        // Each button captures its own edit, so one chooseFolder serves both rows.
        connect(browse, &QPushButton::clicked, this, [this, edit] { chooseFolder(edit); });
        row->addWidget(edit);
        row->addWidget(browse);
        form->addRow(label, row);
        return edit;
    };
    m_source = folderRow(tr("Palettes in:"), QStringLiteral("sourceFolder"));
    m_target = folderRow(tr("Write to:"), QStringLiteral("targetFolder"));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("format"));
    // The list keeps this order, and the first entry is current until the user picks another.
    const std::pair<QString, PaletteFormat> formats[]
        = { { tr("GIMP"), PaletteFormat::Gimp }, { tr("Photoshop"), PaletteFormat::Photoshop },
              { tr("Fractint"), PaletteFormat::Fractint }, { tr("Microsoft RIFF"), PaletteFormat::Microsoft },
              { tr("GIF"), PaletteFormat::Gif }, { tr("HTML"), PaletteFormat::Html },
              { tr("CSS"), PaletteFormat::Css }, { tr("JavaScript"), PaletteFormat::Js },
              { tr("Hex text"), PaletteFormat::HexText }, { tr("Hex"), PaletteFormat::Hex } };
    for (const auto& [name, format] : formats) {
        const QString extension = QString::fromStdString(getPaletteFormatExtension(format));
        // The enum is kept as int data, so format() recovers it whatever the label says.
        m_format->addItem(QStringLiteral("%1 (*.%2)").arg(name, extension), static_cast<int>(format));
    }
    form->addRow(tr("Format:"), m_format);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// An empty answer leaves the edit's text unchanged.
void PaletteBatchConvertDialog::chooseFolder(QLineEdit* edit)
{
    const QString chosen = m_prompts->existingDirectory(this, tr("Choose a folder"), edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

QString PaletteBatchConvertDialog::sourceFolder() const
{
    return m_source->text();
}

QString PaletteBatchConvertDialog::targetFolder() const
{
    return m_target->text();
}

PaletteFormat PaletteBatchConvertDialog::format() const
{
    return static_cast<PaletteFormat>(m_format->currentData().toInt());
}
