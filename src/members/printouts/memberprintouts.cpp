/*
 * Fills a printout layout's named labels and picture from a card's values, then opens that
 * layout's preview over the given parent. The family card's member lines come from the layout's
 * own data set Q4, not from the card. The blank form takes no values and is only previewed.
 */
#include "memberprintouts.h"

#include "members/printouts/qrjemaat.h"
#include "members/printouts/qrjemaatblankokosong.h"
#include "members/printouts/qrjemaatperseorangan.h"
#include "ui/registry.h"

namespace talwen {

void previewFamilyCard(const FamilyCard& card, QWidget* parent) {
    auto* qr = single<TFQRJemaat>();
    qr->QRLabel15->setCaption(card.nik);
    qr->QRLabel16->setCaption(card.headName);
    qr->QRLabel17->setCaption(card.address);
    qr->QRLabel18->setCaption(card.registered);
    // The form of address goes into the narrow slot that the layout places just before the head's
    // name.
    qr->QRLabel19->setCaption(card.formOfAddress);
    qr->QRLabel20->setCaption(card.sector);
    qr->QRImage1->setImage(card.photo);
    // The preview comes last, so it renders the captions and photo set just above.
    qr->preview(parent);
}

void previewMemberCard(const MemberCard& card, QWidget* parent) {
    auto* qr = single<TFQRJemaatPerseorangan>();
    qr->QRLabel15->setCaption(card.nik);
    qr->QRLabel16->setCaption(card.headName);
    qr->QRLabel36->setCaption(card.registrationNumber);
    qr->QRLabel37->setCaption(card.registrationDate);
    qr->QRImage1->setImage(card.photo);
    qr->preview(parent);
}

void previewBlankForm(QWidget* parent) {
    single<TFQRJemaatBlankoKosong>()->preview(parent);
}

} // namespace talwen
