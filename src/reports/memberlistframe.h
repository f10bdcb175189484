#pragma once

#include "print/layout.h"

namespace talwen {

// The page frame of the member and family lists: the church header with the title, the filter line
// under it (initially "Filter :"), the column titles repeated on every page and the footer with
// "Hal." and the page number.
class MemberListLayout : public print::ReportLayout {
public:
    // Caption of the filter line, set by the selection window before the preview.
    print::Label* filter;

protected:
    MemberListLayout(const QString& title, QPageLayout::Orientation orientation, const QString& dataSet);

    struct Column {
        QString title;
        QString field;
        double width;
        unsigned flags = print::Plain; // style of the values
        print::Format format = print::Format::Text;
    };
    // Column titles into `header` (bold) and the values of a row into the detail band, left to right.
    void addColumns(print::Band& header, const QList<Column>& columns);
    // The member columns of both member lists, from "NIJ" to "Pend.Akhir"; the name takes what the
    // others leave of `width`.
    static QList<Column> memberColumns(double width);
    // "<caption>" and the number of printed lines, bold, as the summary.
    void addCount(const QString& caption);

    static constexpr double LineHeight = 10.5;
};

} // namespace talwen
