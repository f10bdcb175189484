#include "duplicatewarning.h"

#include "data/dm.h"
#include "ui/msg.h"

namespace talwen {

namespace {

// How many numbers the question names before it leaves the rest out.
constexpr int kNamed = 3;

// The numbers in a question: "NJ-10000.10000" or "NJ-10000.10000, NJ-10002.10001, …".
QString numbers(const QStringList& keys) {
    QString text = keys.mid(0, kNamed).join(QStringLiteral(", "));
    if (keys.size() > kNamed)
        text += QStringLiteral(", …");
    return text;
}

// A pattern for "like ... escape '!'" that matches exactly the texts starting with `prefix`.
QString startsWith(const QString& prefix) {
    QString escaped = prefix;
    escaped.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    return escaped + QLatin1Char('%');
}

} // namespace

QString comparableText(const QString& text) {
    return text.simplified().toCaseFolded();
}

QStringList livingMembersLike(const QString& fullName, const QDate& born) {
    const QString wanted = comparableText(fullName);
    if (wanted.isEmpty() || !born.isValid())
        return {};
    // The birth date is indexed and narrows the register to a handful of rows; the names are
    // compared here, where spacing and letter case can be ignored.
    TQuery q(QStringLiteral("QDuplicateMember"), DM);
    q.setSql({QStringLiteral("select nij,nama_gabung from detail_kk"),
              QStringLiteral("where tgl_lahir=:tgl and sts_hidup=:sh"), QStringLiteral("order by nij")});
    q.setDate(QStringLiteral("tgl"), born);
    q.setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    q.open();
    QStringList found;
    for (int r = 0; r < q.recordCount(); ++r)
        if (comparableText(q.value(r, 1).toString()) == wanted)
            found << q.value(r, 0).toString();
    return found;
}

QStringList familiesLike(const QString& headName, const QString& address) {
    const QString wanted = comparableText(headName);
    if (wanted.isEmpty())
        return {};
    const QString place = comparableText(address);
    // The indexed name column narrows the families to those whose head's name starts with the same
    // word, and to the few stored with a leading space.
    TQuery q(QStringLiteral("QDuplicateFamily"), DM);
    q.setSql({QStringLiteral("select nik,nama_kk,alamat from header_kk"),
              QStringLiteral("where nama_kk like :nk escape '!' or nama_kk like :sp escape '!'"),
              QStringLiteral("order by nik")});
    q.setText(QStringLiteral("nk"), startsWith(wanted.section(QLatin1Char(' '), 0, 0)));
    q.setText(QStringLiteral("sp"), startsWith(QStringLiteral(" ")));
    q.open();
    QStringList found;
    for (int r = 0; r < q.recordCount(); ++r)
        if (comparableText(q.value(r, 1).toString()) == wanted &&
            comparableText(q.value(r, 2).toString()) == place)
            found << q.value(r, 0).toString();
    return found;
}

bool confirmNewMember(const QString& fullName, const QDate& born) {
    const QStringList found = livingMembersLike(fullName, born);
    return found.isEmpty() ||
           Msg::confirm(QStringLiteral("Data jemaat dengan nama dan tanggal lahir yang sama sudah ada (%1). "
                                       "Tetap simpan?")
                            .arg(numbers(found)));
}

bool confirmNewFamily(const QString& headName, const QString& address) {
    const QStringList found = familiesLike(headName, address);
    return found.isEmpty() ||
           Msg::confirm(QStringLiteral("Data keluarga dengan nama kepala keluarga dan alamat yang sama sudah "
                                       "ada (%1). Tetap simpan?")
                            .arg(numbers(found)));
}

} // namespace talwen
