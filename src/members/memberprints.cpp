/*
 * Copies what the member windows show into the printout structures and opens their previews. The
 * family card takes the detail's six boxes and its photo; the member card takes the entry's family
 * boxes, its registration boxes and its photo.
 */
#include "memberprints.h"

#include "detailjemaat.h"
#include "members/printouts/memberprintouts.h"
#include "penambahanjemaat.h"
#include "ui/edits.h"
#include "ui/photobox.h"

#include <QLineEdit>

namespace talwen {

void printBlankForm(QWidget* parent) {
    previewBlankForm(parent);
}

void printFamilyCard(TFDetailJemaat* detail) {
    FamilyCard card;
    card.nik = detail->Edit1->text();
    card.headName = detail->Edit2->text();
    card.formOfAddress = detail->Edit3->text();
    card.address = detail->Edit4->text();
    card.registered = detail->Edit5->text();
    card.sector = detail->Edit6->text();
    card.photo = detail->Image1->image();
    previewFamilyCard(card, detail);
}

void printMemberCard(TFPenambahanJemaat* entry) {
    MemberCard card;
    // Edit1 and Edit2 hold the family number and head; Edit4 and Edit5 hold the registration
    // number and date.
    card.nik = entry->Edit1->text();
    card.headName = entry->Edit2->text();
    card.registrationNumber = entry->Edit4->text();
    card.registrationDate = entry->Edit5->text();
    card.photo = entry->Image2->image();
    previewMemberCard(card, entry);
}

} // namespace talwen
