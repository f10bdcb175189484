#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <vector>

namespace talwen {

class TDM;

// One value of the current row, read as the kind the caller needs.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value)
        : m_name(std::move(name))
        , m_value(std::move(value)) {}
    // kind: the column's type as the server declared it. Only an exact-decimal column reads its
    // text as a number; any other text stays exactly as stored.
    Field(QString name, QVariant value, QMetaType kind)
        : m_name(std::move(name))
        , m_value(std::move(value))
        , m_exactDecimal(isExactDecimal(kind)) {}

    static bool isExactDecimal(QMetaType kind);

    bool isNull() const { return m_value.isNull(); }
    QVariant value() const { return m_value; }
    // Text as a box shows it: dates in the short date format, whole amounts of a decimal column
    // without ".00". Text columns come back exactly as stored ("0812.3400" stays).
    QString asString() const;
    qint64 asInteger() const;
    // Exact decimal text as the server holds it ("150000.00").
    QString asDecimal() const;
    // Whole rupiah.
    qint64 asMoney() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;

private:
    QString m_name;
    QVariant m_value;
    bool m_exactDecimal = false;
};

// A named, reusable query of the data module. A statement is written into it line by line, its
// parameters are bound by name with typed values, then it is opened (rows) or executed. After
// open() every row is held on the client: recordCount() is the size of the whole result and the
// cursor moves freely. Grids bound to the query follow its result and its cursor.
// A long list can instead be opened a page at a time (openPaged): then the rows arrive as a grid
// is scrolled to them.
//
// Errors throw DbError with the server's message.
class TQuery : public QObject {
    Q_OBJECT
public:
    TQuery(const QString& name, TDM* dm);
    ~TQuery() override;

    QString name() const { return objectName(); }

    // --- statement building
    void clear();
    void add(const QString& line);
    // Clears and adds the given lines.
    void setSql(const QStringList& lines);
    QString sql() const { return m_lines.join(QLatin1Char('\n')); }

    void setText(const QString& param, const QString& value);
    void setInteger(const QString& param, qint64 value);
    // Exact decimal given as text ("150000" or "150000.50").
    void setDecimal(const QString& param, const QString& value);
    void setMoney(const QString& param, qint64 rupiah);
    // A null date binds NULL; the zero date binds 1899-12-30.
    void setDate(const QString& param, const QDate& value);
    void setTime(const QString& param, const QTime& value);
    void setDateTime(const QString& param, const QDateTime& value);
    void setBlob(const QString& param, const QByteArray& value);
    void setNull(const QString& param);

    // --- running
    void open();
    // Opens the statement a page at a time: the first pageRows rows now, each further page when
    // fetchMore() asks for it (a grid does as it is scrolled to its end). The statement must fix
    // the order of its rows; recordCount() counts the rows fetched so far.
    void openPaged(int pageRows);
    bool canFetchMore() const { return m_hasMore; }
    void fetchMore();
    // Fetches every page still to come (a grid saved as a spreadsheet holds all rows).
    void fetchAll();
    void exec();
    // Runs the current statement again with the same parameters and keeps the cursor near its
    // old row (the refresh after a delete).
    void refresh();
    // Forgets the result; grids show nothing.
    void close();
    bool isActive() const { return m_active; }
    int rowsAffected() const { return m_rowsAffected; }
    QVariant lastInsertId() const { return m_lastInsertId; }

    // --- result and cursor
    int recordCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // 0-based current row, -1 with no rows.
    int recNo() const { return m_current; }
    void setRecNo(int row);
    // True when the result is open and its cursor stands on a row (a list whose row may be used).
    bool atRecord() const { return m_active && m_current >= 0; }

    Field field(const QString& fieldName) const;
    // The value of any row with its column's kind (grids, printouts).
    Field fieldAt(int row, int column) const;
    // The column's type as the server declared it.
    QMetaType columnType(int column) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& fieldName) const;
    int fieldIndex(const QString& fieldName) const;
    QStringList fieldNames() const { return m_fieldNames; }

    // Called before the connection closes: the rows of the result stay readable from the client's
    // own copy, and the statement, which must not outlive its connection, is let go.
    void letGoOfStatement();

signals:
    void aboutToChange();
    void changed();
    void currentRowChanged(int row);
    // A further page of a paged result: rows first..last are added at the end.
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();

private:
    void run(bool returnsRows, int pageRows = 0);
    QString pageLimit(int offset) const;
    // The result that holds a row, and the row's place in it.
    QSqlQuery* resultOf(int row, int* at) const;
    void bind(const QString& param, const QVariant& value);
    void seekRow(int row) const;
    [[noreturn]] void fail(const QString& what);

    TDM* m_dm;
    QStringList m_lines;
    QHash<QString, QVariant> m_params;
    std::unique_ptr<QSqlQuery> m_query;
    // A paged result: the statement and parameters it was opened with, and its further pages
    // after the first (m_query) with the row each starts at.
    int m_pageRows = 0;
    bool m_hasMore = false;
    QString m_pagedSql;
    QHash<QString, QVariant> m_pagedParams;
    struct Page {
        std::unique_ptr<QSqlQuery> result;
        int first;
    };
    std::vector<Page> m_pages;
    QList<QVariantList> m_keptRows; // the result after its statement was let go
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;
    QList<QMetaType> m_fieldTypes;
    int m_rowCount = 0;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
};

// A grid binds to a query through a data source, as the windows name them (DS_Q3 ...).
class TDataSource : public QObject {
    Q_OBJECT
public:
    TDataSource(const QString& name, TQuery* dataSet, QObject* parent)
        : QObject(parent)
        , m_dataSet(dataSet) {
        setObjectName(name);
    }
    TQuery* dataSet() const { return m_dataSet; }

private:
    TQuery* m_dataSet;
};

} // namespace talwen
