#include "namesearch.h"

#include "data/dm.h"

#include <QRegularExpression>

namespace talwen {

namespace {

const QRegularExpression& fromDetailKk() {
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+detail_kk\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A text in a "like" pattern that matches only itself.
QString likeLiteral(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

qsizetype characters(const QString& text) {
    return text.toUcs4().size();
}

} // namespace

QStringList MemberNameSearch::literalsOf(const QString& likePattern) {
    QStringList literals;
    QString current;
    for (qsizetype i = 0; i < likePattern.size(); ++i) {
        const QChar c = likePattern.at(i);
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            if (!current.isEmpty())
                literals << current;
            current.clear();
        } else if (c == QLatin1Char('\\') && i + 1 < likePattern.size()) {
            // The escaped character stands for itself; a backslash at the very end is itself.
            current += likePattern.at(++i);
            if (likePattern.at(i).isHighSurrogate() && i + 1 < likePattern.size())
                current += likePattern.at(++i);
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        literals << current;
    return literals;
}

QStringList MemberNameSearch::piecesOf(const QStringList& literals) {
    QStringList pieces;
    auto add = [&pieces](const QString& piece) {
        if (!pieces.contains(piece, Qt::CaseInsensitive))
            pieces << piece;
    };
    for (const QString& literal : literals) {
        const QList<uint> text = literal.toUcs4();
        if (text.size() < 3)
            continue;
        // Pieces side by side cover the whole text; the last one ends where the text ends.
        for (qsizetype at = 0; at + 3 <= text.size(); at += 3)
            add(QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData() + at), 3));
        add(QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData() + text.size() - 3), 3));
    }
    constexpr int kMost = 4;
    if (pieces.size() <= kMost)
        return pieces;
    QStringList spread;
    for (int i = 0; i < kMost; ++i)
        spread << pieces.at(i * (pieces.size() - 1) / (kMost - 1));
    return spread;
}

bool MemberNameSearch::serves(const MemberPick& request) {
    return fromDetailKk().match(request.select).hasMatch();
}

int MemberNameSearch::shortCount(const QString& literal) {
    const QString key = literal.toUpper();
    if (const auto known = m_shortCounts.constFind(key); known != m_shortCounts.cend())
        return *known;
    const int count =
        DM->scalar(QStringLiteral("select count(*) from (select 1 from cari_nama where potongan like :cp "
                                  "limit %1) x")
                       .arg(kFewNames),
                   {{QStringLiteral("cp"), likeLiteral(literal) + QLatin1Char('%')}})
            .toInt();
    m_shortCounts.insert(key, count);
    return count;
}

void MemberNameSearch::prepare(TQuery* q, const MemberPick& request, const QString& namePattern) {
    const QStringList literals = literalsOf(namePattern);
    const QStringList pieces = piecesOf(literals);
    QString longest;
    for (const QString& literal : literals) {
        if (characters(literal) > characters(longest))
            longest = literal;
    }

    if (pieces.isEmpty()) {
        q->add(request.select);
    } else {
        // The rarest piece leads (the server knows how many names have each), the others narrow
        // it down, and only then are the members' rows read.
        const QString select = request.select.trimmed();
        q->add(select.left(fromDetailKk().match(select).capturedStart()).trimmed());
        QString from = QStringLiteral("from (cari_nama c1");
        for (int i = 2; i <= pieces.size(); ++i)
            from += QStringLiteral(" join cari_nama c%1 on c%1.id=c1.id and c%1.potongan=:cp%1").arg(i);
        q->add(from + QStringLiteral(") straight_join detail_kk on detail_kk.id=c1.id"));
    }
    q->add(request.nameCondition);
    for (const QString& line : request.filter)
        q->add(line);
    if (!pieces.isEmpty()) {
        q->add(QStringLiteral("and c1.potongan=:cp1"));
        for (int i = 0; i < pieces.size(); ++i)
            q->setText(QStringLiteral("cp%1").arg(i + 1), pieces.at(i));
    } else if (!longest.isEmpty() && shortCount(longest) < kFewNames) {
        // A short text few names have: those names alone. A short text many names have is found
        // soon enough by reading the register in its order.
        q->add(QStringLiteral("and detail_kk.id in (select id from cari_nama where potongan like :cp)"));
        q->setText(QStringLiteral("cp"), likeLiteral(longest) + QLatin1Char('%'));
    }
    q->add(QStringLiteral("order by detail_kk.id"));

    q->setText(QStringLiteral("ng"), namePattern);
    for (const auto& [name, value] : std::as_const(request.params))
        q->setText(name, value);
}

} // namespace talwen
