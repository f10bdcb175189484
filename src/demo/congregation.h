#pragma once

#include "random.h"

#include <QDate>
#include <QString>
#include <vector>

namespace talwen::demo {

// The church record as the church setup stores it (upper case) and the fixed text the baptism
// registration writes as the place of baptism.
inline const QString kChurchName = QStringLiteral("MARVOSTA KELPAS");
inline const QString kBaptismPlace = QStringLiteral("ORNA Marvosta KELPAS");
inline const QString kChurchAddress = QStringLiteral("Jl. Soran Raya No. 1, Soran Utara, Kalindra");

// The days the demo covers: its records of services, registrations and payments lie between
// start and today; families and people may be older.
struct Span {
    QDate start;
    QDate today;
    bool contains(const QDate& d) const { return d.isValid() && d >= start && d <= today; }
};

struct Member {
    int family = -1;
    QString nij;
    QString first, middle, last; // upper case, middle may be empty
    QString sex;                 // "Pria" / "Wanita"
    QString stsKel;              // position in the family
    QDate birth;
    QString birthPlace;
    QDate entered; // tgl_input: the day the member was entered
    QDate baptism; // invalid: not baptised ("BELUM")
    QString baptismPlace;
    QDate confirmation; // invalid: not confirmed
    QString confirmationPlace;
    QDate marriage; // invalid: not married
    QString marriagePlace;
    bool blessedHere = false; // the marriage was registered and blessed in this congregation
    QString life = QStringLiteral("Hidup");
    QDate death;
    QString deathPlace;
    QString suku, phone, email, idCard, idNumber, blood, education, major, title, job, language, skill;
    QString citizenship = QStringLiteral("WNI");
    int photo = -1; // own portrait (index into the pool); -1: the default photo
    int spouse = -1, father = -1, mother = -1;
    QString registration; // no_reg, empty for members entered before the register was kept
    QString pelkat;

    QString fullName() const { return first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last; }
    int ageIn(int year) const { return year - birth.year(); }
    bool living() const { return life == QLatin1String("Hidup"); }
};

struct Family {
    QString nik;
    int head = -1;
    QString title; // "BPK", "IBU", "SDR", "SDRi"
    QString address;
    QDate registered;
    int sector = 1;
    int photo = -1;           // family picture variant, -1: the default photo
    std::vector<int> members; // in the order they were entered
    QString origin;           // the congregation the family belonged to before
    bool showcase = false;    // kept whole and living so every ministry is represented
};

// A family or a person moving out of the congregation (outgoing) or into it (incoming).
struct Move {
    bool outgoing = true;
    QDate date;
    int family = -1;
    int main = -1;              // the main person (member index)
    std::vector<int> followers; // member indexes
    QString church;             // the congregation moved to or from
    QString oldAddress, newAddress, letter;
};

struct Congregation {
    std::vector<Family> families;
    std::vector<Member> members;
    std::vector<Move> moves;
};

// The category ministry the daily assignment gives a member of that age, marital state and sex;
// empty where the assignment leaves the category unchanged.
QString ministryFor(int age, const QString& married, const QString& sex);

// How a member who moves with the head of the family is related to the head, in the words of
// the attestation's list; empty where the list has no word for it.
QString relationToHead(const Member& member);

// Registration numbers run out at 99999; the demo leaves the rest of the range to the program.
constexpr int kMaxRegistrations = 80000;
constexpr int kMaxFamilies = 80000;
// Portraits drawn per congregation; members and officers with a photo share them.
constexpr int kPortraits = 48;

Congregation buildCongregation(Rng rng, int families, const Span& span);

// The next Sunday on or after the day.
QDate sundayFrom(const QDate& day);
QString ddmmyyyy(const QDate& day);

} // namespace talwen::demo
