#pragma once

class QWidget;

namespace talwen {

class TFDetailJemaat;
class TFPenambahanJemaat;

// The member printouts as the windows start them, each as a modal print preview.
// The empty registration form ("Print Blanko Kosong").
void printBlankForm(QWidget* parent);
// The family card of the family detail: its six boxes and photo, the members loaded in Q4.
void printFamilyCard(TFDetailJemaat* detail);
// The member card of the member entry: the member loaded in Q5, the entry's boxes and photo.
void printMemberCard(TFPenambahanJemaat* entry);

} // namespace talwen
