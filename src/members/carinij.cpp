/*
 * The member picker fills its list and handles the chosen row according to the request of one
 * caller. pick keeps that request in m_request for a single modal run and drops it afterwards. The
 * overrides below read *m_request without checking, so they only work while runPick is running. A
 * request that MemberNameSearch serves is searched through it. Any other request has its SQL built
 * from its own select, name condition and filter lines.
 */
#include "carinij.h"

#include "ui/msg.h"
#include "ui/registry.h"

namespace talwen {

TFCariNIJ::TFCariNIJ(QWidget* parent)
    : PickerFrame(QStringLiteral("TFCariNIJ"), QStringLiteral("#Cari NIJ"), QStringLiteral("Cari NIJ"),
                  {{QStringLiteral("nij"), QStringLiteral("NIJ"), 110},
                   {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 240, false, true},
                   {QStringLiteral("sekpel"), QStringLiteral("SekPel"), 50}},
                  Placement::OverCaller, parent) {}

bool TFCariNIJ::pick(const MemberPick& request) {
    m_request = request;
    // Reset before each run so that the name search of an earlier caller plays no part in this
    // one.
    m_nameSearch.reset();
    const bool chosen = runPick();
    // Dropped once runPick returns; after this the overrides must not be called until the next
    // pick.
    m_request.reset();
    return chosen;
}

QString TFCariNIJ::openingPrompt() const {
    return m_request->prompt;
}

int TFCariNIJ::searchPageRows() const {
    // Only requests that MemberNameSearch serves get its page size; every other request gets 0.
    return MemberNameSearch::serves(*m_request) ? MemberNameSearch::kPageRows : 0;
}

void TFCariNIJ::prepareSearch(TQuery* q, const QString& namePattern) {
    if (MemberNameSearch::serves(*m_request)) {
        m_nameSearch.prepare(q, *m_request, namePattern);
        return;
    }
    // The order is select, then name condition, then each filter line. The typed pattern binds
    // ":ng", and after it every name/value pair of the request's params is bound as text.
    q->add(m_request->select);
    q->add(m_request->nameCondition);
    for (const QString& line : std::as_const(m_request->filter))
        q->add(line);
    q->setText(QStringLiteral("ng"), namePattern);
    for (const auto& [name, value] : std::as_const(m_request->params))
        q->setText(name, value);
}

bool TFCariNIJ::choose(TQuery* list) {
    // Works on a copy, so the handling below does not depend on m_request while the caller's
    // callbacks run.
    const MemberPick request = *m_request;
    // With no rows, a request that carries a refuseEmpty message shows it and returns false.
    // Otherwise the onEmpty writes are applied and chosen gets an empty PickedRow.
    if (list->isEmpty()) {
        if (!request.refuseEmpty.isEmpty()) {
            Msg::error(request.refuseEmpty);
            return false;
        }
        applyEmptyChoice(request.onChoice, request.onEmpty);
        if (request.chosen)
            request.chosen(PickedRow{});
        return true;
    }
    PickedRow row(list);
    QStringList missing;
    // Collects, once each, the columns that the writes read but the list row lacks. If two writes
    // read "alamat" and the row has no "alamat", missing is ["alamat"], fetched from detail_kk by
    // "nij".
    for (const PickWrite& write : request.onChoice) {
        if (write.source == PickWrite::Source::Column && !row.has(write.value) &&
            !missing.contains(write.value))
            missing << write.value;
    }
    row.fetch(QStringLiteral("detail_kk"), QStringLiteral("nij"), missing);
    // beforeChoice runs before any write reaches the caller, and chosen runs after all of them.
    if (request.beforeChoice)
        request.beforeChoice();
    for (const PickWrite& write : request.onChoice)
        applyPickWrite(write, row);
    if (request.chosen)
        request.chosen(row);
    return true;
}

bool pickMember(const MemberPick& request) {
    // Every caller shares the one picker window that single returns.
    return single<TFCariNIJ>()->pick(request);
}

} // namespace talwen
