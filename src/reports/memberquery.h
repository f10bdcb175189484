#pragma once

#include "data/query.h"

namespace talwen {

// The first lines every member list starts with: families joined with their members.
inline void startMemberQuery(TQuery* q) {
    q->clear();
    q->add(QStringLiteral("select h.nik,h.nama_kk,h.tgl_input_daftar,d.* from header_kk h,detail_kk d"));
    q->add(QStringLiteral("where h.nik=d.nik"));
}

} // namespace talwen
