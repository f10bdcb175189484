/*
 * Turns one copied search row into the values a printed registration form shows. take() copies
 * every field of the row into a hash keyed by field name, and field, text and date read only from
 * that copy, so the form no longer depends on where the query stands. member, placeDate, tick and
 * age format those values, while fixed and line place captions and "caption : value" pairs on a
 * band. presidingPastor is a separate lookup through a shared temporary query.
 */
#include "registrationprint.h"

#include "data/dm.h"
#include "data/values.h"

namespace talwen {

using namespace print;

RegistrationPrint::RegistrationPrint(const QString& title)
    : ReportLayout(title) {}

void RegistrationPrint::take(const TQuery* row) {
    // Cleared first so that columns of an earlier row do not survive when the new row has fewer
    // fields.
    m_row.clear();
    for (const QString& name : row->fieldNames())
        m_row.insert(name, row->field(name).value());
}

Field RegistrationPrint::field(const QString& column) const {
    return Field(column, m_row.value(column));
}

QString RegistrationPrint::member(const QString& nijColumn, const QString& nameColumn) const {
    return QLatin1Char('[') + text(nijColumn) + QStringLiteral("] ") + text(nameColumn);
}

QDate RegistrationPrint::date(const QString& column) const {
    const QDate d = field(column).asDate();
    // The zero date is treated like NULL, so the form prints nothing rather than that date.
    return d.isValid() && d != ZeroDate ? d : QDate();
}

QString RegistrationPrint::placeDate(const QString& placeColumn, const QString& dateColumn,
                                     const QString& separator) const {
    const QString place = text(placeColumn).trimmed();
    const QString when = shortDate(date(dateColumn));
    // The separator goes in only when both parts are non-empty; a place "Medan" with an empty date
    // string gives "Medan", and two empty parts give an empty string.
    if (place.isEmpty() || when.isEmpty())
        return place + when;
    return place + separator + when;
}

QString RegistrationPrint::tick(const QString& column) const {
    // Only an exact "Y" gives the mark; "y", an empty value or anything else gives nothing.
    return text(column) == QLatin1String("Y") ? QStringLiteral("*") : QString();
}

QString RegistrationPrint::age(const QString& dateColumn, const QDate& on) const {
    const int years = calendarAge(date(dateColumn), on);
    // A negative result is shown as no age at all.
    return years < 0 ? QString() : QString::number(years) + QStringLiteral(" Tahun");
}

void RegistrationPrint::fixed(Band& band, double x, double y, double width, const QString& caption,
                              const TextStyle& style) {
    // The box height is 1.45 times the font size; a size of 8 gives 11.6.
    band.text({x, y, width, style.size * 1.45}, caption, style);
}

void RegistrationPrint::line(Band& band, double x, double colonX, double y, double width,
                             const QString& caption, std::function<QString()> value, bool bold) {
    // The value function is wrapped so that it runs when the band is rendered, reading the kept
    // row at that moment; the caption is always plain size 8 and only the value can be bold.
    band.pair(
        x, colonX, y, width, caption, [value](const ReportContext&) { return value(); }, style(8),
        style(8, bold ? Bold : Plain));
}

void RegistrationPrint::footer() {
    addPageFooter(report.pageFooter, report.contentWidth(), QString());
}

QString presidingPastor() {
    // Uses the shared QTemp4 query, replacing its statement and closing it afterwards, so any
    // earlier content of that query is lost.
    TQuery* q = DM->QTemp4;
    q->setSql({QStringLiteral("select nama_pdt from pendeta"),
               QStringLiteral("where sts_aktif=:sa and jabatan=:ja")});
    q->setText(QStringLiteral("sa"), QStringLiteral("Aktif"));
    q->setText(QStringLiteral("ja"), QStringLiteral("KMJ"));
    q->open();
    // With no matching row the name is empty; with several, the one the query stands on after open
    // is taken.
    const QString name = q->isEmpty() ? QString() : q->field(QStringLiteral("nama_pdt")).asString();
    q->close();
    return name;
}

} // namespace talwen
