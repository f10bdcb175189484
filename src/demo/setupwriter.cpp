/*
 * Seeds the setup tables a demo database needs: the church row, default photos, one annual theme
 * per year, demo login accounts and their menu rights. writeSetup fills each table through a
 * BulkInsert and hands what finish() returns to ctx.counted under that table's name. Right after
 * their insert, the default photos are copied into SQL variables, which memberPhoto names for
 * members without a portrait. demoUsers and rights share the category codes that tie each account
 * to its menus.
 */
#include "bulkinsert.h"
#include "context.h"
#include "data/dm.h"
#include "wordlists.h"

namespace talwen::demo {

// Eight accounts with one category code each; every code also keys an entry of rights(), so each
// account receives a menu list.
const std::vector<DemoUser>& demoUsers() {
    static const std::vector<DemoUser> users{
        {QStringLiteral("kakantor"), QStringLiteral("20")},
        {QStringLiteral("sekretariat"), QStringLiteral("30")},
        {QStringLiteral("bendahara"), QStringLiteral("40")},
        {QStringLiteral("kmj"), QStringLiteral("50")},
        {QStringLiteral("pj"), QStringLiteral("60")},
        {QStringLiteral("phmj"), QStringLiteral("70")},
        {QStringLiteral("majelis"), QStringLiteral("80")},
        {QStringLiteral("bppj"), QStringLiteral("90")},
    };
    return users;
}

// A non-negative photo indexes portraitLiterals. A negative one yields the name of the SQL
// variable assigned in writeSetup, so SQL built from it only resolves after that SET has run.
QString Context::memberPhoto(int member) const {
    const int photo = c.members[static_cast<std::size_t>(member)].photo;
    return photo >= 0 ? portraitLiterals[static_cast<std::size_t>(photo)] : kDefaultPhotoVar;
}

namespace {

// Which menus each demo category may open (the administrator has them all already).
const std::vector<std::pair<QString, QStringList>>& rights() {
    // Each pair yields one hak_akses row per menu, 37 rows in all; code 40, for instance, gives
    // three.
    static const std::vector<std::pair<QString, QStringList>> list{
        {"20",
         {"Master", "Warga Jemaat", "Majelis", "Attestasi Pindah", "Peminjaman Barang", "Pembayaran MPAG",
          "Ibadah", "Pendaftaran", "Report"}},
        {"30", {"Warga Jemaat", "Attestasi Pindah", "Peminjaman Barang", "Ibadah", "Pendaftaran", "Report"}},
        {"40", {"Pembayaran MPAG", "Ibadah", "Report"}},
        {"50", {"Master", "Warga Jemaat", "Majelis", "Ibadah", "Pendaftaran", "E-Vote", "Report"}},
        {"60", {"Warga Jemaat", "Ibadah", "Pendaftaran", "Report"}},
        {"70", {"Majelis", "Ibadah", "E-Vote", "Report"}},
        {"80", {"Ibadah", "Report"}},
        {"90", {"Pembayaran MPAG", "Report"}},
    };
    return list;
}

} // namespace

void writeSetup(Context& ctx) {
    TDM* dm = ctx.dm;
    BulkInsert church(dm, QStringLiteral("gereja"), {"nama_gereja", "alamat"});
    church.add({lit::text(kChurchName), lit::text(kChurchAddress)});
    ctx.counted(QStringLiteral("gereja"), church.finish());

    BulkInsert photos(dm, QStringLiteral("foto_default"), {"foto", "foto_nikah"});
    photos.add({lit::blob(ctx.photos.defaultPhoto), lit::blob(ctx.photos.defaultCouple)});
    ctx.counted(QStringLiteral("foto_default"), photos.finish());
    // Runs after the foto_default insert so both subqueries find its single row, and LIMIT 1 keeps
    // each assignment to one value.
    dm->execDirect(QStringLiteral("SET %1 = (SELECT foto FROM foto_default LIMIT 1), "
                                  "%2 = (SELECT foto_nikah FROM foto_default LIMIT 1)")
                       .arg(kDefaultPhotoVar, kDefaultCoupleVar));

    // one theme a year, the current year's is shown in the main window
    BulkInsert themes(dm, QStringLiteral("tema_tahunan"), {"periode", "tema", "aktif", "username"});
    const QStringList& sentences = Words::annualThemes();
    Rng rng = ctx.root.fork("themes");
    // The random offset shifts which sentence the first year gets. Consecutive years still take
    // consecutive sentences, wrapping only once every sentence in the list has been used.
    const int offset = rng.below(static_cast<int>(sentences.size()));
    // Periods are written as y-(y+1), so starting at start.year()-1 yields a period that ends in
    // the span's first year; only the period starting in today's year gets aktif set to Ya.
    for (int y = ctx.span.start.year() - 1; y <= ctx.span.today.year(); ++y) {
        themes.add({lit::text(QStringLiteral("%1-%2").arg(y).arg(y + 1)),
                    lit::text(sentences[(y + offset) % sentences.size()]),
                    lit::text(y == ctx.span.today.year() ? QStringLiteral("Ya") : QString()),
                    lit::text(QStringLiteral("admin"))});
    }
    ctx.counted(QStringLiteral("tema_tahunan"), themes.finish());

    // the accounts are named after the people who hold them where the demo has such a person
    QHash<QString, QString> names{
        {"kakantor", "KEPALA KANTOR SEKRETARIAT"},
        {"sekretariat", "SEKRETARIAT JEMAAT"},
        {"bendahara", "BENDAHARA JEMAAT"},
        {"bppj", "BADAN PEMERIKSA PERBENDAHARAAN JEMAAT"},
    };
    // QHash::insert replaces an existing key, so the last active KMJ pastor in the list names kmj,
    // while the contains check keeps the first active PJ.
    for (const Pastor& p : ctx.o.pastors) {
        if (p.status == QLatin1String("Aktif") && p.position == QLatin1String("KMJ"))
            names.insert(QStringLiteral("kmj"), p.name);
        if (p.status == QLatin1String("Aktif") && p.position == QLatin1String("PJ") && !names.contains("pj"))
            names.insert(QStringLiteral("pj"), p.name);
    }
    for (const BoardSeat& s : ctx.o.seats) {
        if (s.status == QLatin1String("Aktif") && s.position == QLatin1String("Ketua I"))
            names.insert(
                QStringLiteral("phmj"),
                ctx.member(ctx.o.terms[static_cast<std::size_t>(s.term)].member).fullName().simplified());
    }
    // The contains check makes the first active elder term name majelis.
    for (const ElderTerm& t : ctx.o.terms) {
        if (t.status == QLatin1String("Aktif") && !names.contains("majelis"))
            names.insert(QStringLiteral("majelis"), ctx.member(t.member).fullName().simplified());
    }
    // an account of the same name made by hand is left as it is
    BulkInsert users(dm, QStringLiteral("user"), {"nama", "username", "pswd", "id_kategori", "active"}, true);
    // An account with no entry in names falls back to its username in capitals, such as PJ when no
    // active PJ pastor exists.
    for (const DemoUser& u : demoUsers())
        users.add({lit::text(names.value(u.username, u.username.toUpper())), lit::text(u.username),
                   lit::text(ctx.passwordHash), lit::text(u.category), lit::text(QStringLiteral("T"))});
    ctx.counted(QStringLiteral("user"), users.finish());

    BulkInsert access(dm, QStringLiteral("hak_akses"), {"id_kategori", "menu"}, true);
    for (const auto& [category, menus] : rights()) {
        for (const QString& menu : menus)
            access.add({lit::text(category), lit::text(menu)});
    }
    ctx.counted(QStringLiteral("hak_akses"), access.finish());
}

} // namespace talwen::demo
