#pragma once

#include "print/report.h"

namespace talwen::print {
class ReportLayout;
}

namespace talwen {

// The title band of the member card and the registration form: the church header with the title
// (and a subtitle), a picture at the right and the lines "NIK" / "No.Registrasi" and
// "Nama Kepala Keluarga" / "Tgl.Registrasi". Returns the height used.
double addCardHeader(print::ReportLayout& layout, print::Band& band, const QString& subtitle,
                     const print::Picture* photo, const print::Label* nik, const print::Label* head,
                     const print::Label* regNo, const print::Label* regDate);

// The entries of the member card and of the empty registration form: three columns of
// "caption : value", the baptism, confirmation and marriage block, and the footnote on the family
// positions. With `blank` the values stay empty for handwriting and the captions carry the choices
// to write in. Placed into `band` from `top`; returns the height used.
double addMemberEntries(print::Band& band, double top, double width, bool blank);

} // namespace talwen
