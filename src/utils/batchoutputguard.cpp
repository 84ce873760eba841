/*
 * Decides whether a name in a batch's target folder would overwrite a file of the source folder or
 * an earlier result, matching both by file identity (device and inode) and by name. The
 * constructor records the identity of each source entry that can be stat'ed, plus the entry names
 * when source and target turn out to be the same folder. addResult records each written result the
 * same way, and takenBy checks a name against both records, source first. Whether names compare
 * case-folded comes from the case probe, which is asked at construction and again on each
 * addResult until it gives an answer.
 */
#include "utils/batchoutputguard.h"

#include "utils/pathutils.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

// m_ignoresCase is initialised by calling m_caseProbe, which works only because m_caseProbe is
// declared before it; when no probe is given, folderIgnoresCase is used.
BatchOutputGuard::BatchOutputGuard(
    const QString& sourceFolder, const QString& targetFolder, CaseProbe caseProbe)
    : m_target(targetFolder)
    , m_caseProbe(caseProbe ? std::move(caseProbe) : CaseProbe(folderIgnoresCase))
    , m_ignoresCase(m_caseProbe(targetFolder))
{
    const QDir source(sourceFolder);
    const std::optional<FileId> sourceId = fileIdOf(sourceFolder);
    // Both ids must exist: two paths that cannot be stat'ed give nullopt == nullopt, which would
    // otherwise count as the same folder.
    const bool sameFolder = sourceId && sourceId == fileIdOf(targetFolder);
    for (const QString& name :
        source.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (const std::optional<FileId> id = fileIdOf(source.filePath(name)))
            m_sourceFiles.insert(*id);
        // A file system that gives a name in another case another inode still finds the file.
        if (sameFolder) {
            m_sourceNames << name;
            m_foldedSourceNames << name.toCaseFolded();
        }
    }
}

BatchOutputGuard::Taken BatchOutputGuard::takenBy(const QString& name) const
{
    if (const std::optional<FileId> id = fileIdOf(QDir(m_target).filePath(name))) {
        if (m_sourceFiles.count(*id) != 0)
            return Taken::BySource;
        if (m_results.count(*id) != 0)
            return Taken::ByResult;
    }
    // Until the probe answers, names compare exactly, so only an exact repeat of a name is caught
    // by this part.
    const bool folded = m_ignoresCase.value_or(false);
    if ((folded ? m_foldedSourceNames : m_sourceNames).contains(key(name)))
        return Taken::BySource;
    if ((folded ? m_foldedResultNames : m_resultNames).contains(key(name)))
        return Taken::ByResult;
    return Taken::No;
}

void BatchOutputGuard::addResult(const QString& name)
{
    // An empty target folder tells its rule once the first result is in it.
    if (!m_ignoresCase)
        m_ignoresCase = m_caseProbe(m_target);
    if (const std::optional<FileId> id = fileIdOf(QDir(m_target).filePath(name)))
        m_results.insert(*id);
    m_resultNames << name;
    m_foldedResultNames << name.toCaseFolded();
}

std::optional<BatchOutputGuard::FileId> BatchOutputGuard::fileIdOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileId(status.st_dev, status.st_ino);
}

QString BatchOutputGuard::key(const QString& name) const
{
    return m_ignoresCase.value_or(false) ? name.toCaseFolded() : name;
}
