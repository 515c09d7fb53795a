// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading printed barcodes back: a PDF page rendered by pdftoppm, the symbols on it found and
// decoded by zxing-cpp, each with the place it was found, in millimetres from the sheet's corner.

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace quaderna::testing {

struct ReadCode {
    std::string text;
    QRectF mm; // the bars found, without the quiet zones
};

// The page (1-based) of a PDF file as a grey picture at `dpi`; a null picture when it fails.
inline QImage renderPage(const QString& pdf, int page, int dpi, const QString& outBase) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-singlefile"), pdf, outBase});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // A whole A4 page at 600 dpi is more than Qt reads by default.
    QImageReader::setAllocationLimit(1024);
    return QImage(outBase + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Every Code 128 symbol on the picture, in any of the four directions.
inline std::vector<ReadCode> readCodes(const QImage& page, int dpi) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    const ZXing::ImageView image(page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                                 static_cast<int>(page.bytesPerLine()));
    std::vector<ReadCode> out;
    const double mmPerPixel = 25.4 / dpi;
    for (const auto& r : ZXing::ReadBarcodes(image, hints)) {
        if (!r.isValid())
            continue;
        const auto& q = r.position();
        int l = q[0].x, t = q[0].y, rr = q[0].x, b = q[0].y;
        for (int i = 1; i < 4; ++i) {
            l = std::min(l, q[i].x);
            rr = std::max(rr, q[i].x);
            t = std::min(t, q[i].y);
            b = std::max(b, q[i].y);
        }
        out.push_back({r.text(), QRectF(QPointF(l * mmPerPixel, t * mmPerPixel),
                                        QPointF((rr + 1) * mmPerPixel, (b + 1) * mmPerPixel))});
    }
    return out;
}

} // namespace quaderna::testing
