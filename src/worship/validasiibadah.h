#pragma once

#include "ui/window.h"

#include <QObject>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talwen {

class PickedRow;
class TQuery;
class StatusPanels;

// Wrong PINs are counted per elder term on the server: after five in a row the term is locked for
// fifteen minutes on every workstation, also when the program is started again.
namespace PinLockout {
constexpr int MaxTries = 5;
constexpr int LockMinutes = 15;
// Minutes until the term may try again; 0 when it is not locked.
int minutesLeft(const QString& nimp);
// Counts a wrong PIN; true when this one locked the term.
bool countFailure(const QString& nimp);
void clear(const QString& nimp);
QString lockedMessage(int minutes);
} // namespace PinLockout

// The PIN dialog: an elder confirms with the PIN of his term, to validate a worship record or to open
// a validated one from a search window. The PIN is checked against the stored hash, never in SQL.
class TFValidasiIbadah : public TalwenWindow {
    Q_OBJECT
public:
    TFValidasiIbadah();

    QLabel* Label5;       // the elder line "Pnt. NAME"
    QLineEdit* Edit1;     // the PIN
    QPushButton* Button1; // "OK"
    QPushButton* Button2; // "Cancel"
    StatusPanels* StatusBar1;

    void Button1Click();

    // Asks the elder of this term for the PIN; true when it was right. An empty term matches no PIN.
    static bool confirm(const QString& nimp, const QString& elderLine);
    // The elder chosen in the elder picker (its row holds nimp, pnt_dkn and nama_gabung).
    static bool confirmChosen(const PickedRow& row);
    // Opening a validated record: the validator is found with the lookup (on Q1, its :ni bound to
    // value; the row holds nimp, pnt_dkn and nama_gabung). Without a row the line reads ". " and no
    // PIN can match.
    static bool confirmValidator(const QStringList& lookup, const QString& value);

    // The lookup of a Sunday or feast record's P1 validator by NIMP.
    static QStringList elderByNimp();
    // A Sunday or feast record opens from its search window as it is, or after the PIN of its P1
    // validator where it has one.
    static bool mayOpenService(const TQuery* record);

private:
    QString m_nimp;
};

// The " Validasi " group of the Sunday and feast windows: "Validasi P1" and "Validasi P5" with their
// "..." buttons and check boxes. P5 comes first; P1 only after it, and by another elder term, so
// that two people confirm the record.
class ValidationPair : public QObject {
    Q_OBJECT
public:
    // p1 and p5 are the window's boxes of validasi_1 and validasi_2.
    ValidationPair(QGroupBox* group, QLineEdit* p1, QLineEdit* p5);

    QLineEdit* Edit16;         // "Validasi P1"
    QPushButton* SpeedButton1; // its "..."
    QCheckBox* CheckBox1;
    QLineEdit* Edit17; // "Validasi P5"
    QPushButton* SpeedButton2;
    QCheckBox* CheckBox2;

    void reset();
    void SpeedButton1Click();
    void SpeedButton2Click();

    static QString sameElderMessage();

    // True when "Validasi P1" was given in this window, through its elder's PIN, since the reset.
    bool finalGivenHere() const { return m_finalByPin; }
    // A record was loaded: what it holds was not given here.
    void loaded() { m_finalByPin = false; }

private:
    void validate(QLineEdit* box, QLineEdit* other);
    void showState();

    bool m_finalByPin = false;
};

} // namespace talwen
