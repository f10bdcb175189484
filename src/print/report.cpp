#include "report.h"

#include "print/richtext.h"
#include "print/shapes.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/values.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QTextDocument>
#include <algorithm>
#include <deque>
#include <limits>

namespace talwen::print {

// --- styles

TextStyle style(double size, unsigned flags) {
    TextStyle s;
    s.size = size;
    s.bold = flags & Bold;
    s.italic = flags & Italic;
    s.underline = flags & Underline;
    s.wrap = flags & Wrap;
    if (flags & Center)
        s.align = Qt::AlignHCenter;
    else if (flags & Right)
        s.align = Qt::AlignRight;
    return s;
}

QFont fontFor(const TextStyle& style, double sizeFactor) {
    QFont font;
    // Arial where the workstation has it; the metric-compatible and the common free faces otherwise.
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(style.size * sizeFactor);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setKerning(false);
    return font;
}

// --- labels, pictures, context

void Picture::setJpeg(const QByteArray& jpeg) {
    m_image = jpeg.isEmpty() ? QImage() : QImage::fromData(jpeg);
}

Field ReportContext::field(const QString& column) const {
    if (!data || row < 0 || row >= data->recordCount())
        return Field(column, QVariant());
    const int index = data->fieldIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(data->name(), column));
    return data->fieldAt(row, index);
}

QString ReportContext::text(const QString& column, Format format) const {
    const Field f = field(column);
    if (f.isNull())
        return {};
    // The zero date stands for a date that was not given: it prints as nothing.
    if ((format == Format::ShortDate || f.value().typeId() == QMetaType::QDate) && f.asDate() == ZeroDate)
        return {};
    switch (format) {
    case Format::ShortDate:
        return shortDate(f.asDate());
    case Format::Money:
        return formatMoney(f.asMoney());
    case Format::Text:
        break;
    }
    return f.asString();
}

qint64 ReportContext::sum(const QString& column) const {
    if (!data || lines <= 0)
        return 0;
    const int index = data->fieldIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(data->name(), column));
    qint64 total = 0;
    for (int r = 0; r < lines && r < data->recordCount(); ++r)
        total += Field(column, data->value(r, index)).asMoney();
    return total;
}

// --- band building

Element& Band::text(const QRectF& rect, const QString& fixed, const TextStyle& style) {
    Element& e = value(
        rect, [fixed](const ReportContext&) { return fixed; }, style);
    e.wrapWhenLong = false;
    return e;
}

Element& Band::field(const QRectF& rect, const QString& column, const TextStyle& style, Format format) {
    Element& e = value(
        rect, [column, format](const ReportContext& c) { return c.text(column, format); }, style);
    e.column = column;
    e.format = format;
    return e;
}

Element& Band::value(const QRectF& rect, TextFn fn, const TextStyle& style) {
    Element e;
    e.kind = Element::Kind::Text;
    e.rect = rect;
    e.style = style;
    e.text = std::move(fn);
    elements.append(e);
    return elements.last();
}

Element& Band::label(const QRectF& rect, const Label* label, const TextStyle& style) {
    return value(
               rect, [label](const ReportContext&) { return label->caption(); }, style)
        .named(label->name());
}

Element& Band::richText(const QRectF& rect, TextFn html, const TextStyle& style) {
    Element& e = value(rect, std::move(html), style);
    e.rich = true;
    e.style.wrap = true;
    return e;
}

Element& Band::picture(const QRectF& rect, PictureFn fn, bool keepAspect) {
    Element e;
    e.kind = Element::Kind::Picture;
    e.rect = rect;
    e.picture = std::move(fn);
    e.keepAspect = keepAspect;
    elements.append(e);
    return elements.last();
}

Element& Band::picture(const QRectF& rect, const Picture* picture, bool keepAspect) {
    return this
        ->picture(
            rect, [picture](const ReportContext&) { return picture->image(); }, keepAspect)
        .named(picture->name());
}

Element& Band::box(const QRectF& rect, double frameWidth, const QColor& fill) {
    Element e;
    e.kind = Element::Kind::Box;
    e.rect = rect;
    e.frameWidth = frameWidth;
    e.fill = fill;
    elements.append(e);
    return elements.last();
}

Element& Band::line(const QRectF& rect, double width) {
    Element e;
    e.kind = Element::Kind::Line;
    e.rect = rect;
    e.frameWidth = width;
    elements.append(e);
    return elements.last();
}

void Band::pair(double x, double colonX, double y, double valueWidth, const QString& caption, TextFn value,
                const TextStyle& captionStyle, const TextStyle& valueStyle) {
    const double h = std::max(captionStyle.size, valueStyle.size) * 1.45;
    text({x, y, colonX - x, h}, caption, captionStyle);
    text({colonX, y, 6, h}, QStringLiteral(":"), captionStyle);
    this->value({colonX + 6, y, valueWidth, h}, std::move(value), valueStyle);
}

// --- paper

QSizeF Report::pageSize() const {
    const QSizeF letter = QPageSize(QPageSize::Letter).size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? letter.transposed() : letter;
}

double Report::contentWidth() const {
    return pageSize().width() - marginLeft - marginRight;
}

// --- laying out

namespace {

constexpr double kPointsPerPixel = PointsPerMeasurePixel;

// Font metrics are costly to create; a report uses only a handful of styles. Measuring a text costs
// far more than looking it up, and a long list repeats many texts (dates, categories, places).
struct MetricsCache {
    struct Entry {
        TextStyle style;
        QFontMetricsF metrics;
        qreal widest = 0; // widest advance of any character of the font
        QHash<QString, qreal> advances;
    };
    std::deque<Entry> entries; // references stay valid while it grows

    Entry& entry(const TextStyle& s) {
        for (Entry& e : entries)
            if (e.style.size == s.size && e.style.bold == s.bold && e.style.italic == s.italic)
                return e;
        entries.push_back({s, QFontMetricsF(fontFor(s), measureDevice()), 0, {}});
        entries.back().widest = entries.back().metrics.maxWidth();
        return entries.back();
    }

    const QFontMetricsF& of(const TextStyle& s) { return entry(s).metrics; }

    // A single-line text that is surely not wider than `width` points, found without measuring it.
    bool surelyFits(const TextStyle& s, const QString& text, double width) {
        Entry& e = entry(s);
        // Without kerning a text is never wider than its characters at the widest advance; the
        // font holds every character of Latin-1, so none comes from a wider fallback font.
        for (const QChar c : text)
            if (c.unicode() > 0xFF)
                return false;
        // A pixel more per character leaves room for any rounding of the advances.
        return text.size() * (e.widest + 1) * kPointsPerPixel <= width;
    }

    // A single-line text wider than `width` points.
    bool wider(const TextStyle& s, const QString& text, double width) {
        if (surelyFits(s, text, width))
            return false;
        Entry& e = entry(s);
        auto it = e.advances.constFind(text);
        if (it == e.advances.cend())
            it = e.advances.insert(text, e.metrics.horizontalAdvance(text));
        return it.value() * kPointsPerPixel > width;
    }
};

} // namespace

std::unique_ptr<QTextDocument> richDocument(const QString& html, const TextStyle& style, double width) {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(measureDevice());
    doc->setDefaultFont(fontFor(style));
    doc->setDocumentMargin(0);
    if (Qt::mightBeRichText(html))
        doc->setHtml(html);
    else
        doc->setPlainText(html);
    doc->setTextWidth(width / kPointsPerPixel);
    return doc;
}

double richDocumentScale() {
    return kPointsPerPixel;
}

namespace {

class Layouter {
public:
    Layouter(const Report& report, const QString& title, const QDateTime& printed)
        : m_report(report) {
        m_doc.title = title;
        m_doc.pageSize = report.pageSize();
        m_doc.orientation = report.orientation;
        m_doc.shapes = m_shapes;
        m_ctx.printed = printed;
        if (!report.dataSet.isEmpty())
            m_ctx.data = DM->query(report.dataSet);
    }

    // Lays out rows until `count` pages are complete or the report has ended.
    void layoutUntil(int count) {
        if (!m_started)
            begin();
        while (!m_finished && completePages() < count) {
            if (m_next < m_rows)
                row(m_next++);
            else
                end();
        }
    }

    bool finished() const { return m_finished; }
    // Pages no later row can add to: all of them once the report has ended.
    int completePages() const { return m_finished ? m_doc.pages.size() : m_doc.pages.size() - 1; }
    const Document& document() const { return m_doc; }
    Document take() { return std::move(m_doc); }
    void setSheet(std::shared_ptr<const Sheet> sheet) { m_doc.sheet = std::move(sheet); }

private:
    void begin() {
        m_started = true;
        m_rows = m_ctx.data && m_ctx.data->isActive() ? m_ctx.data->recordCount() : 0;
        const int levels = m_report.groups.size();
        m_keys = QStringList(levels);
        m_groupStart = QList<int>(levels, 0);
        startPage();
    }

    void row(int row) {
        const int levels = m_report.groups.size();
        m_ctx.row = row;
        int changed = levels;
        for (int level = 0; level < levels; ++level) {
            const QString key = m_report.groups[level].key(m_ctx);
            if (changed == levels && (row == 0 || key != m_keys[level]))
                changed = level;
            m_keys[level] = key;
        }
        if (changed < levels) {
            if (row > 0)
                groupFooters(changed, row - 1);
            for (int level = changed; level < levels; ++level)
                m_groupStart[level] = row;
            m_ctx.row = row;
            groupHeaders(changed);
        }
        ++m_ctx.lines;
        body(m_report.detail, QStringLiteral("detail"));
    }

    void end() {
        const int levels = m_report.groups.size();
        if (m_rows > 0 && levels > 0)
            groupFooters(0, m_rows - 1);
        m_ctx.row = m_rows - 1;
        if (!m_report.summary.isEmpty())
            body(m_report.summary, QStringLiteral("summary"));
        finishPage();
        m_finished = true;
    }

    struct Built {
        QList<PageItem> items;
        double height = 0;
        QList<Overflow> overflows; // page and band filled in when the band is placed
        struct Growth {
            double bottom; // of the text's rectangle as declared
            double by;
        };
        QList<Growth> grown;
    };

    Built build(const Band& band, const QString& name) {
        Built b;
        b.items.reserve(band.elements.size() + 3);
        b.height = band.height;
        const double width = m_report.contentWidth();
        if (band.background.isValid()) {
            PageItem bg;
            bg.kind = PageItem::Kind::Box;
            bg.rect = {0, 0, width, band.height};
            bg.fill = band.background;
            b.items.append(bg);
        }
        for (const Element& e : band.elements) {
            PageItem item;
            item.name = e.name;
            item.rect = e.rect;
            switch (e.kind) {
            case Element::Kind::Text: {
                item.kind = PageItem::Kind::Text;
                item.style = e.style;
                item.text = e.text ? e.text(m_ctx) : QString();
                if (e.rich) {
                    item.html = item.text;
                    auto doc = richDocument(item.html, e.style, e.rect.width());
                    item.text = doc->toPlainText();
                    item.rect.setHeight(std::max(e.rect.height(), doc->size().height() * kPointsPerPixel));
                } else if (e.style.wrap) {
                    wrapLines(item, e.rect);
                } else if (tooWide(item.style, item.text, e.rect.width())) {
                    fitLine(item, e);
                }
                if (item.clipped)
                    b.overflows.append(cut(item));
                if (item.rect.height() > e.rect.height() + 0.01)
                    b.grown.append({e.rect.bottom(), item.rect.height() - e.rect.height()});
                break;
            }
            case Element::Kind::Picture:
                item.kind = PageItem::Kind::Picture;
                item.image = e.picture ? e.picture(m_ctx) : QImage();
                item.keepAspect = e.keepAspect;
                if (item.image.isNull())
                    continue;
                break;
            case Element::Kind::Box:
                item.kind = PageItem::Kind::Box;
                item.fill = e.fill;
                item.frameWidth = e.frameWidth;
                break;
            case Element::Kind::Line:
                item.kind = PageItem::Kind::Line;
                item.frameWidth = e.frameWidth;
                break;
            }
            b.height = std::max(b.height, item.rect.bottom());
            b.items.append(item);
        }
        moveBelowGrownTexts(band, b);
        if (band.background.isValid())
            b.items.first().rect.setHeight(b.height);
        if (band.ruleAbove)
            b.items.append(rule(0, width));
        if (band.ruleBelow)
            b.items.append(rule(b.height, width));
        std::stable_sort(b.items.begin() + (band.background.isValid() ? 1 : 0), b.items.end(),
                         [](const PageItem& a, const PageItem& c) {
                             if (qAbs(a.rect.top() - c.rect.top()) > 1.0)
                                 return a.rect.top() < c.rect.top();
                             return a.rect.left() < c.rect.left();
                         });
        for (PageItem& item : b.items)
            item.band = name;
        findCollisions(b);
        return b;
    }

    // A single-line text wider than `width` points.
    bool tooWide(const TextStyle& style, const QString& text, double width) {
        const double room = width + 0.01;
        if (shapedHere(text, style))
            return !m_metrics.surelyFits(style, text, room) &&
                   m_shapes->shape(text, style, width).width * kPointsPerPixel > room;
        return m_metrics.wider(style, text, room);
    }

    double lineWidth(const TextStyle& style, const QString& text, double width) {
        if (shapedHere(text, style))
            return m_shapes->shape(text, style, width).width * kPointsPerPixel;
        return m_metrics.of(style).horizontalAdvance(text) * kPointsPerPixel;
    }

    // A text too long for its line: smaller first, down to the floor size, then onto more lines
    // when it is a value; cut only when neither makes it fit.
    void fitLine(PageItem& item, const Element& e) {
        TextStyle smaller = item.style;
        while (smaller.size - 0.5 >= MinTextSize - 1e-6) {
            smaller.size -= 0.5;
            if (!tooWide(smaller, item.text, e.rect.width())) {
                item.style = smaller;
                return;
            }
        }
        if (e.wrapWhenLong) {
            item.style.wrap = true;
            wrapLines(item, e.rect);
            return;
        }
        item.clipped = true;
    }

    // Word-wraps in the room's width; the rectangle grows to hold every line. A word longer than
    // the line still does not fit: it is cut.
    void wrapLines(PageItem& item, const QRectF& room) {
        double height = 0, widest = 0;
        if (shapedHere(item.text, item.style)) {
            // Laid out once here; the PDF draws the same lines.
            const ShapedText& shaped = m_shapes->shape(item.text, item.style, room.width());
            height = shaped.height * kPointsPerPixel;
            widest = shaped.width * kPointsPerPixel;
        } else {
            const QRectF need = m_metrics.of(item.style)
                                    .boundingRect(QRectF(0, 0, room.width() / kPointsPerPixel, 1e7),
                                                  Qt::TextWordWrap | item.style.align, item.text);
            height = need.height() * kPointsPerPixel;
            widest = need.width() * kPointsPerPixel;
        }
        item.rect.setHeight(std::max(room.height(), height));
        item.clipped = widest > room.width() + 0.01;
    }

    Overflow cut(const PageItem& item) {
        Overflow o;
        o.kind = Overflow::Kind::Cut;
        o.name = item.name;
        o.text = item.text;
        o.width = item.rect.width();
        TextStyle oneLine = item.style;
        oneLine.wrap = false;
        o.needed = lineWidth(oneLine, item.text, item.rect.width());
        if (item.style.wrap) {
            // The longest word is what does not fit.
            double longest = 0;
            for (const QString& word : item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                longest = std::max(longest, lineWidth(oneLine, word, item.rect.width()));
            o.needed = longest;
        }
        return o;
    }

    // Texts that grew onto more lines push down what lies below them in the band: side by side
    // texts that grew move the rest by the most any of them grew; frames around them stretch.
    static void moveBelowGrownTexts(const Band& band, Built& b) {
        QList<Built::Growth> grown;
        for (const Built::Growth& g : std::as_const(b.grown)) {
            bool merged = false;
            for (Built::Growth& row : grown)
                if (qAbs(row.bottom - g.bottom) <= 1.0) {
                    row.by = std::max(row.by, g.by);
                    merged = true;
                }
            if (!merged)
                grown.append(g);
        }
        if (grown.isEmpty())
            return;
        const auto shift = [&grown](double y) {
            double s = 0;
            for (const Built::Growth& g : grown)
                if (y >= g.bottom - 0.5)
                    s += g.by;
            return s;
        };
        double height = band.height + shift(band.height);
        for (int i = band.background.isValid() ? 1 : 0; i < b.items.size(); ++i) {
            PageItem& item = b.items[i];
            const double top = item.rect.top() + shift(item.rect.top());
            if (item.kind == PageItem::Kind::Box || item.kind == PageItem::Kind::Line) {
                const double bottom = item.rect.bottom() + shift(item.rect.bottom());
                item.rect.moveTop(top);
                item.rect.setBottom(bottom);
            } else {
                item.rect.moveTop(top);
            }
            height = std::max(height, item.rect.bottom());
        }
        b.height = height;
    }

    // Where the ink of a text lies: a text that fits prints inside its rectangle, as wide as it is
    // and as high as its lines, placed by its alignment.
    QRectF ink(const PageItem& item) {
        if (item.kind != PageItem::Kind::Text)
            return item.rect;
        if (item.clipped || item.style.wrap || !item.html.isEmpty())
            return item.rect;
        const double w = std::min(item.rect.width(), lineWidth(item.style, item.text, item.rect.width()));
        const double h = std::min(item.rect.height(), m_metrics.of(item.style).height() * kPointsPerPixel);
        double x = item.rect.left();
        if (item.style.align & Qt::AlignRight)
            x = item.rect.right() - w;
        else if (item.style.align & Qt::AlignHCenter)
            x = item.rect.center().x() - w / 2;
        return {x, item.rect.top(), w, h};
    }

    // Texts printed over one another (or over a picture), and a caption's colon followed by the
    // colon of its pair.
    void findCollisions(Built& b) {
        const auto visible = [](const PageItem& i) {
            return (i.kind == PageItem::Kind::Text && !i.text.trimmed().isEmpty()) ||
                   i.kind == PageItem::Kind::Picture;
        };
        for (int i = 0; i < b.items.size(); ++i) {
            const PageItem& a = b.items[i];
            if (a.kind != PageItem::Kind::Text || !visible(a))
                continue;
            for (int j = 0; j < b.items.size(); ++j) {
                const PageItem& c = b.items[j];
                if (j == i || !visible(c) || (c.kind == PageItem::Kind::Text && j < i))
                    continue;
                const QRectF both = a.rect.intersected(c.rect);
                if (both.width() <= 0.5 || both.height() <= 0.5)
                    continue;
                const QRectF inks = ink(a).intersected(ink(c));
                if (inks.width() <= 0.5 || inks.height() <= 0.5)
                    continue;
                Overflow o;
                o.kind = Overflow::Kind::Overlap;
                o.name = a.name;
                o.text = a.text;
                o.width = a.rect.width();
                o.other = c.kind == PageItem::Kind::Text ? c.text : QStringLiteral("[%1]").arg(c.name);
                b.overflows.append(o);
            }
        }
        for (int i = 0; i + 1 < b.items.size(); ++i) {
            const PageItem& a = b.items[i];
            const PageItem& c = b.items[i + 1];
            if (a.kind == PageItem::Kind::Text && c.kind == PageItem::Kind::Text &&
                qAbs(a.rect.top() - c.rect.top()) <= 1.0 && a.text.trimmed().endsWith(QLatin1Char(':')) &&
                c.text.trimmed().startsWith(QLatin1Char(':'))) {
                Overflow o;
                o.kind = Overflow::Kind::DoubledColon;
                o.name = a.name;
                o.text = a.text;
                o.width = a.rect.width();
                o.other = c.text;
                b.overflows.append(o);
            }
        }
    }

    static PageItem rule(double y, double width) {
        PageItem line;
        line.kind = PageItem::Kind::Line;
        line.rect = {0, y, width, 0};
        line.frameWidth = 0.75;
        return line;
    }

    void put(Built&& built, double top) {
        ++m_instance;
        const QString band = built.items.isEmpty() ? QString() : built.items.first().band;
        for (Overflow& o : built.overflows) {
            o.page = m_doc.pages.size() - 1;
            o.band = band;
            m_doc.overflows.append(std::move(o));
        }
        for (PageItem& item : built.items) {
            item.rect.translate(m_report.marginLeft, top);
            item.bandInstance = m_instance;
            m_doc.pages.last().items.append(std::move(item));
        }
    }

    double footerHeight() {
        if (m_report.pageFooter.isEmpty())
            return 0;
        return build(m_report.pageFooter, QString()).height;
    }

    void startPage() {
        m_doc.pages.append(Page());
        m_ctx.page = m_doc.pages.size();
        m_y = m_report.marginTop;
        m_bottom = m_doc.pageSize.height() - m_report.marginBottom - footerHeight();
        m_bodyOnPage = false;
        fixed(m_report.pageHeader, QStringLiteral("pageHeader"));
        if (m_ctx.page == 1)
            fixed(m_report.title, QStringLiteral("title"));
        fixed(m_report.columnHeader, QStringLiteral("columnHeader"));
    }

    void finishPage() {
        if (m_report.pageFooter.isEmpty())
            return;
        Built b = build(m_report.pageFooter, QStringLiteral("pageFooter"));
        const double top = m_doc.pageSize.height() - m_report.marginBottom - b.height;
        put(std::move(b), top);
    }

    // A band that belongs to the page frame: placed where the page is, never moved to another page.
    void fixed(const Band& band, const QString& name) {
        if (band.isEmpty())
            return;
        Built b = build(band, name);
        const double h = b.height;
        put(std::move(b), m_y);
        m_y += h;
    }

    // A band of the page body: goes to a new page when it does not fit under what is already there.
    // `keepWith` is the room the bands that must follow it on the same page need.
    void body(const Band& band, const QString& name, double keepWith = 0) {
        if (band.isEmpty())
            return;
        Built b = build(band, name);
        if (m_bodyOnPage && m_y + b.height + keepWith > m_bottom + 0.01) {
            finishPage();
            startPage();
            if (&band == &m_report.detail)
                repeatGroupHeaders();
            b = build(band, name);
        }
        const double h = b.height;
        put(std::move(b), m_y);
        m_y += h;
        m_bodyOnPage = true;
    }

    // Band names of the page model: "groupHeader0" for the first header of the outermost group,
    // "groupHeader0.1" for its second ...
    static QString headerName(int level, int index) {
        return index == 0 ? QStringLiteral("groupHeader%1").arg(level)
                          : QStringLiteral("groupHeader%1.%2").arg(level).arg(index);
    }

    // Headers from `level` inwards, kept on one page with the group's first line.
    void groupHeaders(int level) {
        const int levels = m_report.groups.size();
        double need = m_report.detail.isEmpty() ? 0 : build(m_report.detail, QString()).height;
        for (int l = level; l < levels; ++l)
            for (const Band& h : m_report.groups[l].headers)
                need += h.isEmpty() ? 0 : build(h, QString()).height;
        if (m_bodyOnPage && m_y + need > m_bottom + 0.01) {
            finishPage();
            startPage();
        }
        for (int l = level; l < levels; ++l)
            for (int i = 0; i < m_report.groups[l].headers.size(); ++i)
                body(m_report.groups[l].headers[i], headerName(l, i));
    }

    // A group that goes on over a page break shows its headers again, when it asks for it, with
    // the values of the group's first row as they were printed when it began.
    void repeatGroupHeaders() {
        const int saved = m_ctx.row;
        for (int l = 0; l < m_report.groups.size(); ++l) {
            if (!m_report.groups[l].repeatOnNewPage)
                continue;
            m_ctx.row = m_groupStart.value(l, saved);
            for (int i = 0; i < m_report.groups[l].headers.size(); ++i)
                body(m_report.groups[l].headers[i], headerName(l, i));
        }
        m_ctx.row = saved;
    }

    // Footers from the innermost level out to `level`, for the group that ended at `lastRow`.
    void groupFooters(int level, int lastRow) {
        const int saved = m_ctx.row;
        m_ctx.row = lastRow;
        for (int l = m_report.groups.size() - 1; l >= level; --l)
            body(m_report.groups[l].footer, QStringLiteral("groupFooter%1").arg(l));
        m_ctx.row = saved;
    }

    const Report& m_report;
    Document m_doc;
    ReportContext m_ctx;
    MetricsCache m_metrics;
    std::shared_ptr<TextShapes> m_shapes = std::make_shared<TextShapes>(TextShapes::forMeasuring());
    double m_y = 0;
    double m_bottom = 0;
    bool m_bodyOnPage = false;
    int m_instance = 0;
    QList<int> m_groupStart; // first row of the running group of each level
    QStringList m_keys;      // group keys of the last row laid out
    int m_rows = 0;
    int m_next = 0; // next row to lay out
    bool m_started = false;
    bool m_finished = false;
};

} // namespace

Document Report::layout(const QString& title, const QDateTime& printed) const {
    Layouter layouter(*this, title, printed);
    layouter.layoutUntil(std::numeric_limits<int>::max());
    return layouter.take();
}

// --- page by page

struct Pager::Private {
    Private(const Report& report, const QString& title, const QDateTime& printed)
        : layouter(report, title, printed) {}
    Layouter layouter;
    std::function<std::shared_ptr<const Sheet>()> makeSheet;
};

Pager::Pager(const Report& report, const QString& title, const QDateTime& printed)
    : d(std::make_unique<Private>(report, title, printed)) {}

Pager::~Pager() = default;

void Pager::layoutUntil(int count) {
    d->layouter.layoutUntil(count);
}

Document Pager::takeAll() {
    sheet();
    d->layouter.layoutUntil(std::numeric_limits<int>::max());
    return d->layouter.take();
}

void Pager::setSheet(std::function<std::shared_ptr<const Sheet>()> make) {
    d->makeSheet = std::move(make);
}

bool Pager::hasSheet() const {
    return bool(d->makeSheet);
}

std::shared_ptr<const Sheet> Pager::sheet() {
    if (d->makeSheet) {
        d->layouter.setSheet(d->makeSheet());
        d->makeSheet = {};
    }
    return d->layouter.document().sheet;
}

bool Pager::finished() const {
    return d->layouter.finished();
}

int Pager::pageCount() const {
    return std::max(0, d->layouter.completePages());
}

const Page& Pager::page(int index) const {
    return d->layouter.document().pages.at(index);
}

const Document& Pager::laidOut() const {
    return d->layouter.document();
}

} // namespace talwen::print
