/*
 * Reads an .xlsx file by running an embedded openpyxl script under the system python3, which
 * prints the first worksheet as JSON arrays of tagged cells, then turns that JSON into rows of
 * XlsxCell. Dates travel as ISO day strings, numbers as JSON numbers with their number format, and
 * anything else as text.
 */
#include "xlsxreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace talwen::test {

namespace {

// bool is tested before int because Python's bool is a subclass of int; otherwise True would come
// out as the number 1. strftime keeps only the day, so a time of day is lost.
const char* kScript = R"(
import datetime, json, sys
import openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for c in row:
        v = c.value
        if v is None:
            cells.append({"t": "empty"})
        elif isinstance(v, (datetime.datetime, datetime.date)):
            cells.append({"t": "date", "v": v.strftime("%Y-%m-%d"), "f": c.number_format})
        elif isinstance(v, bool):
            cells.append({"t": "text", "v": str(v)})
        elif isinstance(v, (int, float)):
            cells.append({"t": "number", "v": v, "f": c.number_format})
        else:
            cells.append({"t": "text", "v": str(v)})
    rows.append(cells)
print(json.dumps(rows))
)";

} // namespace

QList<QList<XlsxCell>> readXlsx(const QString& path) {
    QProcess reader;
    // Debian's own interpreter, which has Debian's openpyxl (another python3 may come first on PATH).
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kScript), path});
    // 60000 ms is one minute; a timeout or a nonzero exit records a failure with the script's
    // stderr, and the caller gets an empty list.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("openpyxl could not read %1: %2")
                                    .arg(path, QString::fromUtf8(reader.readAllStandardError()))),
                     __FILE__, __LINE__);
        return {};
    }
    QList<QList<XlsxCell>> rows;
    // Output that is not a JSON array yields an empty array, and so no rows.
    const QJsonArray all = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    for (const QJsonValue& r : all) {
        QList<XlsxCell> row;
        for (const QJsonValue& c : r.toArray()) {
            const QJsonObject o = c.toObject();
            const QString t = o.value(QStringLiteral("t")).toString();
            XlsxCell cell;
            // Text and empty cells carry no "f" key, so their numberFormat is an empty string; an
            // "empty" tag keeps type Empty with an invalid value.
            cell.numberFormat = o.value(QStringLiteral("f")).toString();
            if (t == QLatin1String("text")) {
                cell.type = XlsxCell::Text;
                cell.value = o.value(QStringLiteral("v")).toString();
            } else if (t == QLatin1String("number")) {
                cell.type = XlsxCell::Number;
                cell.value = o.value(QStringLiteral("v")).toDouble();
            } else if (t == QLatin1String("date")) {
                cell.type = XlsxCell::Date;
                cell.value = QDate::fromString(o.value(QStringLiteral("v")).toString(), Qt::ISODate);
            }
            row.append(cell);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace talwen::test
