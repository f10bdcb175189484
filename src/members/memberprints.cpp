#include "memberprints.h"

#include "ui/msg.h"

namespace talwen {

namespace {
void notYet() {
    Msg::info(QStringLiteral("Maaf...Fasilitas Print belum tersedia"));
}
} // namespace

void printBlankForm() {
    notYet();
}

void printFamilyCard(const TFDetailJemaat&) {
    notYet();
}

void printMemberCard(const TFPenambahanJemaat&) {
    notYet();
}

} // namespace talwen
