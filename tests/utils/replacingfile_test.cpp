// The one way files are saved: a complete new file replaces the old one, and
// any failure leaves the old file and no temporary file behind.
#include "utils/replacingfile.h"

#include "formats/filesizelimit.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

class ReplacingFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

struct FullDiskCase {
    const char* name;
    int bytes; ///< size of the new contents
    int chunk; ///< bytes per write
};

// Qt's own QSaveFile buffers up to 16 KiB and then renames a cut-off file over
// the old one, so small files are the ones at risk.
TEST_F(ReplacingFileTest, AFullDiskLeavesTheOldFile)
{
    const FullDiskCase cases[] = {
        { "tiny file in one write", 100, 100 },
        { "small file in small writes", 12000, 700 },
        { "large file in one write", 100000, 100000 },
        { "large file in small writes", 100000, 4096 },
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path("keep.bin");
        vxtest::writeFile(target, "old contents");
        const QByteArray bytes(c.bytes, 'n');
        bool written = true;
        bool committed = true;
        {
            vxtest::FileSizeLimit limit(static_cast<rlim_t>(c.bytes / 2));
            ReplacingFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            for (int at = 0; at < c.bytes; at += c.chunk)
                written = file.write(bytes.constData() + at, std::min(c.chunk, c.bytes - at)) >= 0 && written;
            committed = file.commit();
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(committed);
        EXPECT_EQ(vxtest::readFile(target), "old contents");
        EXPECT_EQ(entries(), QStringList { "keep.bin" });
    }
}

TEST_F(ReplacingFileTest, ReplacesTheLinkedFileAndKeepsItsPermissions)
{
    const QString target = path("target.txt");
    vxtest::writeFile(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("target.txt"), path("link.txt")));

    const QByteArray bytes("new contents");
    EXPECT_TRUE(ReplacingFile(path("link.txt")).replaceWith(bytes.constData(), bytes.size()));

    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(vxtest::readFile(target), bytes);
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), (QStringList { "link.txt", "target.txt" }));
}

TEST_F(ReplacingFileTest, WritesAtOffsetsGrowTheFile)
{
    ReplacingFile file(path("movie.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.append("head", 4));
    EXPECT_TRUE(file.writeAt(8, "tail", 4));
    EXPECT_EQ(file.size(), 12);
    EXPECT_TRUE(file.writeAt(0, "HE", 2));
    EXPECT_TRUE(file.append("!", 1));
    EXPECT_EQ(file.size(), 13);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(vxtest::readFile(path("movie.bin")), QByteArray("HEad\0\0\0\0tail!", 13));
}

TEST_F(ReplacingFileTest, WithoutCommitTheOldFileStays)
{
    const QString target = path("keep.txt");
    vxtest::writeFile(target, "old");
    {
        ReplacingFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write("new"), 3);
    }
    ReplacingFile failed(target);
    ASSERT_TRUE(failed.open(QIODevice::WriteOnly));
    EXPECT_EQ(failed.write("new"), 3);
    failed.markFailed();
    EXPECT_FALSE(failed.commit());
    EXPECT_EQ(vxtest::readFile(target), "old");
    EXPECT_EQ(entries(), QStringList { "keep.txt" });
}

// Every row refuses for the super-user too.
TEST_F(ReplacingFileTest, RefusedTargetsAreLeftAlone)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    vxtest::writeFile(path("plain.txt"), "old");
    const struct {
        QString name;
        const char* why; ///< the system's reason; nullptr where the refusal is this class's own
    } rows[] = {
        { QStringLiteral("folder"), nullptr },
        { QStringLiteral("missing/file.txt"), "No such file or directory" },
        { QStringLiteral("plain.txt/file.txt"), "Not a directory" },
        { QString(256, QLatin1Char('x')), "File name too long" },
        { QString(), nullptr },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        ReplacingFile file(row.name.isEmpty() ? QString() : path(row.name));
        EXPECT_FALSE(file.open(QIODevice::WriteOnly));
        if (row.why != nullptr) {
            EXPECT_EQ(file.errorString(), QString::fromLatin1(row.why));
        }
        EXPECT_FALSE(file.commit());
    }
    ReplacingFile reading(path("new.txt"));
    EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
    EXPECT_EQ(vxtest::readFile(path("plain.txt")), "old");
    EXPECT_EQ(entries(), QStringList { "plain.txt" });
}

/// Whether ReplacingFile saves "new" over name in folder as a user who may not write the file.
/// The super-user may write any file, so then the save runs in a child process that has left
/// root (a child that cannot fails the test); any other user is such a user already and saves in
/// this process.
bool savedAsUserWithoutWriteAccess(const QByteArray& folder, const QString& name)
{
    const QByteArray bytes("new");
    if (::geteuid() != 0) {
        const QString previous = QDir::currentPath();
        EXPECT_TRUE(QDir::setCurrent(QFile::decodeName(folder)));
        const bool saved = ReplacingFile(name).replaceWith(bytes.constData(), bytes.size());
        QDir::setCurrent(previous);
        return saved;
    }
    const QString outcome = vxtest::inChildProcess([&folder, &name, &bytes]() {
        // Entered before the user changes: the folders above need not be open to everyone.
        if (::chdir(folder.constData()) != 0)
            return QStringLiteral("could not enter the folder");
        const std::string left = vxtest::leaveRoot();
        if (!left.empty())
            return QStringLiteral("could not leave root: ") + QString::fromStdString(left);
        return ReplacingFile(name).replaceWith(bytes.constData(), bytes.size()) ? QStringLiteral("saved")
                                                                                : QStringLiteral("refused");
    });
    EXPECT_TRUE(outcome == QLatin1String("saved") || outcome == QLatin1String("refused"))
        << outcome.toStdString();
    return outcome != QLatin1String("refused");
}

// The folder is open to everyone, so only the file's own permissions stand in
// the way of the rename.
TEST_F(ReplacingFileTest, AFileTheUserMayNotWriteIsRefused)
{
    vxtest::writeFile(path("readonly.txt"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path("readonly.txt")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);

    EXPECT_FALSE(
        savedAsUserWithoutWriteAccess(QFile::encodeName(m_dir.path()), QStringLiteral("readonly.txt")));
    EXPECT_EQ(vxtest::readFile(path("readonly.txt")), "old");
    EXPECT_EQ(entries(), QStringList { "readonly.txt" });
}

/// Every entry of folder with what a link points at: "name -> target", or "name" for the others.
QStringList linksIn(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& name :
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QFileInfo info(dir.filePath(name));
        out << (info.isSymLink() ? name + QStringLiteral(" -> ")
                    + QFile::symLinkTarget(info.filePath()).section(QLatin1Char('/'), -1)
                                 : name);
    }
    return out;
}

struct LinkRow {
    const char* name;
    std::vector<std::pair<QString, QString>> links; ///< link name, what it points at
    const char* saved; ///< the name the save is given
    const char* written; ///< the file that gets the contents; "" when the save is refused
};

/// count links, link0 -> link1 -> ... -> file.txt.
std::vector<std::pair<QString, QString>> chainOfLinks(int count)
{
    std::vector<std::pair<QString, QString>> links;
    for (int i = 0; i < count; ++i)
        links.emplace_back(QStringLiteral("link%1").arg(i),
            i + 1 < count ? QStringLiteral("link%1").arg(i + 1) : QStringLiteral("file.txt"));
    return links;
}

// Links are followed as far as the system follows them in open(); a loop is
// refused with the system's reason, and its links stay links.
TEST_F(ReplacingFileTest, LinksInALoopAreRefusedAndStay)
{
    const LinkRow rows[] = {
        { "two links in a loop", { { "a.gpl", "b.gpl" }, { "b.gpl", "a.gpl" } }, "a.gpl", "" },
        { "a link to itself", { { "self.gpl", "self.gpl" } }, "self.gpl", "" },
        { "a link into a loop", { { "into.gpl", "a.gpl" }, { "a.gpl", "b.gpl" }, { "b.gpl", "a.gpl" } },
            "into.gpl", "" },
        { "a folder in a loop", { { "round", "round" } }, "round/p.gpl", "" },
        { "more links than the system follows", chainOfLinks(41), "link0", "" },
        { "as many links as the system follows", chainOfLinks(40), "link0", "file.txt" },
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        vxtest::writeFile(dir.filePath("file.txt"), "old");
        for (const auto& [link, target] : row.links)
            ASSERT_TRUE(QFile::link(target, dir.filePath(link)));
        const QStringList before = linksIn(dir.path());

        ReplacingFile file(dir.filePath(QString::fromLatin1(row.saved)));
        const bool opened = file.open(QIODevice::WriteOnly);
        const bool saved = opened && file.write("new") == 3 && file.commit();

        EXPECT_EQ(linksIn(dir.path()), before);
        if (*row.written != '\0') {
            EXPECT_TRUE(saved);
            EXPECT_EQ(vxtest::readFile(dir.filePath(QString::fromLatin1(row.written))), "new");
            continue;
        }
        EXPECT_FALSE(opened);
        EXPECT_EQ(file.errorString(), QStringLiteral("Too many levels of symbolic links"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(vxtest::readFile(dir.filePath("file.txt")), "old");
    }
}

// The temporary name is short, so a target whose name is as long as the
// folder allows can be saved too.
TEST_F(ReplacingFileTest, SavesUnderTheLongestName)
{
    const QString name(255, QLatin1Char('x'));
    const QByteArray bytes("long");
    EXPECT_TRUE(ReplacingFile(path(name)).replaceWith(bytes.constData(), bytes.size()));
    EXPECT_EQ(vxtest::readFile(path(name)), bytes);
    EXPECT_EQ(entries(), QStringList { name });
}

// Each failing step keeps the system's reason, for the boxes that report the save.
TEST_F(ReplacingFileTest, FailuresKeepTheSystemsReason)
{
    vxtest::writeFile(path("plain.txt"), "plain");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    struct Case {
        const char* name;
        const char* target;
        qint64 limit; ///< file size limit while writing 1000 bytes; 0 for none
        bool opens;
        const char* reason;
    };
    const Case cases[] = {
        { "folder missing", "missing/a.txt", 0, false, "No such file or directory" },
        // Refused even to the super-user.
        { "file in the folder's place", "plain.txt/a.txt", 0, false, "Not a directory" },
        { "folder in the file's place", "folder", 0, false, "Is a directory" },
        { "full disk", "full.txt", 100, true, "File too large" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes(1000, 'n');
        ReplacingFile file(path(QString::fromLatin1(c.target)));
        EXPECT_TRUE(file.failureReason().isEmpty());
        {
            vxtest::FileSizeLimit limit(c.limit > 0 ? static_cast<rlim_t>(c.limit) : RLIM_INFINITY);
            ASSERT_EQ(file.open(QIODevice::WriteOnly), c.opens);
            if (c.opens) {
                EXPECT_EQ(file.write(bytes), -1);
                EXPECT_FALSE(file.commit());
            }
        }
        EXPECT_EQ(file.failureReason(), QString::fromLatin1(c.reason));
        EXPECT_EQ(file.errorString(), QString::fromLatin1(c.reason));
    }
    EXPECT_EQ(vxtest::readFile(path("plain.txt")), "plain");
    EXPECT_EQ(entries(), QStringList { "plain.txt" });

    // A save that succeeds after a failed one has no reason left.
    ReplacingFile later(path("later/a.txt"));
    EXPECT_FALSE(later.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("later")));
    EXPECT_TRUE(later.replaceWith("new", 3));
    EXPECT_TRUE(later.failureReason().isEmpty());
}

} // namespace
