/*
 * Builds the batch dialog: a source-folder row with a browse button, above a form-style convert
 * settings widget that also offers the destination format and folder and labels its palette entry
 * "Current palette". The caller reads the choices back through sourceFolder and settings.
 */
#include "img_manip/imagebatchapplydialog.h"

#include "img_manip/imageconvertsettingswidget.h"
#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImageBatchApplyDialog::ImageBatchApplyDialog(QWidget* parent, PaletteDB* collection,
    const Palette<unsigned int>& currentPalette, const QString& folder, VexilloraPrompts* prompts)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setWindowTitle(tr("Batch apply palette"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* sourceRow = new QHBoxLayout;
    auto* browse = new QPushButton(QIcon(QStringLiteral(":res/images/open16x16.png")), QString(), this);
    browse->setFixedSize(24, 24);
    connect(browse, &QPushButton::clicked, this, &ImageBatchApplyDialog::chooseSourceFolder);
    m_source = new QLineEdit(folder, this);
    m_source->setObjectName(QStringLiteral("sourceFolder"));
    sourceRow->addWidget(browse);
    sourceRow->addWidget(m_source);
    auto* form = new QFormLayout;
    form->addRow(tr("Source folder:"), sourceRow);
    layout->addLayout(form);

    m_settings = new ImageConvertSettingsWidget(this, collection, currentPalette, true, true, true, true);
    m_settings->setPrompts(prompts);
    // The command applies the current palette unless the user chooses another.
    std::vector<std::pair<QString, QString>> start { { QStringLiteral("palette"), QStringLiteral("2") },
        { QStringLiteral("folder"), folder } };
    // "palette" 2 is the widget's LAST_PALETTE entry, here the palette passed in. The "folder" key
    // makes the destination start at the same folder as the source. The return value is not
    // checked.
    m_settings->applySettings(start);
    layout->addWidget(m_settings);

    addOkCancelButtons(this, layout);
}

QString ImageBatchApplyDialog::sourceFolder() const
{
    // The text as typed; nothing here checks that it names an existing folder.
    return m_source->text();
}

void ImageBatchApplyDialog::chooseSourceFolder()
{
    const QString chosen
        = promptsOrQt(m_prompts)->existingDirectory(this, tr("Source folder"), m_source->text());
    // An empty answer, as when the folder dialog is cancelled, keeps the current text.
    if (!chosen.isEmpty())
        m_source->setText(chosen);
}
