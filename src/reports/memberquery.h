#pragma once

#include "data/columns.h"
#include "data/query.h"

namespace talwen {

// The first lines every member list starts with: families joined with their members. The members'
// photos stay on the server; no member list prints them.
inline void startMemberQuery(TQuery* q) {
    q->clear();
    q->add(QStringLiteral("select h.nik,h.nama_kk,h.tgl_input_daftar,") +
           memberColumnsWithoutPhoto(QStringLiteral("d")) + QStringLiteral(" from header_kk h,detail_kk d"));
    q->add(QStringLiteral("where h.nik=d.nik"));
}

} // namespace talwen
