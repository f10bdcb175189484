/*
 * Writes a Sheet as an .xlsx workbook through libxlsxwriter. writeXlsx makes a scratch file beside
 * the target, lets Writer lay out one worksheet row by row with formats made once, closes the
 * workbook, and only then renames the scratch file onto the path. saveSheetAs asks for the path,
 * adds the extension and reports the outcome.
 */
#include "spreadsheet.h"

#include "data/query.h"
#include "ui/dialogs.h"
#include "ui/msg.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace talwen {

namespace {

// A sheet name may hold at most 31 characters and none of []:*?/\.
QByteArray sheetName(const QString& title) {
    // Each forbidden character becomes a space, so " Kas: Jemaat/Baru " becomes "Kas  Jemaat
    // Baru"; a title left empty becomes "Data".
    QString name = title.trimmed();
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, QLatin1Char(' '));
    // Trimmed again because the cut at 31 characters can end on a space.
    name = name.left(31).trimmed();
    return (name.isEmpty() ? QStringLiteral("Data") : name).toUtf8();
}

// Only these integer and floating types count; a bool or a numeric string is not a number here.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Only the date is carried over; hour, minute and second stay zero.
lxw_datetime toLxw(const QDate& d) {
    lxw_datetime t{};
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

class Writer {
public:
    explicit Writer(lxw_workbook* book)
        : m_book(book) {
        m_bold = workbook_add_format(book);
        format_set_bold(m_bold);
        m_title = workbook_add_format(book);
        format_set_bold(m_title);
        format_set_font_size(m_title, 12);
        m_header = workbook_add_format(book);
        format_set_bold(m_header);
        format_set_bottom(m_header, LXW_BORDER_THIN);
        format_set_bg_color(m_header, 0xC0C0C0);
        m_date = workbook_add_format(book);
        format_set_num_format(m_date, "dd/mm/yyyy");
        m_money = workbook_add_format(book);
        format_set_num_format(m_money, "#,##");
    }

    // Rows from the top: each header line, the title, one empty row, the column titles, then the
    // data. With two header lines the title is on row 2 and the column titles on row 4, and panes
    // freeze above row 5 so they stay in view.
    lxw_error write(const Sheet& sheet) {
        lxw_worksheet* ws = workbook_add_worksheet(m_book, sheetName(sheet.title).constData());
        if (!ws)
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        lxw_row_t row = 0;
        for (const QString& line : sheet.headerLines)
            worksheet_write_string(ws, row++, 0, line.toUtf8().constData(), m_bold);
        worksheet_write_string(ws, row++, 0, sheet.title.toUtf8().constData(), m_title);
        ++row; // a blank line between the title and the table

        for (int c = 0; c < sheet.columns.size(); ++c) {
            const Sheet::Column& column = sheet.columns[c];
            worksheet_write_string(ws, row, lxw_col_t(c), column.title.toUtf8().constData(), m_header);
            // A Value column is at least 10 wide, or its title length plus 2: "Jumlah Jemaat" (13
            // characters) gives 15. Date and money columns are 14.
            const double width =
                column.kind == Sheet::Kind::Value ? std::max(10.0, column.title.size() + 2.0) : 14.0;
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        }
        worksheet_freeze_panes(ws, row + 1, 0);
        ++row;

        for (const QVariantList& values : sheet.rows) {
            // A row shorter than the columns leaves its last cells blank, and values beyond the
            // columns are dropped. The first failing cell ends the whole sheet with its error.
            for (int c = 0; c < sheet.columns.size() && c < values.size(); ++c) {
                const lxw_error e = cell(ws, row, lxw_col_t(c), sheet.columns[c].kind, values[c]);
                if (e != LXW_NO_ERROR)
                    return e;
            }
            ++row;
        }
        return LXW_NO_ERROR;
    }

private:
    // The checks run in this order: a null stays blank, a Money column becomes a number, a Date
    // column or a date value becomes a date, then plain numbers; byte arrays are skipped and the
    // rest is written as non-empty text.
    lxw_error cell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, Sheet::Kind kind, const QVariant& v) {
        if (v.isNull())
            return LXW_NO_ERROR;
        if (kind == Sheet::Kind::Money)
            return worksheet_write_number(ws, row, col, double(Field(QString(), v).asMoney()), m_money);
        if (kind == Sheet::Kind::Date || v.typeId() == QMetaType::QDate ||
            v.typeId() == QMetaType::QDateTime) {
            const QDate date = Field(QString(), v).asDate();
            // A value that gives no valid date leaves the cell blank rather than failing the
            // sheet.
            if (!date.isValid())
                return LXW_NO_ERROR;
            lxw_datetime t = toLxw(date);
            return worksheet_write_datetime(ws, row, col, &t, m_date);
        }
        if (isNumber(v))
            return worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
        if (v.typeId() == QMetaType::QByteArray)
            return LXW_NO_ERROR;                             // pictures stay out of the sheet
        const QString text = Field(QString(), v).asString(); // as a box shows it
        if (text.isEmpty())
            return LXW_NO_ERROR;
        return worksheet_write_string(ws, row, col, text.toUtf8().constData(), nullptr);
    }

    lxw_workbook* m_book;
    lxw_format* m_bold;
    lxw_format* m_title;
    lxw_format* m_header;
    lxw_format* m_date;
    lxw_format* m_money;
};

} // namespace

bool writeXlsx(const Sheet& sheet, const QString& path, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("Folder %1 tidak ada").arg(target.absolutePath()));

    // Written beside the target first, so a failed write leaves an earlier file as it was.
    QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral(".talwen-XXXXXX.xlsx")));
    if (!part.open())
        return fail(part.errorString());
    const QString partPath = part.fileName();
    // Closed at once because only its unique name is needed. The workbook writes the file itself,
    // and on every early return the object still removes it.
    part.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go straight to disk: large lists stay small in memory
    // options.tmpdir points into this byte array, which must stay alive until the workbook is
    // made.
    QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(partPath).constData(), &options);
    if (!book)
        return fail(QStringLiteral("File tidak dapat dibuat"));
    // Writer fills rows strictly downward, which the constant-memory mode needs.
    const lxw_error written = Writer(book).write(sheet);
    // The workbook is closed even after a failed write so that it is freed. A write error is
    // reported in preference to a close error.
    const lxw_error closed = workbook_close(book);
    const lxw_error error = written != LXW_NO_ERROR ? written : closed;
    if (error != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(error)));

    // The scratch file was made private; the saved file gets the usual rights of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(partPath).constData(), 0666 & ~mask);
    // rename() puts the new file in place of an older one in one step.
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename the scratch name no longer holds the file, so the destructor must not
    // remove anything.
    part.setAutoRemove(false);
    return true;
}

void saveSheetAs(const Sheet& sheet, QWidget* parent) {
    QString path = FileDialogs::saveFile(parent, QStringLiteral("Excel|*.xlsx"),
                                         FileDialogs::fileNameFor(sheet.title, QStringLiteral(".xlsx")));
    if (path.isEmpty())
        return;
    // A name typed without the extension gets it; one ending in ".XLSX" is kept as typed.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    QString why;
    if (writeXlsx(sheet, path, &why))
        Msg::info(QStringLiteral("File Excel berhasil disimpan: ") + path);
    else
        Msg::error(QStringLiteral("Maaf...File Excel tidak dapat disimpan: ") + path + QStringLiteral("\n") +
                   why);
}

} // namespace talwen
