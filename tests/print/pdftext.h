#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace talwen::test {

// The text of a PDF file as poppler's pdftotext reads it, pages separated by form feeds.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString squeezed(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Texts of a laid-out document that the PDF's text does not hold (whitespace runs compared as one
// space, so wrapped texts count too).
inline QStringList missingFromPdf(const QStringList& texts, const QString& pdf) {
    const QString all = squeezed(pdf);
    QStringList missing;
    for (const QString& t : texts)
        if (!all.contains(squeezed(t)))
            missing << t;
    return missing;
}

inline int pdfPageCount(const QString& pdf) {
    // pdftotext ends every page with a form feed.
    return pdf.count(QLatin1Char('\f'));
}

// A word of a PDF page as poppler reads it, with its box in points.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of every page, each page's words in reading order of their boxes (top to bottom, then
// left to right), so that two files compare word by word whatever order they were written in.
inline QList<QList<PdfWord>> pdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<QList<PdfWord>> pages;
    const QStringList parts = html.split(QStringLiteral("<page "));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QList<PdfWord> words;
        for (auto m = word.globalMatch(parts[i]); m.hasNext();) {
            const auto w = m.next();
            const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
            words.append({w.captured(5), QRectF(topLeft, bottomRight)});
        }
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            if (qAbs(a.box.top() - b.box.top()) > 0.5)
                return a.box.top() < b.box.top();
            return a.box.left() < b.box.left();
        });
        pages.append(words);
    }
    return pages;
}

// The pages of a PDF file as images at `dpi`, as poppler's pdftoppm renders them.
inline QList<QImage> pdfImages(const QString& path, int dpi) {
    const QString prefix = path + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), path, prefix});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QDir dir = QFileInfo(path).dir();
    QStringList files =
        dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QList<QImage> images;
    for (const QString& f : files)
        images.append(QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return images;
}

// Share of pixels of two images of the same size that differ by more than a faint shade.
inline double differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (qAbs(qRed(p[col]) - qRed(q[col])) > 48 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 48 ||
                qAbs(qBlue(p[col]) - qBlue(q[col])) > 48)
                ++differing;
    }
    return double(differing) / (double(x.width()) * x.height());
}

} // namespace talwen::test
