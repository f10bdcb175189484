/*
 * Turns a report declaration into a plain table by reading the geometry of its bands. Data
 * elements are ordered top to bottom, then left to right. Column titles are fixed texts starting
 * at the same x in whichever header band matches the most detail fields. Group-header values
 * become leading columns, captioned by the fixed text just before them. Rows are then read one by
 * one from the query named by dataSet and fetched through DM.
 */
#include "listsheet.h"

#include "data/dm.h"

#include <algorithm>
#include <cmath>

namespace talwen::print {

namespace {

constexpr double Near = 3; // points: a title and its column start at the same place

// Only a plain Text element with a text function and no column, cell or rich content can serve as
// a title or caption.
bool isFixedText(const Element& e) {
    return e.kind == Element::Kind::Text && e.column.isEmpty() && !e.cell && !e.rich && e.text;
}

// An element belongs in the sheet when it shows a query column or computes its own cell value.
bool inSheet(const Element& e) {
    return !e.column.isEmpty() || e.cell;
}

// Evaluated with an empty context, so only texts that do not depend on a row give a useful title.
QString fixedText(const Element& e) {
    return e.text(ReportContext{}).trimmed();
}

// Dates and money keep their own kind; Text becomes Value.
Sheet::Kind kindOf(Format format) {
    switch (format) {
    case Format::ShortDate:
        return Sheet::Kind::Date;
    case Format::Money:
        return Sheet::Kind::Money;
    case Format::Text:
        break;
    }
    return Sheet::Kind::Value;
}

QList<const Element*> fieldsOf(const Band& band) {
    QList<const Element*> fields;
    for (const Element& e : band.elements)
        if (inSheet(e))
            fields.append(&e);
    // Tops within Near (3 points) of each other count as one line, ordered by left edge.
    // stable_sort keeps the order of declaration for equal lefts.
    std::stable_sort(fields.begin(), fields.end(), [](const Element* a, const Element* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > Near)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return fields;
}

// The fixed text of `band` that starts where `field` starts, or empty.
QString titleAbove(const Band& band, const Element& field) {
    // Returns the first match in band order. A text at x 82 matches a field at x 80; one at x 84
    // does not.
    for (const Element& e : band.elements)
        if (isFixedText(e) && std::abs(e.rect.left() - field.rect.left()) <= Near)
            return fixedText(e);
    return {};
}

// The caption right in front of a value on the same line ("Alamat :"), without its colon; empty when
// another value stands between them.
QString captionBefore(const Band& band, const Element& field) {
    const Element* best = nullptr;
    // Keeps the nearest element to the left on the same line, whatever its kind. When that element
    // is a value rather than fixed text, the caption comes out empty.
    for (const Element& e : band.elements)
        if (e.kind == Element::Kind::Text && &e != &field &&
            std::abs(e.rect.top() - field.rect.top()) <= Near && e.rect.left() < field.rect.left() &&
            (!best || e.rect.left() > best->rect.left()))
            best = &e;
    QString caption = best && isFixedText(*best) ? fixedText(*best) : QString();
    // Strips trailing colons and spaces, so "Alamat :" becomes "Alamat".
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    return caption;
}

} // namespace

std::shared_ptr<Sheet> listSheet(const Report& report, const QString& title) {
    if (report.dataSet.isEmpty())
        return nullptr;
    const QList<const Element*> detail = fieldsOf(report.detail);
    if (detail.isEmpty())
        return nullptr;

    // The column titles: the header band (the column header or a group header) with the most texts
    // standing where the detail values start.
    QList<const Band*> headerBands{&report.columnHeader};
    for (const Group& g : report.groups)
        for (const Band& b : g.headers)
            headerBands.append(&b);
    const Band* titles = nullptr;
    // Counting starts at zero and uses a strict comparison. A band therefore wins only with at
    // least one title, and on a tie the earlier band, the column header first, keeps the win. With
    // no titles anywhere, titles stays null.
    qsizetype bestCount = 0;
    for (const Band* band : headerBands) {
        const qsizetype count = std::count_if(detail.begin(), detail.end(), [band](const Element* f) {
            return !titleAbove(*band, *f).isEmpty();
        });
        if (count > bestCount) {
            bestCount = count;
            titles = band;
        }
    }

    auto sheet = std::make_shared<Sheet>();
    sheet->title = title;
    QList<const Element*> cells;
    QStringList columns;
    // Query columns are deduplicated by name, so a group value repeated in the detail appears
    // once; computed cells are never deduplicated. The caption prefers sheetTitle, then the found
    // title, then the column name.
    const auto addColumn = [&](const Element& e, QString caption) {
        if (!e.column.isEmpty()) {
            if (columns.contains(e.column))
                return;
            columns.append(e.column);
        }
        cells.append(&e);
        if (!e.sheetTitle.isEmpty())
            caption = e.sheetTitle;
        else if (caption.isEmpty())
            caption = e.column;
        sheet->columns.append({caption, kindOf(e.format)});
    };
    // Group-header values lead the row. Only the band chosen for titles is skipped, since its
    // texts serve as titles.
    for (const Group& g : report.groups)
        for (const Band& b : g.headers)
            if (&b != titles)
                for (const Element* e : fieldsOf(b))
                    addColumn(*e, captionBefore(b, *e));
    for (const Element* e : detail)
        addColumn(*e, titles ? titleAbove(*titles, *e) : QString());

    // The query is read as it stands; nothing here opens it, so the caller must have done so.
    const TQuery* q = DM->query(report.dataSet);
    QList<int> indexes;
    for (const Element* e : cells)
        indexes.append(e->cell ? -1 : q->fieldIndex(e->column));
    const int rows = q->recordCount();
    sheet->rows.reserve(rows);
    ReportContext context;
    context.data = q;
    for (int r = 0; r < rows; ++r) {
        context.row = r;
        context.lines = r + 1;
        QVariantList values;
        values.reserve(cells.size());
        // A computed cell is called with the row's context. Any other cell takes the stored value
        // at that row and column, or an empty QVariant for a negative index.
        for (int c = 0; c < cells.size(); ++c)
            values.append(cells[c]->cell   ? cells[c]->cell(context)
                          : indexes[c] < 0 ? QVariant()
                                           : q->value(r, indexes[c]));
        sheet->rows.append(values);
    }
    return sheet;
}

} // namespace talwen::print
