/*
 * Holds the read-only queries over laid-out pages that tests and checks use: the flat text of a
 * page or document, the lines of a band, the pages that carry a band, and lookup of an item by
 * name. Overflow::describe turns a layout problem into a one-line message. Every query walks pages
 * in order and items in placement order, so the results follow the order of layout.
 */
#include "page.h"

namespace talwen::print {

QString Overflow::describe() const {
    // The multi-argument arg fills %2 with the band and %3 with the name plus a leading space, or
    // with nothing; e.g. page 0, band "title", name "QRLabel15" gives "page 1, title QRLabel15".
    const QString where = QStringLiteral("page %1, %2%3")
                              .arg(page + 1)
                              .arg(band, name.isEmpty() ? QString() : QLatin1Char(' ') + name);
    switch (kind) {
    case Kind::Cut:
        return QStringLiteral("%1: \"%2\" cut, room %3 pt, needs %4 pt")
            .arg(where, text, QString::number(width, 'f', 1), QString::number(needed, 'f', 1));
    case Kind::Overlap:
        return QStringLiteral("%1: \"%2\" runs into \"%3\"").arg(where, text, other);
    case Kind::DoubledColon:
        return QStringLiteral("%1: \"%2\" followed by \"%3\"").arg(where, text, other);
    }
    // Reached only for a kind value outside the three cases.
    return where;
}

QStringList Page::texts() const {
    QStringList out;
    // Only text items count, and empty texts are skipped.
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            out << item.text;
    return out;
}

QStringList Document::texts() const {
    QStringList out;
    for (const Page& page : pages)
        out << page.texts();
    return out;
}

QList<QStringList> Document::bandLines(const QString& band) const {
    QList<QStringList> lines;
    // Starts at -1 so the first matching item always opens a line; after that a line opens
    // whenever bandInstance changes, even for an item that is not text, so a band without texts
    // still gives an empty line.
    int instance = -1;
    for (const Page& page : pages)
        for (const PageItem& item : page.items) {
            if (item.band != band)
                continue;
            if (item.bandInstance != instance) {
                instance = item.bandInstance;
                lines.append(QStringList());
            }
            if (item.kind == PageItem::Kind::Text)
                lines.last() << item.text;
        }
    return lines;
}

QList<int> Document::pagesWithBand(const QString& band) const {
    QList<int> out;
    for (int p = 0; p < pages.size(); ++p)
        for (const PageItem& item : pages[p].items)
            if (item.band == band) {
                out << p;
                // Stop at the first match so each page is listed once.
                break;
            }
    return out;
}

const PageItem* Document::item(const QString& name, int page) const {
    for (int p = 0; p < pages.size(); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const PageItem& item : pages[p].items)
            if (item.name == name)
                return &item;
    }
    // The pointer points into this document's pages and follows them while the document is left
    // unchanged.
    return nullptr;
}

QString Document::textOf(const QString& name) const {
    const PageItem* i = item(name);
    // An unknown name and an item with empty text both give an empty string.
    return i ? i->text : QString();
}

} // namespace talwen::print
