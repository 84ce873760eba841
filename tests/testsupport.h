#pragma once
// Helpers shared by the tests: fixture paths and the system Python that sees
// Debian's numpy and Pillow (the first python3 on PATH may not).

#include "model/palette.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vxtest
{

/// Path of a file below tests/data.
QString dataPath(const QString& relative);

/// Result of running an external program.
struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// The path of one of Debian's tools, looked up in /usr/bin, /bin, /usr/sbin and /sbin only,
/// whatever comes first on the caller's PATH; "" when it is not there.
QString systemProgram(const QString& name);

/// Runs a program to completion (at most timeoutMs) and returns its output. A program named
/// without a folder is looked up by systemProgram; the child sees the test's HOME, XDG and
/// temporary folders, a PATH of those folders and LC_ALL=C.UTF-8, and nothing else of the
/// caller's environment.
ProcessResult runProcess(const QString& program, const QStringList& args,
    const QByteArray& input = QByteArray(), int timeoutMs = 60000);

/// The whole content of a file, or empty when it cannot be read.
QByteArray readFile(const QString& path);

/// The comma-separated fields of every line of a table below tests/data, skipping empty lines and
/// lines that start with '#'; fails the current test when the table cannot be read.
std::vector<QStringList> readTable(const QString& relative);

/// Writes bytes to a new file, failing the current test when that does not work.
void writeFile(const QString& path, const QByteArray& bytes);

/// Runs a Python snippet with the system interpreter, isolated (-I); args follow the script.
ProcessResult runPython(const QString& script, const QStringList& args = {});

/// Writes a PNG whose header claims width x height pixels but whose data is empty, failing the
/// current test when that does not work: a tiny file that size limits must refuse.
void writePngHeader(const QString& path, int width, int height);

/// count words of noise, which does not compress, the same on every run.
std::vector<quint32> noise(int count);
/// A side x side 8-bit indexed picture on 256 grays whose bytes are the high bytes of noise().
QImage noisePicture(int side);

/// Binds a UNIX socket at path and closes it again, failing the current test when that does not
/// work: the socket file stays, and opening it fails at once.
void makeUnixSocket(const QString& path);

/// Runs body in a child process forked from this one and returns the text it returned, followed
/// by a note when the child ended abnormally. body must not use gtest's assertions: they would
/// fail in the child only.
QString inChildProcess(const std::function<QString()>& body);

/// In a child forked from this process: makes it the user "nobody" (65534) when it is root, so
/// that file permissions bind it; root of a user namespace that maps no other user (a rootless
/// container) gives up its privileges instead. Another user is left as it is. "" or what failed.
std::string leaveRoot();

/// 300 entries, more than a byte indexes, whose 16-bit channels no 8-bit colour table holds
/// (red runs down from 65535), named "fine".
Palette<unsigned int> finePalette();

} // namespace vxtest

/// Lets gtest show a QString as its text in failure messages.
void PrintTo(const QString& text, std::ostream* out);
