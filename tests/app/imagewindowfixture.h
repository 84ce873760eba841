#pragma once
// A first-start main window whose file dialogs and modal dialogs answer from
// queues, and image fixtures written once per process by Pillow and numpy.

#include "mainwindowfixture.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <string>

namespace apptest
{

/// Scripted prompts that also hand out file names and run modal dialogs through a hook.
class ImagePrompts : public ScriptedPrompts
{
public:
    std::deque<QString> openNames; ///< answers of open dialogs in order; "" (cancel) when empty
    /// Answers of save dialogs in order; "" (cancel) when empty. An answer picks the type
    /// "All files (* *.*)", so the name is saved as given.
    std::deque<QString> saveNames;
    QString lastSelectedFilter; ///< the start filter the window offered last
    std::function<int(QDialog*)> onExec; ///< runs a modal dialog; Rejected when not set

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        QString* selectedFilter) override
    {
        ScriptedPrompts::openFileName(parent, caption, dir, filter, selectedFilter);
        return next(openNames, selectedFilter);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        QString* selectedFilter) override
    {
        ScriptedPrompts::saveFileName(parent, caption, dir, filter, selectedFilter);
        const QString name = next(saveNames, selectedFilter);
        if (!name.isEmpty() && selectedFilter != nullptr)
            *selectedFilter = QStringLiteral("All files (* *.*)");
        return name;
    }
    int exec(QDialog* dialog) override
    {
        ScriptedPrompts::exec(dialog);
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }

private:
    QString next(std::deque<QString>& names, QString* selectedFilter)
    {
        lastSelectedFilter = selectedFilter != nullptr ? *selectedFilter : QString();
        if (names.empty())
            return QString();
        const QString name = names.front();
        names.pop_front();
        return name;
    }
};

/// Pixel fixtures made by Pillow and numpy in a folder shared by the suite.
class ImageWindowTest : public MainWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        // Each image also leaves its expected pixels as raw RGBA bytes
        // (<name>.rgba), computed by Pillow or from the values written.
        const vxtest::ProcessResult made = vxtest::runPython(QStringLiteral(R"PY(
import struct, sys, zlib
import numpy as np
from PIL import Image
out = sys.argv[1]
def expect(name, rgba):
    open(f"{out}/{name}.rgba", "wb").write(np.asarray(rgba, dtype=np.uint8).tobytes())
w, h = 5, 3
ys, xs = np.mgrid[0:h, 0:w]
rgba = np.stack([xs * 50, ys * 100, (xs + ys) * 30 + 5, 255 - xs * 40], axis=-1).astype(np.uint8)
Image.fromarray(rgba, "RGBA").save(f"{out}/alpha.png")
expect("alpha.png", rgba)
gray = (xs * 40 + ys * 70).astype(np.uint8)
Image.fromarray(gray, "L").save(f"{out}/gray.png")
expect("gray.png", np.stack([gray, gray, gray, np.full_like(gray, 255)], axis=-1))
colours = [(255, 0, 0), (0, 128, 0), (0, 0, 255), (250, 200, 10)]
indices = ((xs + 2 * ys) % 4).astype(np.uint8)
pal = Image.fromarray(indices, "P")
pal.putpalette([c for rgb in colours for c in rgb])
pal.save(f"{out}/palette.png")
pal.save(f"{out}/indexed.gif")
table = np.array([c + (255,) for c in colours], dtype=np.uint8)
expect("palette.png", table[indices])
expect("indexed.gif", table[indices])
# 16 bits a channel, written by hand (Pillow writes no 48-bit PNG); values
# are multiples of 257 so that each channel's high byte is exact.
deep = np.stack([xs * 50, ys * 100, 255 - xs * 20], axis=-1).astype(np.uint16) * 257
raw = b"".join(b"\0" + deep[y].astype(">u2").tobytes() for y in range(h))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 16, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
open(f"{out}/deep.png", "wb").write(png)
expect("deep.png", np.concatenate([(deep >> 8).astype(np.uint8), np.full((h, w, 1), 255, np.uint8)], axis=-1))
# NumPy's shape (width, height): the first axis is the width.
np.save(f"{out}/values.npy", np.arange(12, dtype=np.float64).reshape(4, 3) * 2.5)
open(f"{out}/text.png", "w").write("This is not an image.\n")
open(f"{out}/garbage.npy", "wb").write(b"\x93NUMPY garbage")
open(f"{out}/garbage.npz", "wb").write(b"PK\x03\x04 but no archive")
)PY"),
            { s_dir->path() });
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
    }

    /// A window whose prompts stay reachable through m_image; the stored
    /// RGB-on-load action is set first (-1: left alone).
    std::unique_ptr<VexilloraMainWindow> makeImageWindow(int rgbOnLoadAction = 1)
    {
        if (rgbOnLoadAction >= 0)
            QSettings().setValue(QStringLiteral("rgb_onload_action"), rgbOnLoadAction);
        auto prompts = std::make_unique<ImagePrompts>();
        m_image = prompts.get();
        m_prompts = m_image;
        return std::make_unique<VexilloraMainWindow>(&m_collection, std::move(prompts));
    }

    /// Path of a fixture.
    static QString fixture(const QString& name) { return s_dir->filePath(name); }
    /// Expected RGBA bytes of a fixture's pixels, row after row.
    static QByteArray expectedPixels(const QString& name)
    {
        QFile file(fixture(name + QStringLiteral(".rgba")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The picture's pixels as RGBA bytes, row after row.
    static QByteArray pixelsOf(const QImage& picture)
    {
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        QByteArray bytes;
        for (int y = 0; y < rgba.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
        return bytes;
    }
    /// Path in the test's own output folder.
    QString output(const QString& name) const { return m_out.filePath(name); }

    static inline QTemporaryDir* s_dir = nullptr; ///< fixtures, made once per suite
    QTemporaryDir m_out;
    ImagePrompts* m_image = nullptr; ///< owned by the latest window
};

} // namespace apptest
