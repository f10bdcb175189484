#pragma once

#include "print/layout.h"

class QWidget;

namespace talwen {

// The receipt of an MPAG payment ("TANDA TERIMA"): one line per paying member of the working list
// (QMPAGTemp), the total in figures and in words, and the name of the user who received the money.
class TFQRKwitansiMPAG : public print::ReportLayout {
public:
    TFQRKwitansiMPAG();

    print::Label* number;     // "Nomor :"
    print::Label* church;     // the receiving church office, and the church under the signature
    print::Label* words;      // the total in words, with " rupiah"
    print::Label* periode;    // the period paid for
    print::Label* total;      // the total as the window shows it
    print::Label* receivedBy; // the name of the logged-in user

    // The words of the total; the box around them grows to hold them.
    void setWords(const QString& text);

private:
    print::Element* element(const QString& name);
    void placeWords(int lines);
};

// Fills the receipt from the working list as it stands and shows the preview.
void printReceipt(QWidget* parent, const QString& number, const QString& periode, const QString& totalText);

} // namespace talwen
