#pragma once
// Keeps the results of a batch off the files of its source folder and off each
// other. Files are compared, not names: a link, a second path to the same
// folder (a bind mount) or a name in another case on a file system that
// ignores case all lead to the same file.

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <utility>

class BatchOutputGuard
{
public:
    /// Whether a folder's file system finds names whatever their case; nullopt when it cannot tell.
    using CaseProbe = std::function<std::optional<bool>(const QString& folder)>;

    /// What a destination name would write over.
    enum class Taken {
        No,
        BySource, ///< a file of the source folder
        ByResult, ///< a result added earlier
    };

    /// Takes every file of sourceFolder (any file, links followed) as it is now. caseProbe tells
    /// how targetFolder compares names; tests give one that answers for a file system they lack.
    BatchOutputGuard(
        const QString& sourceFolder, const QString& targetFolder, CaseProbe caseProbe = CaseProbe());

    /// What writing name in the target folder would replace: its file, links followed, is compared
    /// with the source folder's files and the results, and so is the name as the folder compares
    /// names, which also covers a name that does not exist yet.
    Taken takenBy(const QString& name) const;
    /// Takes the file just written under name in the target folder, and its name, as a result.
    void addResult(const QString& name);

private:
    using FileId = std::pair<unsigned long long, unsigned long long>; ///< device, inode

    /// The file's device and inode, links followed; nullopt when it cannot be looked at.
    static std::optional<FileId> fileIdOf(const QString& path);
    /// name as the target folder compares it.
    QString key(const QString& name) const;

    QString m_target;
    CaseProbe m_caseProbe;
    std::optional<bool> m_ignoresCase; ///< unknown while the target folder has no entry to tell
    std::set<FileId> m_sourceFiles;
    /// The source folder's names, exact and case-folded, when it is the target folder too.
    QSet<QString> m_sourceNames;
    QSet<QString> m_foldedSourceNames;
    std::set<FileId> m_results;
    QSet<QString> m_resultNames; ///< exact
    QSet<QString> m_foldedResultNames;
};
