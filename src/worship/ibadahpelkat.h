#pragma once

#include "homeservice.h"
#include "ui/workinglist.h"
#include "worshipsearch.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace talwen {

class DatePicker;
class DBGrid;

// The record of one service of a category ministry on one date, with all its meeting places. The
// meeting places are edited in this connection's working list and stored with the service.
class TFIbadahPelkat : public WorshipEntryWindow {
    Q_OBJECT
public:
    TFIbadahPelkat();
    void searchClick() override;

    // " Ibadah "
    DatePicker* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QComboBox* ComboBox1; // ministry
    QLineEdit* Edit6;     // reading of the meeting place
    // " Validasi Setor Duit "
    QLineEdit* Edit2; // board member's NIJ
    QPushButton* SpeedButton4;
    QLineEdit* Edit3; // board member's name
    // " Wilayah ": the meeting place
    QComboBox* ComboBox2; // region
    QComboBox* ComboBox6; // place
    QComboBox* ComboBox5; // class
    QComboBox* ComboBox4; // host kind
    QLineEdit* Edit4;     // host's NIJ
    QPushButton* SpeedButton1;
    QLineEdit* Edit5;     // host's name
    QComboBox* ComboBox3; // preacher kind
    QLineEdit* Edit7;     // preacher's number
    QPushButton* SpeedButton2;
    QLineEdit* Edit8; // preacher's name
    QLineEdit* Edit9; // liturgist's NIJ
    QPushButton* SpeedButton3;
    QLineEdit* Edit13; // liturgist's name
    QLineEdit* Edit10; // PKT's NIJ
    QPushButton* SpeedButton5;
    QLineEdit* Edit14; // PKT's name
    QLineEdit* Edit15; // attendance
    QPlainTextEdit* Memo1;
    QLineEdit* Edit11;    // collection
    QLineEdit* Edit12;    // thanksgiving offering
    QPushButton* Button1; // "Add"
    QPushButton* Button2; // "Hapus"
    DBGrid* DBGrid1;
    QLabel* Label19; // total collection
    QLabel* Label21; // total thanksgiving

    PreacherChoice* preacher;
    MemberSlot *host, *liturgist, *pkt, *boardPreacher, *validator;

    void ministryChanged();
    void hostKindChanged();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();

    qint64 totalCollection() const { return m_totalCollection; }
    qint64 totalThanksgiving() const { return m_totalThanksgiving; }

    static QStringList classesOf(const QString& ministry);
    static QString missingPlacesMessage();

protected:
    void resetMore() override;
    void takeMore(const TQuery* record) override;
    void keyChanged() override;
    bool readyToSave() override;
    void bindMore(TQuery* q) const override;
    void saveDetails(const QString& key, bool isNew) override;

private:
    void loadPlaces(const QString& key);
    void showPlaces();
    void sumPlaces();
    void showTotals();
    int placeCount() const;

    QString m_key;
    WorkingListGuard m_guard;
    qint64 m_totalCollection = 0;
    qint64 m_totalThanksgiving = 0;
};

class TFCariIbadahPelkat : public WorshipSearchWindow {
    Q_OBJECT
public:
    TFCariIbadahPelkat();

protected:
    void handBack(const TQuery* record) override;
    void print(const TQuery* record) override;
};

// Prints one meeting place of a service.
class TFQRRepIbadahPelkat : public HomePrintout {
public:
    TFQRRepIbadahPelkat();
};

} // namespace talwen
