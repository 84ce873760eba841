/*
 * Embeds a row of icon buttons and a combo of stored settings in a dialog, and moves settings
 * between the dialog and four sources: a database settings table, resource preset files, text
 * files and QSettings. Each source yields one text, a header of the settings id and a version
 * followed by key:value lines, which applySettingsString checks and splits into pairs for the
 * parent's applySettings. The combo holds entry 0 with an empty text for the current state, then
 * the database names in rowid order, then the predefined presets; databaseEntryCount and
 * shownPresetNumber derive positions from that layout. Code that changes the combo itself blocks
 * its signals, so only the user's choices reach presetIndexChanged. The parent's applying flag is
 * raised around every apply so that settingsChanged does not reset the combo meanwhile.
 */
#include "utils/qt/widgets/dialogsettingsio.h"

#include "utils/pathutils.h"
#include "utils/qt/widgets/vexilloraqtprompts.h"
#include "utils/replacingfile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QVBoxLayout>
#include <QVariant>

namespace
{

// A settings text holds a few dozen short lines; anything far larger is not
// one, and splitting it into lines would only cost time and memory.
constexpr qint64 MAX_SETTINGS_TEXT_BYTES = 1024 * 1024;

// Whether text takes more than MAX_SETTINGS_TEXT_BYTES as UTF-8, as in a file.
bool isTooLongForSettings(const QString& text)
{
    // A UTF-16 unit takes one to three bytes, so only a text in between is encoded.
    if (text.size() <= MAX_SETTINGS_TEXT_BYTES / 3)
        return false;
    // Worked bounds for the 1 MiB limit of 1048576 bytes: up to 349525 units can never exceed it,
    // and more than 1048576 units always do, since each unit needs at least one byte. Only texts
    // in between are encoded. For example, 500000 ASCII characters make 500000 bytes and pass,
    // while 500000 characters of three bytes each make 1.5 million and fail.
    return text.size() > MAX_SETTINGS_TEXT_BYTES || text.toUtf8().size() > MAX_SETTINGS_TEXT_BYTES;
}

} // namespace

// Written into every header this file builds, into saved database rows and into QSettings;
// applySettingsString never compares it, it only reaches the dialog as the first pair's key.
const QString DialogSettingsIO::VERSION = QStringLiteral("2.0.0");

// ---------------------------------------------------------------------------
// DialogSettingsIOParent

void DialogSettingsIO::DialogSettingsIOParent::settingsChanged()
{
    // While the store is applying, the dialog's own controls fire change notifications; ignoring
    // them keeps the entry just applied shown instead of jumping back to entry 0.
    if (m_settingsWidget && !m_applying)
        m_settingsWidget->updateButtons(false, false);
}

void DialogSettingsIO::DialogSettingsIOParent::storeLastSettings()
{
    if (m_settingsWidget)
        m_settingsWidget->storeLastSettings();
}

void DialogSettingsIO::DialogSettingsIOParent::setApplying(bool applying)
{
    m_applying = applying;
}

bool DialogSettingsIO::DialogSettingsIOParent::applySettingsString(const QString& text)
{
    // A dialog whose store is not attached yet gets false, the same answer as for a refused text.
    return m_settingsWidget ? m_settingsWidget->applySettingsString(text) : false;
}

// ---------------------------------------------------------------------------
// DialogSettingsIO

DialogSettingsIO::DialogSettingsIO(DialogSettingsIOParent* parent, QSqlDatabase* db, int presetCount)
    : DialogSettingsIO(parent, db, presetCount, {})
{
}

// build runs here and already reads the database through m_parent->getSettingsID(), so parent must
// be usable before this constructor is called. The widget starts without a Qt parent and is owned
// by whatever layout it is added to.
DialogSettingsIO::DialogSettingsIO(DialogSettingsIOParent* parent, QSqlDatabase* db, int presetCount,
    const std::vector<QString>& presetNames)
    : QWidget(nullptr)
    , m_parent(parent)
    , m_db(db)
    , m_presetCount(presetCount)
    , m_presetNames(presetNames)
{
    build();
}

void DialogSettingsIO::build()
{
    // With zero margins the buttons and combo line up with the rest of the dialog's layout.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(buttons);
    m_saveDBButton = addButton(
        QStringLiteral("saveDBButton"), tr("Save to DB"), QStringLiteral(":res/images/db_save16x16.png"));
    m_removeDBButton = addButton(QStringLiteral("removeDBButton"), tr("Remove from DB"),
        QStringLiteral(":res/images/db_remove16x16.png"));
    m_renameDBButton = addButton(QStringLiteral("renameDBButton"), tr("Rename in DB"),
        QStringLiteral(":res/images/db_rename16x16.png"));
    m_reloadDBButton = addButton(
        QStringLiteral("reloadDBButton"), tr("Reload DB"), QStringLiteral(":res/images/db_reload16x16.png"));
    m_readFileButton = addButton(
        QStringLiteral("readFileButton"), tr("Read from file"), QStringLiteral(":res/images/open16x16.png"));
    m_saveFileButton = addButton(
        QStringLiteral("saveFileButton"), tr("Save to file"), QStringLiteral(":res/images/save16x16.png"));
    for (QPushButton* button : { m_saveDBButton, m_removeDBButton, m_renameDBButton, m_reloadDBButton,
             m_readFileButton, m_saveFileButton })
        buttons->addWidget(button);
    buttons->addStretch();
    connect(m_saveDBButton, &QPushButton::clicked, this, &DialogSettingsIO::saveDB);
    connect(m_removeDBButton, &QPushButton::clicked, this, &DialogSettingsIO::removeDB);
    connect(m_renameDBButton, &QPushButton::clicked, this, &DialogSettingsIO::renameDB);
    connect(m_reloadDBButton, &QPushButton::clicked, this, &DialogSettingsIO::reloadDB);
    connect(m_readFileButton, &QPushButton::clicked, this, &DialogSettingsIO::importFile);
    connect(m_saveFileButton, &QPushButton::clicked, this, &DialogSettingsIO::exportFile);

    // Grid with the label in column 0 and the combo in column 1; only column 1 stretches, so the
    // combo takes all spare width.
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(tr("Stored settings:"), this), 0, 0);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("storedSettingsCombo"));
    // Room for a preset name even in a narrow dialog with no presets yet.
    m_combo->setMinimumContentsLength(16);
    grid->addWidget(m_combo, 0, 1);
    grid->setColumnStretch(1, 1);

    // Filled before the signal is connected, so that filling applies nothing.
    updatePresetList();
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DialogSettingsIO::presetIndexChanged);
}

QPushButton* DialogSettingsIO::addButton(const QString& name, const QString& toolTip, const QString& iconPath)
{
    auto* button = new QPushButton(QIcon(iconPath), QString(), this);
    button->setObjectName(name);
    // Icon-only buttons are fixed at the icon size; the tooltip carries the only text a user sees.
    button->setFixedSize(16, 16);
    button->setToolTip(toolTip);
    return button;
}

QFrame* DialogSettingsIO::createLine()
{
    // The frame has no Qt parent; the caller's layout takes ownership when it is added.
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    return line;
}

void DialogSettingsIO::blockWidgetSignals(bool block, const std::vector<QWidget*>& widgets)
{
    for (QWidget* widget : widgets)
        widget->blockSignals(block);
}

std::pair<QString, QString> DialogSettingsIO::splitKeyValue(const QString& line)
{
    // Example: "size: 12" gives ("size", " 12") and "a:b:c" gives ("a", "b:c"). The header
    // remainder " 2.0.0" has no colon and gives ("2.0.0", "").
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return { line.trimmed(), QString() };
    return { line.left(colon), line.mid(colon + 1) };
}

void DialogSettingsIO::setPrompts(VexilloraPrompts* prompts)
{
    m_prompts = prompts;
}

VexilloraPrompts* DialogSettingsIO::prompts()
{
    // One fallback prompt object, shared by every store, is created on first use and lives until
    // program exit.
    static VexilloraQtPrompts qtPrompts;
    return m_prompts ? m_prompts : &qtPrompts;
}

void DialogSettingsIO::critical(const QString& title, const QString& text)
{
    prompts()->critical(this, title, text);
}

QString DialogSettingsIO::settingsKey(const QString& suffix) const
{
    // Builds the QSettings keys of this dialog: suffix "_settings" with id x gives
    // "dialog_x_settings".
    return QStringLiteral("dialog_") + m_parent->getSettingsID() + suffix;
}

int DialogSettingsIO::databaseEntryCount() const
{
    // Subtracts entry 0 and the presets. Example: 6 items with 2 presets leave 3 database entries
    // at indexes 1 to 3 and presets at 4 and 5.
    return m_combo->count() - m_presetCount - 1;
}

bool DialogSettingsIO::applySettingsString(const QString& text)
{
    // The text comes from files, the database and QSettings: it is only ever
    // split into pairs for the dialog, which checks every value itself.
    if (isTooLongForSettings(text))
        return false;
    // The header's first whitespace-delimited word must equal the settings id exactly; a text with
    // another id, or with nothing in it, is refused before the dialog sees it.
    int pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    const int wordStart = pos;
    while (pos < text.size() && !text.at(pos).isSpace())
        ++pos;
    if (text.mid(wordStart, pos - wordStart) != m_parent->getSettingsID())
        return false;

    // The rest of the header line (the blank and the version) is the first
    // line, so the dialog receives the version as the first pair's key.
    std::vector<std::pair<QString, QString>> pairs;
    // Trace: "x 2.0.0\na:1\n" leaves " 2.0.0\na:1\n", which splits into " 2.0.0", "a:1" and "".
    // The trailing empty line is dropped, and the pairs are ("2.0.0", "") and ("a", "1"). A lone
    // "\r" left by CRLF files is chopped before splitting.
    QStringList lines = text.mid(pos).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the line feed ends the last line; it opens no empty one
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        pairs.push_back(splitKeyValue(line));
    }

    // The flag is raised for exactly the span of applySettings, so change notifications the dialog
    // emits while setting its controls leave the combo alone.
    m_parent->setApplying(true);
    const bool taken = m_parent->applySettings(pairs);
    m_parent->setApplying(false);
    return taken;
}

void DialogSettingsIO::presetIndexChanged(int index)
{
    // Index 0 is the current state; a negative index comes from a cleared
    // combo and names no entry at all.
    if (index < 1 || index >= m_combo->count())
        return;
    // Called for user selections and by loadFirstEntry; index 0, chosen by the user, changes
    // nothing, so the dialog keeps its current settings.
    if (!applyEntry(index)) {
        // The entry was not applied: showing it would claim settings the
        // dialog does not have, so show the current state again.
        updateButtons(false, false);
    }
}

bool DialogSettingsIO::applyEntry(int index)
{
    const int dbEntries = databaseEntryCount();
    // Entries past the database rows are presets numbered from 1. Example: with 2 database rows,
    // index 4 loads ":res/presets/preset_<id>2.txt". A missing resource leaves text empty, which
    // applySettingsString refuses.
    const bool predefined = index > dbEntries;
    QString text;
    if (predefined) {
        QFile file(QStringLiteral(":res/presets/preset_%1%2.txt")
                       .arg(m_parent->getSettingsID(), QString::number(index - dbEntries)));
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.readAll());
    } else {
        // Database entries are looked up by their combo text; for duplicate names the lowest rowid
        // wins.
        text = readFromDB(m_combo->itemText(index));
    }
    if (!applySettingsString(text))
        return false;
    updateButtons(true, predefined);
    return true;
}

void DialogSettingsIO::updateButtons(bool entryLoaded, bool predefined)
{
    // Saving to the database is offered only while entry 0, the current state, is shown. Remove
    // and rename are offered only for a loaded database entry, never for a preset. The file
    // buttons stay enabled in every state.
    m_saveDBButton->setEnabled(!entryLoaded);
    m_removeDBButton->setEnabled(entryLoaded && !predefined);
    m_renameDBButton->setEnabled(entryLoaded && !predefined);
    m_saveFileButton->setEnabled(true);
    m_readFileButton->setEnabled(true);
    if (!entryLoaded) {
        // Entry 0 stands for the current state; selecting it applies nothing.
        const bool blocked = m_combo->blockSignals(true);
        m_combo->setCurrentIndex(0);
        // Restoring the previous blocking state rather than unblocking keeps an outer block in
        // force.
        m_combo->blockSignals(blocked);
    }
}

int DialogSettingsIO::shownPresetNumber() const
{
    // Example with 2 database rows and 3 presets: index 4 gives 2, index 2 gives 0 because it is a
    // database entry, and index 0 gives -2, which also maps to 0.
    const int number = m_combo->currentIndex() - databaseEntryCount();
    return number >= 1 && number <= m_presetCount ? number : 0;
}

void DialogSettingsIO::loadFirstEntry()
{
    // Only entry 0 exists, so there is nothing to load.
    if (m_combo->count() < 2)
        return;
    // Setting the index the combo already shows emits no change signal, so the entry is applied
    // directly instead.
    if (m_combo->currentIndex() == 1)
        presetIndexChanged(1);
    else
        m_combo->setCurrentIndex(1);
}

void DialogSettingsIO::updatePresetList()
{
    // The shown text is remembered so the same-named entry can be found in the refilled list;
    // signals stay blocked while clearing and refilling so no intermediate entry is applied.
    const QString current = m_combo->currentText();
    const bool blocked = m_combo->blockSignals(true);
    m_combo->clear();
    m_combo->addItem(QString());
    for (const QString& name : readNamesFromDB())
        m_combo->addItem(name);
    for (int p = 1; p <= m_presetCount; ++p) {
        const auto named = static_cast<std::size_t>(p - 1) < m_presetNames.size();
        m_combo->addItem(
            named ? m_presetNames[static_cast<std::size_t>(p - 1)] : tr("Predefined #%1").arg(p));
    }
    int found = -1;
    // The search starts at entry 0, so an empty remembered text matches the current state; for
    // duplicate names the first index wins.
    for (int i = 0; i < m_combo->count() && found < 0; ++i) {
        if (m_combo->itemText(i) == current)
            found = i;
    }
    m_combo->blockSignals(blocked);

    // Setting a found index after unblocking emits the change signal, so the reselected entry is
    // applied again through presetIndexChanged. Found 0 keeps the current state and applies
    // nothing, which is the case at construction. A vanished name, as after a remove or a rename,
    // loads entry 1 instead.
    if (found > 0)
        m_combo->setCurrentIndex(found);
    else if (found < 0)
        loadFirstEntry();
}

void DialogSettingsIO::restoreLastSettings()
{
    QSettings settings;
    const QString settingsName = settingsKey(QStringLiteral("_settings"));
    // Nothing stored yet for this dialog, as on first use: fall back to the first entry, if any.
    if (!settings.contains(settingsName)) {
        loadFirstEntry();
        return;
    }

    const QString presetName = settingsKey(QStringLiteral("_preset"));
    if (settings.contains(presetName)) {
        const QString preset = settings.value(presetName).toString();
        int index = -1;
        // The search starts at 1 because an empty preset text means the current state was shown,
        // and that is restored from the stored text below.
        for (int i = 1; i < m_combo->count() && index < 0; ++i) {
            if (m_combo->itemText(i) == preset)
                index = i;
        }
        if (index > 0) {
            const bool blocked = m_combo->blockSignals(true);
            m_combo->setCurrentIndex(index);
            m_combo->blockSignals(blocked);
            // An entry that no longer applies (a changed row, a missing
            // preset) falls back to the settings stored with it below.
            if (applyEntry(index))
                return;
        }
    }

    // QSettings holds only the key:value lines, so a header with the current VERSION is prepended;
    // the stored "_version" value is not read here.
    const QString text = m_parent->getSettingsID() + QLatin1Char(' ') + VERSION + QLatin1Char('\n')
        + settings.value(settingsName).toString();
    const bool blocked = m_combo->blockSignals(true);
    m_combo->setCurrentIndex(0);
    m_combo->blockSignals(blocked);
    // The result is not checked: whether or not the dialog takes the text, the combo shows entry
    // 0.
    applySettingsString(text);
    updateButtons(false, false);
}

void DialogSettingsIO::storeLastSettings()
{
    QSettings settings;
    settings.setValue(settingsKey(QStringLiteral("_settings")), m_parent->getSettingsString());
    settings.setValue(settingsKey(QStringLiteral("_version")), VERSION);
    // Stores the shown entry's text, which is empty for entry 0; restoreLastSettings looks it up
    // by this text.
    settings.setValue(settingsKey(QStringLiteral("_preset")), m_combo->currentText());
}

std::vector<QString> DialogSettingsIO::readNamesFromDB()
{
    std::vector<QString> names;
    // With a null m_db, Qt's QSqlQuery falls back to the application's default database
    // connection.
    QSqlQuery query(m_db ? *m_db : QSqlDatabase());
    // A failed prepare or exec yields no names, leaving the combo with entry 0 and the presets
    // only.
    if (!query.prepare(QStringLiteral("SELECT name FROM settings WHERE dialog = :dialog ORDER BY rowid")))
        return names;
    query.bindValue(QStringLiteral(":dialog"), m_parent->getSettingsID());
    if (!query.exec())
        return names;
    while (query.next())
        names.push_back(query.value(0).toString());
    return names;
}

QString DialogSettingsIO::readFromDB(const QString& name)
{
    QSqlQuery query(m_db ? *m_db : QSqlDatabase());
    if (!query.prepare(
            QStringLiteral("SELECT version, vals FROM settings WHERE dialog = :dialog AND name = :name "
                           "ORDER BY rowid LIMIT 1")))
        return QString();
    query.bindValue(QStringLiteral(":dialog"), m_parent->getSettingsID());
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec() || !query.next())
        return QString();
    // Rebuilds a full settings text with the row's own version. Because the header is never empty,
    // an empty result always means no row, and callers use that as a lookup.
    return m_parent->getSettingsID() + QLatin1Char(' ') + query.value(0).toString() + QLatin1Char('\n')
        + query.value(1).toString();
}

void DialogSettingsIO::saveDB()
{
    bool ok = false;
    const QString name = prompts()->text(this, tr("Save settings to DB as..."), tr("Name:"), QString(), &ok);
    // A cancelled or empty name saves nothing, so no row ever gets an empty name.
    if (!ok || name.isEmpty())
        return;
    // Names are unique only per settings id; the same name under another dialog's id does not
    // block the save.
    if (!readFromDB(name).isEmpty()) {
        critical(tr("Could not save"), tr("Could not save %1 to database.\nName already exists.").arg(name));
        return;
    }

    QSqlQuery query(m_db ? *m_db : QSqlDatabase());
    bool saved = query.prepare(QStringLiteral(
        "INSERT INTO settings (dialog, version, name, vals) VALUES (:dialog, :version, :name, :vals)"));
    if (saved) {
        query.bindValue(QStringLiteral(":dialog"), m_parent->getSettingsID());
        query.bindValue(QStringLiteral(":version"), VERSION);
        query.bindValue(QStringLiteral(":name"), name);
        // The row stores only the key:value lines; the header is rebuilt from the dialog and
        // version columns on reading.
        query.bindValue(QStringLiteral(":vals"), m_parent->getSettingsString());
        saved = query.exec();
    }
    if (!saved) {
        critical(tr("Could not save"), tr("Unable to save %1 to database.").arg(name));
        return;
    }
    // Refilling reselects the current text, normally entry 0, so the new row appears in the list
    // without being applied.
    updatePresetList();
}

void DialogSettingsIO::removeDB()
{
    // Anything but a Yes answer, including closing the box, cancels the removal.
    if (prompts()->question(this, tr("Remove from DB?"), tr("Shall the selected setting be really removed?"))
        != QMessageBox::Yes)
        return;
    const QString name = m_combo->currentText();
    // The check stops a shown name that has no row for this dialog, such as a preset's, from
    // reaching the DELETE.
    if (readFromDB(name).isEmpty()) {
        critical(tr("Could not remove"),
            tr("Unable to remove %1.\nThe entry was not found in the database.").arg(name));
        return;
    }

    QSqlQuery query(m_db ? *m_db : QSqlDatabase());
    bool removed
        = query.prepare(QStringLiteral("DELETE FROM settings WHERE dialog = :dialog AND name = :name"));
    if (removed) {
        query.bindValue(QStringLiteral(":dialog"), m_parent->getSettingsID());
        query.bindValue(QStringLiteral(":name"), name);
        removed = query.exec();
    }
    if (!removed) {
        critical(tr("Could not remove"), tr("Unable to remove %1.").arg(name));
        return;
    }
    updatePresetList();
}

void DialogSettingsIO::renameDB()
{
    bool ok = false;
    const QString newName = prompts()->text(this, tr("Rename settings..."), tr("Name:"), QString(), &ok);
    // The new name is asked for before the current entry is checked, so a cancelled prompt returns
    // without a database lookup.
    if (!ok || newName.isEmpty())
        return;
    const QString name = m_combo->currentText();
    if (readFromDB(name).isEmpty()) {
        critical(tr("Could not rename"),
            tr("Unable to rename %1.\nThe entry was not found in the database.").arg(name));
        return;
    }
    if (!readFromDB(newName).isEmpty()) {
        // One arg() call for both names: a name holding "%2" must stay text.
        critical(tr("Could not rename"),
            tr("Unable to rename %1.\nDestination name %2 already exists.").arg(name, newName));
        return;
    }

    QSqlQuery query(m_db ? *m_db : QSqlDatabase());
    bool renamed = query.prepare(
        QStringLiteral("UPDATE settings SET name = :newname WHERE dialog = :dialog AND name = :name"));
    if (renamed) {
        query.bindValue(QStringLiteral(":newname"), newName);
        query.bindValue(QStringLiteral(":dialog"), m_parent->getSettingsID());
        query.bindValue(QStringLiteral(":name"), name);
        renamed = query.exec();
    }
    if (!renamed) {
        critical(tr("Could not rename DB settings"), tr("Unable to rename %1.").arg(newName));
        return;
    }
    // The old name is gone from the list, so the refill falls back to loadFirstEntry and applies
    // entry 1.
    updatePresetList();
}

void DialogSettingsIO::reloadDB()
{
    updatePresetList();
}

QString DialogSettingsIO::lastFolder() const
{
    // The folder is remembered per settings id under "default_dir__" plus the id, starting at the
    // process's current directory.
    return QSettings()
        .value(QStringLiteral("default_dir__") + m_parent->getSettingsID(), QDir::currentPath())
        .toString();
}

void DialogSettingsIO::storeLastFolder(const QString& fileName)
{
    QSettings().setValue(
        QStringLiteral("default_dir__") + m_parent->getSettingsID(), QFileInfo(fileName).absolutePath());
}

void DialogSettingsIO::exportFile()
{
    const QString fileName = prompts()->saveFileNameOfType(
        this, tr("Save settings as"), lastFolder(), tr("Settings (*.txt)"), nullptr);
    if (fileName.isEmpty())
        return;

    // The file holds the same header-plus-lines format that applySettingsString reads, encoded as
    // UTF-8.
    const QByteArray bytes = (m_parent->getSettingsID() + QLatin1Char(' ') + VERSION + QLatin1Char('\n')
        + m_parent->getSettingsString())
                                 .toUtf8();
    ReplacingFile file(fileName);
    // On failure the message includes the reason ReplacingFile reports, and the folder is not
    // remembered.
    if (!file.replaceWith(bytes.constData(), bytes.size())) {
        critical(QApplication::applicationDisplayName(),
            VexilloraPrompts::saveFailureText(tr("Cannot save %1.").arg(QDir::toNativeSeparators(fileName)),
                fileName, file.failureReason()));
        return;
    }
    storeLastFolder(fileName);
}

void DialogSettingsIO::importFile()
{
    const QString fileName
        = prompts()->openFileName(this, tr("Open settings"), lastFolder(), tr("Settings (*.txt)"), nullptr);
    if (fileName.isEmpty())
        return;

    QFile file(fileName);
    // A name that isRegularFile rejects gets the same message as one that cannot be opened.
    if (!isRegularFile(fileName) || !file.open(QIODevice::ReadOnly)) {
        critical(QApplication::applicationDisplayName(),
            tr("Cannot open %1 for reading.").arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    QString text;
    // Not even read when its bytes alone are too many.
    const bool small = file.size() <= MAX_SETTINGS_TEXT_BYTES;
    if (small) {
        QTextStream stream(&file);
        // The text is decoded as UTF-8, matching what exportFile writes, whatever the system
        // locale.
        stream.setCodec("UTF-8");
        text = stream.readAll();
    }
    file.close();

    // An oversized file and a text the dialog refuses give the same message; applySettingsString
    // checks the decoded size again in UTF-8 terms.
    if (!small || !applySettingsString(text)) {
        critical(QApplication::applicationDisplayName(),
            tr("Cannot apply the settings in %1.\nThe file holds no valid settings for this dialog.")
                .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    storeLastFolder(fileName);
    // The dialog now holds the file's settings, which match no stored entry.
    updateButtons(false, false);
}
