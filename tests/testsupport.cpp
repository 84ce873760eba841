/*
 * Helpers shared by the tests: locating and reading test data, writing files under gtest
 * assertions, running system programs and Python in a fixed environment, deterministic noise data
 * and pictures, a Unix socket node on disk, running a function in a forked child whose output
 * comes back through a pipe, and dropping root. runProcess and runPython both build their child's
 * environment with childEnvironment, so each child sees the same PATH and locale. The helpers that
 * use ASSERT_ return void, which gtest's fatal assertions require.
 */
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vxtest
{

QString dataPath(const QString& relative)
{
    // VX_TEST_DATA_DIR is a string literal joined at compile time, so the result is that folder, a
    // slash and the relative path.
    return QStringLiteral(VX_TEST_DATA_DIR "/") + relative;
}

Palette<unsigned int> finePalette()
{
    // 300 colours whose channels all stay within 0..65535. For example, i = 1 gives (65534, 4100,
    // 220, 65534), and the largest third channel, at i = 299, is 64886.
    Palette<unsigned int> palette;
    for (unsigned int i = 0; i < 300; ++i)
        palette.addColor(65535 - i, (i * 4099 + 1) % 65536, i * 217 + 3, 65535 - (i % 7));
    palette.setAttribute(ATTRIBUTE_NAME, "fine");
    return palette;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<QStringList> readTable(const QString& relative)
{
    std::vector<QStringList> rows;
    const QByteArray bytes = readFile(dataPath(relative));
    // An empty result counts as a failed expectation, yet the function still returns the empty row
    // list.
    EXPECT_FALSE(bytes.isEmpty()) << relative.toStdString();
    for (const QByteArray& line : bytes.split('\n')) {
        // Each line is read as Latin-1 and trimmed, which also removes the \r of CRLF. Blank lines
        // and lines starting with # are skipped. Fields are split at every comma, with no quoting
        // and no trimming of single fields.
        const QString text = QString::fromLatin1(line).trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')))
            rows.push_back(text.split(QLatin1Char(',')));
    }
    return rows;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

namespace
{

// Debian's tools, the ones scripts/deps installs, whatever comes first on the caller's PATH
// (mkfs.fat is in sbin, which a user's PATH may lack).
const QStringList kSystemFolders { QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
    QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") };

// Every child gets the same environment, whatever the caller's: the test's private HOME, XDG and
// temporary folders, Debian's tools and a UTF-8 locale, and none of the caller's settings for
// Python, node, gzip or ImageMagick (PYTHONHOME alone stops the system Python from starting).
QProcessEnvironment childEnvironment()
{
    const QProcessEnvironment caller = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    // The environment starts empty, and only these seven variables are copied from the caller. A
    // variable the caller lacks stays absent in the child.
    for (const char* name : { "HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
             "XDG_STATE_HOME", "XDG_RUNTIME_DIR" }) {
        const QString key = QString::fromLatin1(name);
        if (caller.contains(key))
            environment.insert(key, caller.value(key));
    }
    environment.insert(QStringLiteral("PATH"), kSystemFolders.join(QLatin1Char(':')));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

} // namespace

QString systemProgram(const QString& name)
{
    // Only kSystemFolders are searched, never the caller's PATH, so an empty result means that
    // none of the four folders has the program.
    return QStandardPaths::findExecutable(name, kSystemFolders);
}

ProcessResult runProcess(
    const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs)
{
    ProcessResult result;
    QString executable = program;
    // A name containing a slash is taken as a path and run as given.
    if (!program.contains(QLatin1Char('/'))) {
        executable = systemProgram(program);
        if (executable.isEmpty()) {
            result.err = program.toUtf8() + " is not in /usr/bin or /usr/sbin: scripts/deps installs it";
            return result;
        }
    }
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.start(executable, args);
    if (!process.waitForStarted(timeoutMs)) {
        result.err = process.errorString().toUtf8();
        return result;
    }
    if (!input.isEmpty())
        process.write(input);
    // The write channel is closed even when there is no input, so a child that reads stdin sees
    // end of file instead of waiting.
    process.closeWriteChannel();
    // On timeout the child is killed, and the result goes back without out or err.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // A child that crashed reports -1 instead of an exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

ProcessResult runPython(const QString& script, const QStringList& args)
{
    // Isolated: no PYTHON* variable, user site or current folder changes what the snippet imports.
    QStringList all { QStringLiteral("-I"), QStringLiteral("-c"), script };
    all += args;
    return runProcess(QStringLiteral(VX_SYSTEM_PYTHON), all);
}

void writePngHeader(const QString& path, int width, int height)
{
    // The script writes a PNG signature and an IHDR with the given width and height, 8-bit RGB
    // (colour type 2), then an IDAT that compresses no bytes, and IEND. Under -c, sys.argv[1] is
    // the path.
    const ProcessResult made = runPython(QStringLiteral(R"PY(
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
header = struct.pack(">IIBBBBB", int(sys.argv[2]), int(sys.argv[3]), 8, 2, 0, 0, 0)
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    + chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b""))
)PY"),
        { path, QString::number(width), QString::number(height) });
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
}

std::vector<quint32> noise(int count)
{
    std::vector<quint32> values(static_cast<std::size_t>(count));
    // A fixed seed and a linear congruential step that wraps modulo 2^32, so the same count always
    // gives the same values.
    quint32 state = 12345;
    for (quint32& value : values) {
        state = state * 1103515245u + 12345u;
        value = state;
    }
    return values;
}

QImage noisePicture(int side)
{
    // An 8-bit indexed image with a grey table, where index i is grey level i. Each pixel takes
    // the top 8 bits of one noise value, filled row by row.
    QImage picture(side, side, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table << qRgb(i, i, i);
    picture.setColorTable(table);
    const std::vector<quint32> values = noise(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.scanLine(y)[x] = static_cast<uchar>(values[static_cast<std::size_t>(y * side + x)] >> 24);
    return picture;
}

void makeUnixSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path needs room for a terminating zero, which the zeroed address supplies, so the name
    // must be strictly shorter.
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path) << name.constData();
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    // The socket is closed right after bind, and the socket node stays on disk at path.
    const int bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // errno is saved before close, which could overwrite it.
    const int error = errno;
    ::close(descriptor);
    ASSERT_EQ(bound, 0) << std::strerror(error);
}

QString inChildProcess(const std::function<QString()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
    const pid_t child = ::fork();
    if (child == 0) {
        // The child is the only thread of its process (as unshare needs for a user namespace).
        ::close(channel[0]);
        const QByteArray out = body().toUtf8();
        // Short writes continue from where they stopped, and a failed write drops the rest of the
        // output.
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t written = ::write(channel[1], out.constData() + done, out.size() - done);
            if (written <= 0)
                break;
            done += written;
        }
        // No exit handlers: they belong to the parent (the leak check among them).
        ::_exit(0);
    }
    ::close(channel[1]);
    if (child < 0) {
        const QString failure = QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(channel[0]);
        return failure;
    }
    // The parent has closed its write end, so read returns 0 once the child's end closes. An EINTR
    // is retried, and any other error ends the read.
    QByteArray out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        out.append(buffer, static_cast<int>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A nonzero exit or a signal appends a note to whatever output arrived, so a body that crashes
    // gives its partial output followed by the note.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += "\n(the child ended abnormally)";
    return QString::fromUtf8(out);
}

std::string leaveRoot()
{
    // A caller that is not root is returned "" unchanged.
    if (::geteuid() != 0)
        return std::string();
    const auto failed = [](const char* call) { return std::string(call) + ": " + std::strerror(errno); };
    // The raw calls: the process is a fork of a threaded one. A user namespace may deny setgroups;
    // its groups grant nothing there then.
    const long nobody = 65534;
    // EPERM is tolerated, as in a user namespace where setgroups is denied.
    if (::syscall(SYS_setgroups, 0, nullptr) != 0 && errno != EPERM)
        return failed("setgroups");
    if (::syscall(SYS_setresgid, nobody, nobody, nobody) == 0
        && ::syscall(SYS_setresuid, nobody, nobody, nobody) == 0)
        return std::string();
    // EINVAL comes when 65534 has no mapping in the current user namespace. The process then stays
    // uid 0 but drops every capability.
    if (errno != EINVAL)
        return failed("leaving root");
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return failed("giving up root's privileges");
    return std::string();
}

} // namespace vxtest

// A PrintTo overload for QString that gtest picks up, so failure messages show the text in quotes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
