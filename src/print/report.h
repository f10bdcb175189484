#pragma once

#include "data/query.h"
#include "print/page.h"
#include "print/style.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <functional>
#include <memory>

namespace talwen::print {

// The smallest size a text is shrunk to before it wraps or is cut.
constexpr double MinTextSize = 7;

// How a data-bound value prints.
enum class Format {
    Text,      // as a box shows it (dates in the short date format)
    ShortDate, // the short date format
    Money,     // whole rupiah with the locale's thousands separator (the masks "#####,", "#,##", "###,")
};

// What a value of a band can read while the pages are laid out: the current row of the bound
// query, the page number, the running line number and totals over the lines printed so far.
class ReportContext {
public:
    const TQuery* data = nullptr;
    int row = -1;      // current row of the bound query, -1 outside the detail rows
    int page = 0;      // 1-based page being filled
    int lines = 0;     // detail lines printed so far, the current one included
    QDateTime printed; // the moment of printing, the same on every page

    // A column of the current row; a null field without a row. Throws DbError for an unknown column,
    // as reading a field of a query does.
    Field field(const QString& column) const;
    QString text(const QString& column, Format format = Format::Text) const;
    // Sum of a whole-rupiah column over the detail lines printed so far.
    qint64 sum(const QString& column) const;
};

using TextFn = std::function<QString(const ReportContext&)>;
using CellFn = std::function<QVariant(const ReportContext&)>;
using PictureFn = std::function<QImage(const ReportContext&)>;

// A caption that the caller of a printout fills before the preview (QRLabel15, the filter line ...).
class Label {
public:
    Label(QString name, QString caption)
        : m_name(std::move(name))
        , m_caption(std::move(caption)) {}
    const QString& name() const { return m_name; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

private:
    QString m_name;
    QString m_caption;
};

// A picture that the caller fills (QRImage1: a photo).
class Picture {
public:
    explicit Picture(QString name)
        : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }
    QImage image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }
    // JPEG bytes as the photo columns hold them; empty or unreadable bytes clear the picture.
    void setJpeg(const QByteArray& jpeg);
    void clear() { m_image = QImage(); }

private:
    QString m_name;
    QImage m_image;
};

// One thing a band prints. Rectangles are in points relative to the band's top left corner at the
// left margin.
struct Element {
    enum class Kind { Text, Picture, Box, Line };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    TextStyle style;
    TextFn text;
    bool rich = false; // text is a rich-text block
    // A single-line text too wide for its room prints smaller, down to MinTextSize; a value still
    // too wide then wraps onto more lines (the band grows, and what lies below it moves down),
    // while a fixed caption is cut and reported as an overflow of the document.
    bool wrapWhenLong = true;
    PictureFn picture;
    bool keepAspect = false; // pictures: fit inside the rectangle instead of stretching
    QColor fill;             // boxes
    double frameWidth = 0;   // boxes; lines use it as their width
    QString column;          // texts bound to a column of the query (Band::field): its name
    Format format = Format::Text;
    // A worked-out value of a list (the line number, a birthday ...) that the list's spreadsheet
    // holds too: what its cell holds for the current row. Unset: the spreadsheet leaves it out.
    CellFn cell;
    // The title of its spreadsheet column, where the paper prints none or one that names more
    // than this value.
    QString sheetTitle;

    Element& named(const QString& n) {
        name = n;
        return *this;
    }
    Element& inSheet(CellFn fn, Format cellFormat = Format::Text) {
        cell = std::move(fn);
        format = cellFormat;
        return *this;
    }
};

// A horizontal strip of the page with its elements. Its height grows when a wrapping text needs
// more lines.
class Band {
public:
    explicit Band(double height = 0)
        : height(height) {}

    double height = 0;
    QColor background; // filled over the band's full width; invalid: none
    bool ruleAbove = false;
    bool ruleBelow = false;
    QList<Element> elements;

    bool isEmpty() const { return height <= 0 && elements.isEmpty(); }

    Element& text(const QRectF& rect, const QString& fixed, const TextStyle& style = {});
    Element& field(const QRectF& rect, const QString& column, const TextStyle& style = {},
                   Format format = Format::Text);
    Element& value(const QRectF& rect, TextFn fn, const TextStyle& style = {});
    Element& label(const QRectF& rect, const Label* label, const TextStyle& style = {});
    // A block of rich text (HTML, or plain text with its line breaks) in the width of the rectangle,
    // in the style's size unless the markup says otherwise; the band grows to hold it.
    Element& richText(const QRectF& rect, TextFn html, const TextStyle& style = {});
    Element& picture(const QRectF& rect, PictureFn fn, bool keepAspect = false);
    Element& picture(const QRectF& rect, const Picture* picture, bool keepAspect = true);
    // A rectangle with a frame of the given width (0: none) and a fill (invalid: none).
    Element& box(const QRectF& rect, double frameWidth, const QColor& fill = {});
    // A straight line from the top left to the bottom right of the rectangle (height 0: a rule).
    Element& line(const QRectF& rect, double width = 0.5);
    // "Caption : value" on one line: the caption at x, the colon at colonX, the value after it.
    void pair(double x, double colonX, double y, double valueWidth, const QString& caption, TextFn value,
              const TextStyle& captionStyle, const TextStyle& valueStyle);
};

// A group starts when its key changes from one row to the next; its header bands print before the
// group's first line and its footer after its last.
struct Group {
    TextFn key;
    QList<Band> headers;
    Band footer;
    // Print the headers again at the top of a page on which the group goes on.
    bool repeatOnNewPage = false;
};

// The declaration of a banded printout: paper, bands and the bound query. layout() produces the
// pages; the same pages go to the preview, the printer and PDF.
class Report {
public:
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 36, marginTop = 36, marginRight = 36, marginBottom = 36; // points (12.7 mm)

    // The named query of the data module the detail band runs over (DM->query(dataSet)); empty
    // for a printout bound to no data, whose detail band then never prints.
    QString dataSet;

    Band title;        // first page only, under the page header
    Band pageHeader;   // top of every page
    Band columnHeader; // every page, under the page header (and the title on the first page)
    QList<Group> groups;
    Band detail;     // once per row
    Band summary;    // after the last row
    Band pageFooter; // bottom of every page

    QSizeF pageSize() const; // Letter, in points, turned for the orientation
    double contentWidth() const;

    // Lays the pages out from the bound query's current result.
    Document layout(const QString& title, const QDateTime& printed = QDateTime::currentDateTime()) const;
};

// The same layout, page by page: a page is laid out when it is asked for, so the first page of a long
// report can be shown while the rest is still to come. The bound query and the report must stay as
// they are until the last page is laid out. The pages are the same as Report::layout() gives.
class Pager {
public:
    Pager(const Report& report, const QString& title, const QDateTime& printed);
    ~Pager();
    Pager(const Pager&) = delete;
    Pager& operator=(const Pager&) = delete;

    // Lays out until `count` pages are complete or the report has ended.
    void layoutUntil(int count);
    bool finished() const;
    // Complete pages so far; the page count of the report once finished().
    int pageCount() const;
    // A complete page (index below pageCount()).
    const Page& page(int index) const;
    // The document with the pages laid out so far (the last one may still grow).
    const Document& laidOut() const;
    // Lays out the rest and hands over the whole document; the pager is spent.
    Document takeAll();
    // The printed list as a table, made when it is first asked for (Export Excel) and handed on with
    // the document.
    void setSheet(std::function<std::shared_ptr<const Sheet>()> make);
    bool hasSheet() const;
    std::shared_ptr<const Sheet> sheet();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace talwen::print
