#pragma once

#include "print/layout.h"

namespace talwen {

// The page frame of the offering lists: church header with the title and the two description lines,
// column titles on every page, one line per service (or per meeting place), and the summary with the
// number of lines, the sum under each offering column and the grand total.
class OfferingReportLayout : public print::ReportLayout {
public:
    struct Column {
        QString title;
        QString field;
        double width; // 0: takes what the others leave
        unsigned flags = print::Plain;
        print::Format format = print::Format::Text;
        bool offering = false; // summed under the column and into the grand total
    };

    OfferingReportLayout(const QString& title, const QList<Column>& columns);

    print::Label* periodLine; // "Tanggal : ... Sampai ..."
    print::Label* filterLine; // "Jam : ..." / "Semua ..."

    const QList<Column>& columns() const { return m_columns; }

    static constexpr double LineHeight = 10.5;

private:
    QList<Column> m_columns;
};

class TFQRRepPersembahanIbadahMinggu : public OfferingReportLayout {
public:
    TFQRRepPersembahanIbadahMinggu();
};

class TFQRRepPersembahanIbadahSektor : public OfferingReportLayout {
public:
    TFQRRepPersembahanIbadahSektor();
};

class TFQRRepPersembahanIbadahPelkat : public OfferingReportLayout {
public:
    TFQRRepPersembahanIbadahPelkat();
};

class TFQRRepPersembahanIbadahSyukur : public OfferingReportLayout {
public:
    TFQRRepPersembahanIbadahSyukur();
};

class TFQRRepPersembahanIbadahHariRayaGerejawi : public OfferingReportLayout {
public:
    TFQRRepPersembahanIbadahHariRayaGerejawi();
};

} // namespace talwen
