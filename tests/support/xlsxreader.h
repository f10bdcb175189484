#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace talwen::test {

// One cell as an independent reader (python3-openpyxl) sees it.
struct XlsxCell {
    enum Type { Empty, Text, Number, Date };
    Type type = Empty;
    QVariant value;       // QString, double or QDate
    QString numberFormat; // of numbers and dates
};

// Reads the first sheet of an .xlsx file row by row. Fails the running test (and returns nothing)
// when the reader cannot be run or cannot read the file.
QList<QList<XlsxCell>> readXlsx(const QString& path);

} // namespace talwen::test
