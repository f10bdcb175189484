#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace talwen {

// A table to be saved as a spreadsheet: a few title lines (the church header and the title of the
// list), the column titles and the rows with the values as the query holds them.
struct Sheet {
    enum class Kind {
        Value, // by the value's own type: numbers as numbers, dates as dates, the rest as text
        Date,  // a real date, shown in the short date format
        Money, // a whole-rupiah amount, a number with the "#,##" format
    };
    struct Column {
        QString title;
        Kind kind = Kind::Value;
    };

    QString title;
    QStringList headerLines; // above the title
    QList<Column> columns;
    QList<QVariantList> rows;
};

// Writes the sheet as an .xlsx file. An existing file at `path` is replaced only when the new one
// was written completely. On failure `why` says what went wrong.
bool writeXlsx(const Sheet& sheet, const QString& path, QString* why = nullptr);

// Asks for a file name (proposing the sheet's title), writes the file and tells the user how it went.
void saveSheetAs(const Sheet& sheet, QWidget* parent);

// The caption of the export button and menu entries.
inline const QString ExportExcelCaption = QStringLiteral("Export Excel");

} // namespace talwen
