#pragma once

#include "print/layout.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace talwen {

class TQuery;

// The printout of one worship record: the page header with the church lines, the title and the
// form-state line, the record's values as "caption : value" pairs, the offering block with its total,
// the evaluation, a detail band where the record has lines (the officers on duty), the signature
// block and the page footer. A printout declares its pairs and signatures; fill() takes the values of
// one record from a row, then prepare() or preview() lays the pages out.
class WorshipPrintout : public print::ReportLayout {
public:
    enum class Kind { Text, Date, Hour, Money };
    struct Entry {
        QString caption; // "Tanggal"; an entry without a column is a heading ("[Persembahan]")
        QString column;  // its label carries the column's name
        Kind kind = Kind::Text;
    };
    struct Signature {
        QString caption; // "Validasi P5,"
        QString label;   // the label that carries the signer's name
    };

    // Takes the record's values into the labels; final chooses "REALISASI" over "DRAFT".
    void fill(const TQuery* record, bool final);

    static QString formState(bool final);

protected:
    // dataSet: the data module's query the detail band runs over (QRepIM …).
    WorshipPrintout(const QString& title, const QString& dataSet);

    // Builds the page header, the title band with the two columns of entries and the evaluation, the
    // offering total over `amounts`, the signature block and the footer. subtitleColumn: a line centred
    // under the title ("Ibadah : " + the column), empty for none.
    void build(const QList<Entry>& left, const QList<Entry>& right, const QStringList& amounts,
               const QList<Signature>& signatures, bool preacherSignature, const QString& subtitleColumn = {},
               const QString& subtitleCaption = {});
    // The detail band of the officers on duty with its column header.
    void officerBand();

private:
    QList<Entry> m_entries;
    QStringList m_amounts;
    QString m_subtitleColumn;
    QString m_subtitleCaption;
};

// The printout of a Sunday or feast service; the data set holds the officers on duty when it is shown.
class ServicePrintout : public WorshipPrintout {
public:
    // Reads the validators' names and the officers of the record on the printout's query, then shows
    // the preview.
    void show(const TQuery* record);

protected:
    ServicePrintout(const QString& title, const QString& dataSet, const QString& table,
                    const QString& detailTable, const QString& officerOrder, const QString& kindColumn,
                    bool feast);

private:
    QString m_table;
    QString m_detailTable;
    QString m_officerOrder;
};

class TFQRRepIbadahMinggu : public ServicePrintout {
public:
    TFQRRepIbadahMinggu();
};

class TFQRRepIbadahHariRayaGerejawi : public ServicePrintout {
public:
    TFQRRepIbadahHariRayaGerejawi();
};

} // namespace talwen
