#pragma once
// Printing into a PDF file and reading the page back with poppler: pdfinfo for
// the page count and size, pdftoppm for where the picture landed, pdfimages
// for the picture itself.

#include "testsupport.h"

#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace apptest
{

/// Answers a print dialog with an A4 portrait PDF printer writing pdf; false for any other dialog.
inline bool printIntoPdf(QDialog* dialog, const QString& pdf)
{
    auto* print = qobject_cast<QPrintDialog*>(dialog);
    if (print == nullptr)
        return false;
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(pdf);
    print->printer()->setPageSize(QPageSize(QPageSize::A4));
    print->printer()->setPageOrientation(QPageLayout::Portrait);
    return true;
}

/// Checks that pdf is one A4 page showing a picture twice as wide as high, red on its left half
/// and blue on its right, across the printable width from the top margin.
inline void expectRedBlueStripAcrossA4(const QString& pdf)
{
    const vxtest::ProcessResult info = vxtest::runProcess(QStringLiteral("pdfinfo"), { pdf });
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString infoText = QString::fromUtf8(info.out);
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))))
        << info.out.toStdString();
    EXPECT_TRUE(infoText.contains(
        QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.out.toStdString();

    // At 72 dpi the page is 595 x 842 pixels.
    const QString prefix = pdf + QStringLiteral(".page");
    const vxtest::ProcessResult made = vxtest::runProcess(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
            pdf, prefix });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QImage page = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, left);
    const int width = right - left + 1, height = bottom - top + 1;
    EXPECT_GT(width, page.width() * 8 / 10);
    EXPECT_NEAR(height * 2, width, 4);
    EXPECT_LT(top, page.height() / 10);
    const int middle = (top + bottom) / 2;
    // Colour management of the renderer may move a channel by a step or two.
    const auto near = [](QRgb actual, QRgb expected) {
        return std::abs(qRed(actual) - qRed(expected)) <= 4
            && std::abs(qGreen(actual) - qGreen(expected)) <= 4
            && std::abs(qBlue(actual) - qBlue(expected)) <= 4;
    };
    EXPECT_TRUE(near(page.pixel(left + width / 4, middle), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(page.pixel(left + 3 * width / 4, middle), qRgb(0, 0, 255)));
}

/// The one picture embedded in pdf, as pdfimages extracts it; a null image when there is none.
inline QImage printedPicture(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral(".picture");
    const vxtest::ProcessResult made
        = vxtest::runProcess(QStringLiteral("pdfimages"), { QStringLiteral("-png"), pdf, prefix });
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    return QImage(prefix + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32);
}

/// Pseudo-random but fixed 8-bit colours, one per index, far apart from their neighbours.
inline QRgb scatteredColor(int i)
{
    return qRgb((i * 73 + 11) % 256, (i * 151 + 7) % 256, (i * 199 + 3) % 256);
}

} // namespace apptest
