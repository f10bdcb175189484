#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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

} // namespace talwen::test
