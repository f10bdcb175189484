#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace talwen {

// The group numbers of the stored division, ascending, as the group lists offer them.
QStringList storedGroups();

// A typed group number: a whole number, spaces around it allowed. False for anything else.
bool readGroupNumber(const QString& text, int* number);

// One elder term taking part in a random division.
struct DealtTerm {
    qint64 id = 0; // majelis.id
    QString nimp;
};

// Puts the terms of one office into the order in which they are dealt.
using Shuffle = std::function<void(QList<DealtTerm>&)>;

// A fresh random order for every division, also through copies of the shuffle.
Shuffle randomShuffle();
// The same sequence of orders for the same seed and the same terms (tests, and reproducing a
// division). Copies share one engine: each call, through any copy, deals the next order.
Shuffle seededShuffle(quint64 seed);

// The random division of the active elders and deacons into groups 1 to `groups`: the elders in
// shuffled order round the groups from group 1, then the deacons in the same way, again from group
// 1. The division replaces the whole previous one, manual placements included. It runs in one
// transaction: when a statement fails, the previous division stays as it was and the error is
// thrown.
class GroupDivision {
public:
    // Where the division stands: `done` of `total` rows of the current step.
    using Progress = std::function<void(int done, int total)>;

    GroupDivision(int groups, Shuffle shuffle);

    void run(const QString& user, const QDate& day, const Progress& progress = {}) const;

private:
    void divide(const QString& user, const QDate& day, const Progress& progress) const;
    void stage(const QString& office, const Progress& progress) const;

    int m_groups;
    Shuffle m_shuffle;
};

} // namespace talwen
