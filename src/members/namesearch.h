#pragma once

#include "memberpicker.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace talwen {

class TQuery;

// "Name contains the text" on a large register without reading every name. Every name is also kept
// cut into pieces of three characters (table cari_nama, kept up to date by triggers): a text of
// three or more characters is looked up by its pieces, a shorter one by the pieces that start with
// it when few names have it. The name condition of the request still decides which rows are
// listed, so the list holds exactly the rows the request's own statement gives, in the order of
// the register, and only a page of them is read at a time.
class MemberNameSearch {
public:
    // Rows read at a time; the grid shows about a dozen.
    static constexpr int kPageRows = 50;

    // The literal parts of a "like" pattern ('\' escapes the next character), each one a text that
    // every matching name contains: "%AB_C\%D%" gives "AB" and "C%D".
    static QStringList literalsOf(const QString& likePattern);
    // The pieces of three characters looked up for these literals: at most four, spread over them.
    static QStringList piecesOf(const QStringList& literals);

    // True when the request's list can be searched this way: its select reads detail_kk alone.
    static bool serves(const MemberPick& request);
    // Writes the request's statement for the pattern into q, bound, to be opened a page at a time.
    void prepare(TQuery* q, const MemberPick& request, const QString& namePattern);
    // Forgets how often the short texts occur (a new opening of the picker).
    void reset() { m_shortCounts.clear(); }

private:
    // How many pieces start with a text of one or two characters, counted up to kFewNames.
    int shortCount(const QString& literal);
    static constexpr int kFewNames = 2000;

    QHash<QString, int> m_shortCounts;
};

} // namespace talwen
