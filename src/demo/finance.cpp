/*
 * Writes the demo's money records: contribution receipts with one line per member paid for, and
 * lending forms with their out and return lines. Each function forks its own random stream from
 * ctx.root and builds its rows in memory first. The rows are then sorted by date, so the numbers
 * taken from a running counter through Keys rise with the date. They are streamed through
 * BulkInsert, and the row counts go to ctx.counted after finish. A shared helper checks join,
 * death and outgoing-move dates to decide whether a member was on the register on a given day, so
 * nobody pays or borrows before joining or after leaving.
 */
#include "bulkinsert.h"
#include "context.h"
#include "data/keys.h"
#include "wordlists.h"

#include <algorithm>

namespace talwen::demo {

namespace {

// The periods the payment window offers.
const QStringList kPeriods{"2019-2020", "2020-2021", "2021-2022", "2022-2023", "2023-2024", "2024-2025"};

// Was the member on the register on that day?
bool onRegister(const Context& ctx, int member, const QDate& day) {
    // A member with a negative family index is never on the register, and neither is one entered
    // after the day.
    const Member& m = ctx.member(member);
    if (m.family < 0 || m.entered > day)
        return false;
    // A "Meninggal" member counts only strictly before the death date, so on the death day itself
    // the answer is false.
    if (m.life == QLatin1String("Meninggal"))
        return m.death > day;
    // For "Attestasi", the first outgoing move that names the member as main mover or as a
    // follower decides: they count until the day before that move. If no outgoing move names them,
    // control falls through to true.
    if (m.life == QLatin1String("Attestasi")) {
        for (const Move& mv : ctx.c.moves) {
            if (mv.outgoing && (mv.main == member || std::find(mv.followers.begin(), mv.followers.end(),
                                                               member) != mv.followers.end()))
                return mv.date > day;
        }
    }
    return true;
}

} // namespace

// A family pays the contribution of a period once, for all its members, during the period or
// the year after it.
void writeContributions(Context& ctx) {
    Rng rng = ctx.root.fork("mpag");
    const Span& span = ctx.span;
    struct Receipt {
        QDate paid;
        QString periode;
        std::vector<std::pair<QString, qint64>> lines;
    };
    std::vector<Receipt> receipts;
    for (const QString& periode : kPeriods) {
        // A period's window runs from 1 January of its first year, not before span.start, to 31
        // December of the year after its second year, capped at today. Example: "2022-2023" gives
        // 2022-01-01 to 2024-12-31. A period lying wholly outside the span gives from > until and
        // is skipped.
        const QDate from = std::max(span.start, QDate(periode.left(4).toInt(), 1, 1));
        const QDate until = std::min(span.today, QDate(periode.right(4).toInt() + 1, 12, 31));
        if (from > until)
            continue;
        for (const Family& f : ctx.c.families) {
            // Each family pays for a given period with probability 0.7, drawn separately for every
            // period.
            if (!rng.chance(0.7))
                continue;
            // A family registered after the window closes owes nothing for that period.
            const QDate first = std::max(from, f.registered);
            if (first > until)
                continue;
            Receipt r;
            r.paid = rng.date(first, until);
            r.periode = periode;
            // Only members on the register on the payment day get a line, and a receipt left with
            // no lines is dropped below.
            for (int i : f.members) {
                if (!onRegister(ctx, i, r.paid))
                    continue;
                // 88% of lines are 50000; the rest are one of 25000, 75000 or 100000.
                const qint64 amount =
                    rng.chance(0.88) ? 50000 : rng.pick(std::vector<qint64>{25000, 75000, 100000});
                r.lines.emplace_back(ctx.member(i).nij, amount);
            }
            if (!r.lines.empty())
                receipts.push_back(std::move(r));
        }
    }
    // Receipts were built period by period. The stable sort on payment day makes receipt numbers
    // rise with the date, and receipts paid on the same day keep their period-then-family order.
    std::stable_sort(receipts.begin(), receipts.end(),
                     [](const Receipt& a, const Receipt& b) { return a.paid < b.paid; });
    BulkInsert heads(ctx.dm, QStringLiteral("mpag"),
                     {"no_kwitansi", "periode", "tgl_bayar", "total_nominal", "username"});
    BulkInsert lines(ctx.dm, QStringLiteral("mpag_detail"), {"no_kwitansi", "nij", "nominal"});
    // One counter runs across all periods, and each receipt takes the next value, formatted by
    // Keys::mpagReceipt for its period and payment day.
    int counter = 1000000;
    for (const Receipt& r : receipts) {
        const QString number = lit::text(Keys::mpagReceipt(r.periode, r.paid).format(counter++));
        // total_nominal is the sum of the receipt's own detail lines, so the head and its lines
        // agree.
        qint64 total = 0;
        for (const auto& [nij, amount] : r.lines) {
            lines.add({number, lit::text(nij), lit::number(amount)});
            total += amount;
        }
        heads.add({number, lit::text(r.periode), lit::date(r.paid), lit::number(total),
                   lit::text(QStringLiteral("bendahara"))});
    }
    ctx.counted(QStringLiteral("mpag"), heads.finish());
    ctx.counted(QStringLiteral("mpag_detail"), lines.finish());
}

// Members and ministers borrow the church's chairs, tents and sound system; what went out
// comes back on return lines, and a form whose goods are all back is closed.
void writeLending(Context& ctx) {
    Rng rng = ctx.root.fork("lending");
    const Span& span = ctx.span;
    // Span length in years as days over 365. Forms are families/10 per year, clamped to 5..20000.
    // Example: 300 families over 730 days give 300/10*2 = 60 forms.
    const double years = static_cast<double>(span.start.daysTo(span.today)) / 365.0;
    const int forms =
        std::clamp(static_cast<int>(static_cast<double>(ctx.c.families.size()) / 10.0 * years), 5, 20000);
    struct Quantity {
        int lo, hi;
    };
    // Entry k is the quantity range for Words::loanItems()[k]. Items index into this list, so it
    // needs at least as many entries as there are loan items.
    const std::vector<Quantity> quantities{{20, 100}, {2, 10},   {1, 3},  {1, 1}, {1, 1}, {1, 1},
                                           {50, 200}, {50, 200}, {5, 20}, {1, 1}, {2, 4}, {1, 1}};
    // The borrower pool holds members who belong to a family and are 21 or older in today's year;
    // being on the register is checked per form day.
    std::vector<int> adults;
    for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
        const Member& m = ctx.member(i);
        if (m.family >= 0 && m.ageIn(span.today.year()) >= 21)
            adults.push_back(i);
    }
    // Form days are drawn first and then sorted, so the form numbers from the counter rise with
    // the date.
    std::vector<QDate> days;
    for (int k = 0; k < forms; ++k)
        days.push_back(rng.date(span.start, span.today));
    std::sort(days.begin(), days.end());

    BulkInsert heads(ctx.dm, QStringLiteral("pinjam_barang"),
                     {"no_blanko", "tgl", "sts_peminjam", "nij", "nama", "keperluan", "sekpel", "sts_lengkap",
                      "username"});
    BulkInsert lines(ctx.dm, QStringLiteral("pinjam_barang_detail"),
                     {"no_blanko", "nama_barang", "qty", "sts_pinjam", "kondisi_pinjam", "kondisi_kembali"});
    int counter = 10000;
    for (const QDate& day : days) {
        QString kind = QStringLiteral("Jemaat"), number, name;
        int sector = 0;
        // who picks the kind of borrower with weights 85, 8, 4 and 3: 0 is a member, 2 a vicar, 3
        // a student, and 1 (or any case that cannot be served) a pastor.
        const int who = rng.weighted({85, 8, 4, 3});
        int borrower = -1;
        // Up to 8 draws are made to find an adult on the register that day. If all fail, a member
        // form falls through to the pastor branch.
        for (int tries = 0; tries < 8 && borrower < 0 && !adults.empty(); ++tries) {
            const int i = rng.pick(adults);
            if (onRegister(ctx, i, day))
                borrower = i;
        }
        const std::vector<int> vicars = vicarsOn(ctx.o, day);
        const std::vector<int> students = studentsOn(ctx.o, day);
        if (who == 2 && !vicars.empty()) {
            const Vicar& v = ctx.o.vicars[static_cast<std::size_t>(rng.pick(vicars))];
            kind = QStringLiteral("Vikaris");
            number = v.niv;
            name = v.name;
        } else if (who == 3 && !students.empty()) {
            const Student& s = ctx.o.students[static_cast<std::size_t>(rng.pick(students))];
            kind = QStringLiteral("Mahasiswa Praktek");
            number = s.nim;
            name = s.name;
        } else if (who == 0 && borrower >= 0) {
            number = ctx.member(borrower).nij;
            name = ctx.member(borrower).fullName();
            sector = ctx.sectorOf(borrower);
        } else {
            // ministers have no sector; the form stores 0 for them
            const Pastor& p = pastorOn(ctx.o, day, rng);
            kind = QStringLiteral("Pendeta");
            number = p.nip;
            name = p.name;
        }

        // The indices of all loan items are shuffled and the first rng.range(1, 4) are kept, so
        // one form never lists the same goods twice.
        std::vector<int> items(Words::loanItems().size());
        for (int k = 0; k < static_cast<int>(items.size()); ++k)
            items[static_cast<std::size_t>(k)] = k;
        rng.shuffle(items);
        items.resize(static_cast<std::size_t>(rng.range(1, 4)));
        // Forms older than 14 days before today have every item returned; newer ones return each
        // item with probability 0.4.
        const bool old = day < span.today.addDays(-14);
        const QString form = lit::text(Keys::loanForm(day).format(counter++));
        bool allBack = true;
        std::vector<QStringList> returns;
        for (int item : items) {
            const Quantity q = quantities[static_cast<std::size_t>(item)];
            const int qty = rng.range(q.lo, q.hi);
            const QString goods = Words::loanItems()[item];
            // A return line repeats the out line's quantity and out condition, and adds a return
            // condition from Words::returnConditions.
            const QString out = rng.chance(0.8) ? QStringLiteral("Baik") : QStringLiteral("Baik, lengkap");
            lines.add({form, lit::text(goods), lit::number(qty), lit::text(QStringLiteral("PINJAM")),
                       lit::text(out), lit::text(QString())});
            if (old || rng.chance(0.4))
                returns.push_back({form, lit::text(goods), lit::number(qty),
                                   lit::text(QStringLiteral("KEMBALI")), lit::text(out),
                                   lit::text(rng.pick(Words::returnConditions()))});
            else
                allBack = false;
        }
        // Return lines are added after all out lines of the form, so a form's PINJAM rows come
        // before its KEMBALI rows.
        for (const QStringList& r : returns)
            lines.add(r);
        // sts_lengkap is "Ya" only when every item of the form came back.
        heads.add({form, lit::date(day), lit::text(kind), lit::text(number), lit::text(name),
                   lit::text(rng.pick(Words::loanPurposes())), lit::number(sector),
                   lit::text(allBack ? QStringLiteral("Ya") : QStringLiteral("Tidak")),
                   lit::text(QStringLiteral("sekretariat"))});
    }
    ctx.counted(QStringLiteral("pinjam_barang"), heads.finish());
    ctx.counted(QStringLiteral("pinjam_barang_detail"), lines.finish());
}

} // namespace talwen::demo
