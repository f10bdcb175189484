#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace talwen {

// Starting the member printouts from the member windows, each as a modal print preview.

// "Print Keluarga" of the family detail: the six boxes and the photo of the family; the member lines
// are the family's member list as the detail loaded it into Q4.
struct FamilyCard {
    QString nik;
    QString headName;
    QString address;
    QString registered; // registration date as the box shows it
    QString formOfAddress;
    QString sector;
    QImage photo;
};
void previewFamilyCard(const FamilyCard& card, QWidget* parent = nullptr);

// "Print Perorangan" of the member entry, after the entry has opened the member on Q5
// ("select * from detail_kk" / "where nij=:ni"): the entry's boxes and photo.
struct MemberCard {
    QString nik;
    QString headName;
    QString registrationNumber;
    QString registrationDate;
    QImage photo;
};
void previewMemberCard(const MemberCard& card, QWidget* parent = nullptr);

// "Print Blanko Kosong" of the family window.
void previewBlankForm(QWidget* parent = nullptr);

} // namespace talwen
