#pragma once

#include "data/query.h"
#include "print/layout.h"

#include <QHash>

namespace talwen {

// The printed application form of a registration: one Letter page that is bound to no query. The
// search window hands it the chosen row before the preview; the form keeps a copy of that row.
class RegistrationPrint : public print::ReportLayout {
public:
    explicit RegistrationPrint(const QString& title);

    // Copies the current row of a search result.
    void take(const TQuery* row);

    Field field(const QString& column) const;
    QString text(const QString& column) const { return field(column).asString(); }
    // "[NIJ] NAME"
    QString member(const QString& nijColumn, const QString& nameColumn) const;
    // A date that was given: null for NULL and for the zero date.
    QDate date(const QString& column) const;
    // "PLACE, date" in the short date format; either part alone when the other was not given,
    // nothing when neither was.
    QString placeDate(const QString& placeColumn, const QString& dateColumn,
                      const QString& separator = QStringLiteral(", ")) const;
    // "*" for a document that was handed in.
    QString tick(const QString& column) const;
    // "N Tahun": the age in whole years on the day of printing; nothing without a birth date.
    QString age(const QString& dateColumn, const QDate& on) const;

protected:
    // A fixed text at a place of the body.
    void fixed(print::Band& band, double x, double y, double width, const QString& caption,
               const print::TextStyle& style);
    // "caption : value" with the value read from the kept row when the form is laid out.
    void line(print::Band& band, double x, double colonX, double y, double width, const QString& caption,
              std::function<QString()> value, bool bold = false);
    // The footer line shared by the forms.
    void footer();

private:
    QHash<QString, QVariant> m_row;
};

// The name of the congregation's active presiding pastor ("KMJ"), or empty when there is none.
QString presidingPastor();

} // namespace talwen
