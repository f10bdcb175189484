#pragma once

#include "congregation.h"

#include <QStringList>

namespace talwen::demo {

struct Pastor {
    QString nip, name, spouse;
    QStringList children;
    QString birthPlace;
    QDate birth;
    QString status;   // "Aktif", "Mutasi", "Emeritus"
    QString position; // "KMJ", "PJ", "HONORER"
    QDate start, end;
    QString from, decreeIn, to, decreeOut, ktp;
    int photo = 0;
    bool servesOn(const QDate& d) const {
        return d >= start && (status == QLatin1String("Aktif") || d <= end);
    }
};

struct Vicar {
    QString niv, name, birthPlace;
    QDate birth;
    QString term, status; // status "Aktif", "Mutasi", "Peneguhan"
    QDate start, end;
    QString from, decreeIn, to, decreeOut, ktp;
    int photo = 0;
    bool servesOn(const QDate& d) const {
        return d >= start && (status == QLatin1String("Aktif") || d <= end);
    }
};

struct Student {
    QString nim, name, birthPlace;
    QDate birth;
    QString letter, status; // status "Aktif", "Selesai"
    QDate start, end;
    QString campus, ktp;
    int photo = 0;
    bool servesOn(const QDate& d) const { return d >= start && d <= end; }
};

// One term of office of an elder ("Pnt") or deacon ("Dkn").
struct ElderTerm {
    QString nimp;
    int member = -1;
    QString office;
    QString council; // the council's five years, "2022-2027"
    QString periode; // as the window stores it: year of the start, "-", year of the end
    QString status;  // "Aktif" or "Selesai"
    QDate start, end;
    QString reason; // why it ended; empty while active
    int id = 0;     // the row number the database gives it
    bool servesOn(const QDate& d) const { return d >= start && d <= end; }
};

// A seat on the executive board, held by an elder term.
struct BoardSeat {
    int term = -1;
    QString position, status, periode;
    QDate start, end;
};

struct Officers {
    std::vector<Pastor> pastors;
    std::vector<Vicar> vicars;
    std::vector<Student> students;
    std::vector<ElderTerm> terms; // in the order of their numbers
    std::vector<BoardSeat> seats;
    int groups = 0;                            // number of elder groups of the last division
    std::vector<std::pair<int, int>> division; // (term, group) of the last random division
    QDate divisionDay;
};

Officers buildOfficers(Rng rng, Congregation& c, const Span& span);

} // namespace talwen::demo
