/*
 * Splits, joins and normalises paths that treat '/' and '\\' alike, and checks the file system
 * through std::filesystem, stat and QDir. The string helpers touch no files. The file checks pass
 * QString names through QFile::encodeName before handing them to the system.
 */
#include "utils/pathutils.h"

#include "utils/stringutils.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

std::string getFileName(const std::string& path)
{
    // Backslashes are made slashes first, so one rfind finds either separator; e.g. "a\\b/c.txt"
    // gives "c.txt".
    const std::string p = replaceChar(path, '\\', '/');
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string getDirectory(const std::string& path)
{
    const std::string p = replaceChar(path, '\\', '/');
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string joinPath(const std::string& a, const std::string& b)
{
    // e.g. "a" and "b" give "a/b"; "a/" with "b", or "a" with "/b", are simply concatenated; an
    // empty a gives b unchanged.
    const bool needSeparator = !a.empty() && !endsWithSeparator(a) && !(!b.empty() && isSeparator(b.front()));
    return needSeparator ? a + '/' + b : a + b;
}

std::string getExtension(const std::string& path, bool last)
{
    const std::string name = getFileName(path);
    // e.g. "x.tar.gz" gives "gz" when last is true and "tar.gz" when last is false.
    const std::size_t dot = last ? name.rfind('.') : name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string toBackslashes(const std::string& path)
{
    return replaceChar(path, '/', '\\');
}

bool endsWithSeparator(const std::string& path)
{
    return !path.empty() && isSeparator(path.back());
}

std::string stripTrailingSeparators(const std::string& path)
{
    std::size_t end = path.size();
    // A path made only of separators, such as "//", gives "".
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    return path.substr(0, end);
}

std::string ensureTrailingSeparator(const std::string& path)
{
    if (path.empty() || endsWithSeparator(path))
        return path;
    return path + '/';
}

bool hasColon(const std::string& path)
{
    return path.find(':') != std::string::npos;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a missing or unreadable path
    // gives false.
    return std::filesystem::is_regular_file(path, error);
}

bool isRegularFile(const QString& path)
{
    return isRegularFile(QFile::encodeName(path).toStdString());
}

QString whyNotARegularFile(const QString& path)
{
    struct stat status;
    // stat follows links, so a link to a regular file counts as a file; a failed stat returns
    // errno's text.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.');
    if (S_ISREG(status.st_mode))
        return QString();
    if (S_ISFIFO(status.st_mode))
        return QCoreApplication::translate("PathUtils", "It is a named pipe, not a file.");
    if (S_ISSOCK(status.st_mode))
        return QCoreApplication::translate("PathUtils", "It is a socket, not a file.");
    if (S_ISDIR(status.st_mode))
        return QCoreApplication::translate("PathUtils", "It is a folder, not a file.");
    // Whatever type is left, character or block device among others, is called a device.
    return QCoreApplication::translate("PathUtils", "It is a device, not a file.");
}

QFileInfoList batchEntries(const QString& folder, const QStringList& nameFilters, QDir::SortFlags sort)
{
    // Links to folders come with QDir::Dirs only; the real folders among those are dropped.
    QFileInfoList entries = QDir(folder).entryInfoList(
        nameFilters, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, sort);
    // Keeps files, and keeps folders only when they are links; real folders are dropped.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                      [](const QFileInfo& entry) { return entry.isDir() && !entry.isSymLink(); }),
        entries.end());
    return entries;
}

std::optional<bool> folderIgnoresCase(const QString& folder)
{
    const QDir dir(folder);
    // Hidden and system entries count too, so a folder holding only such names can still answer.
    const QStringList names
        = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const QSet<QString> listed(names.begin(), names.end());
    for (const QString& name : names) {
        QString flipped = name;
        for (QChar& c : flipped)
            c = c.isLower() ? c.toUpper() : c.toLower();
        // A name without letters, or whose flipped twin is an entry of its own, tells nothing.
        if (flipped == name || listed.contains(flipped))
            continue;
        struct stat status;
        // lstat does not follow links, so even a dangling entry is found. The first entry that can
        // answer decides the result.
        return ::lstat(QFile::encodeName(dir.filePath(flipped)).constData(), &status) == 0;
    }
    // Reached for an empty folder, or one whose names all lack letters or have their case twin
    // listed.
    return std::nullopt;
}
