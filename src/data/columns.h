#pragma once

#include <QString>

namespace talwen {

// Every column of detail_kk (members) and of header_kk (families) except the photo, for lists and
// reports that never show the picture. Selecting all columns of a large register would carry every
// member's photo to the workstation, which makes a report of a few thousand members slow and
// heavy; these lists give the same printed rows without them. With an alias ("d") every column is
// qualified ("d.nij").
QString memberColumnsWithoutPhoto(const QString& alias = {});
QString familyColumnsWithoutPhoto(const QString& alias = {});

} // namespace talwen
