#pragma once

#include "registrationframe.h"

class QTabWidget;
class QTimeEdit;

namespace talwen {

// "Pendaftaran Perkawinan": a couple registered for the church blessing of their marriage, with
// their baptism and confirmation, the parents or guardian of each, two witnesses, the civil
// registration, the blessing, the pastoral talk and a photo of the couple.
class TFDaftarKawin : public RegistrationWindow {
    Q_OBJECT
public:
    TFDaftarKawin();

    // One side's parents or guardian: the mode ("Orang Tua" / "Wali") and the church status together
    // decide which boxes may be typed into.
    struct Parents {
        QRadioButton *internal, *external, *parents, *guardian;
        QLineEdit *fatherNij, *fatherName, *fatherPlace;
        QLineEdit *motherNij, *motherName, *motherPlace;
        QLineEdit *guardianName, *guardianPlace;
        DatePicker *fatherBorn, *motherBorn, *guardianBorn;
        QPushButton *fatherPick, *motherPick;
    };

    QTabWidget* PageControl1;
    PhotoBox* Image1;
    QPushButton* Button1;       // "Upload"
    QPushButton* Button2;       // "Reset" of the photo
    QPushButton* Button3;       // "Generate Majelis yang Bertugas"
    QLineEdit *Edit41, *Edit45; // witness ages
    Parents groomParents, brideParents;

    void Button1Click();
    void Button2Click();
    void OpenSearch() override;

protected:
    void resetMore() override;
    bool inputAcceptable() override;
    void beforeFill(const TQuery* row) override;

private:
    struct Side {
        QString suffix; // "pria" / "wanita"
        QLineEdit* nij;
        QList<QLineEdit*> boxes; // name, place, job, address, sector, phone, congregation, ...
        DatePicker *born, *baptised, *confirmed;
        QPushButton* pick;
    };
    QWidget* personTab(Side& side, const QString& suffix, int firstEdit, int firstDate, int firstRadio,
                       const QString& pickName);
    QWidget* parentsTab();
    QGroupBox* parentsGroup(Parents& p, const QString& title, const QString& suffix, int firstEdit,
                            int firstDate, int firstRadio, const QString& fatherPickName,
                            const QString& motherPickName);
    QWidget* witnessTab();
    QWidget* serviceTab();
    void applyParents(Parents& p);
    void pickPerson(const Side& side);
    void pickParent(QLineEdit* nij, QLineEdit* name, QLineEdit* place, DatePicker* born);

    Side m_groom, m_bride;
};

class TFCariDaftarNikah : public RegistrationSearchWindow {
    Q_OBJECT
public:
    TFCariDaftarNikah();
    void Button5Click() override;
};

} // namespace talwen
