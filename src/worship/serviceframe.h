#pragma once

#include "officerduty.h"
#include "worshipframe.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace talwen {

class ValidationPair;

// What the church services held in the church buildings (Sunday and church-feast services) differ in:
// the hours, a theme box or a list of kinds of service, the order of the preacher kinds and the columns
// that store the kind and the number, whether the pastor picker fills the church box, the sixth offering
// bag, and the officers on duty.
struct ServiceDeclaration {
    WorshipKind kind;
    QStringList hours;
    // Sunday: the theme box "Tema Khotbah" (tema_kotbah). Feast: the list "Jenis Ibadah" (judul_ibadah).
    QString themeCaption;
    QString themeColumn;
    QString themeParam;
    QStringList serviceKinds; // empty: a theme box
    QString readingCaption;   // "Ayat Bacaan" / "Ayat"
    QStringList preacherKinds;
    QString preacherKindColumn;   // "pf" / "sts_pf"
    QString preacherNumberColumn; // "nip_pf" / "pf"
    bool pastorFillsChurch = true;
    bool otherBag = true; // "Kantong Lainnya" (kantong_lainlain, :kll)
    DutyTables duty;
    bool refuseEmptyDuty = true;
};

// The entry window of a Sunday or church-feast service.
class ServiceEntryWindow : public WorshipEntryWindow {
    Q_OBJECT
public:
    // " Ibadah "
    DatePicker* DateTimePicker1;
    QComboBox* ComboBox4;           // hour
    QComboBox* ComboBox1;           // place
    QLineEdit* Edit2;               // reading
    QLineEdit* Edit3 = nullptr;     // theme (Sunday)
    QComboBox* ComboBox5 = nullptr; // kind of service (feast)
    // " Pelayan Firman "
    QComboBox* ComboBox2; // preacher kind
    QLineEdit* Edit21;    // preacher number
    QPushButton* SpeedButton4;
    QLineEdit* Edit4;  // preacher name
    QLineEdit* Edit5;  // preacher's church
    QLineEdit* Edit15; // attendance
    // " Pendukung Ibadah "
    QLineEdit *Edit6, *Edit7, *Edit8, *Edit9, *Edit19, *Edit20;
    // " Persembahan "
    QLineEdit *Edit10, *Edit11, *Edit12, *Edit13, *Edit14;
    QLineEdit* Edit22 = nullptr; // "Kantong Lainnya"
    QPlainTextEdit* Memo1;

    OfficerDuty* duty;
    ValidationPair* validation;
    PreacherChoice* preacher;

protected:
    explicit ServiceEntryWindow(const QString& className, const QString& caption,
                                ServiceDeclaration declaration);

    void resetMore() override;
    void takeMore(const TQuery* record) override;
    void keyChanged() override;
    bool readyToSave() override;
    void checkStored(const QString& key) override;
    void saveDetails(const QString& key, bool isNew) override;

private:
    ServiceDeclaration m_declaration;
};

} // namespace talwen
