#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <optional>

#include <string>

// Paths accept both '/' and '\\' as separators.

/// The text after the last separator, or the whole path without one.
std::string getFileName(const std::string& path);
/// The text before the last separator with '\\' made '/', or "" without one.
std::string getDirectory(const std::string& path);
/// a and b joined by one '/' unless either side already has a separator there.
std::string joinPath(const std::string& a, const std::string& b);
/// Of the file name, the text after its first (last false) or last '.'; a
/// name without '.' is returned whole.
std::string getExtension(const std::string& path, bool last);
/// The path with every '/' made '\\'.
std::string toBackslashes(const std::string& path);
/// Whether the last character is '/' or '\\' (false for "").
bool endsWithSeparator(const std::string& path);
/// The path without trailing separators.
std::string stripTrailingSeparators(const std::string& path);
/// The path with a '/' appended unless empty or already ending with a separator.
std::string ensureTrailingSeparator(const std::string& path);
/// Whether the path contains ':'.
bool hasColon(const std::string& path);
/// Whether path names a regular file (after following links). Readers call it before
/// opening: a named pipe, a device or a folder would block the open or every read.
bool isRegularFile(const std::string& path);
/// isRegularFile of the name in the local 8-bit encoding of file names.
bool isRegularFile(const QString& path);
/// Why path, links followed, names no regular file, as a sentence ("It is a named pipe, not a
/// file."), or the system's reason it cannot be looked at; empty for a regular file.
QString whyNotARegularFile(const QString& path);
/// The entries of folder a batch takes, in the order sort gives: its files, and the names that are
/// no files (named pipes, sockets, broken links, links to folders) so that they are reported rather
/// than passed over; its real subfolders are not. nameFilters as QDir's, none for every name.
QFileInfoList batchEntries(const QString& folder, const QStringList& nameFilters, QDir::SortFlags sort);
/// Whether the file system holding folder finds names whatever their case (FAT, exFAT): one of its
/// entries is looked up with the case of its letters flipped. nullopt when no entry can tell.
std::optional<bool> folderIgnoresCase(const QString& folder);
