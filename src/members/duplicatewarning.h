#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace talwen {

// A name or an address as people compare them: no spaces at either end, one space between words,
// letter case ignored.
QString comparableText(const QString& text);

// Living members with this full name and date of birth, by member number.
QStringList livingMembersLike(const QString& fullName, const QDate& born);
// Families whose head has this name and who live at this address, by family number.
QStringList familiesLike(const QString& headName, const QString& address);

// Asked before a new member or a new family is written: when the register already holds one that
// looks the same, the user decides whether to save anyway. True: go on with the save. Call these
// outside the save's transaction, so that no lock is held while the question waits.
bool confirmNewMember(const QString& fullName, const QDate& born);
bool confirmNewFamily(const QString& headName, const QString& address);

} // namespace talwen
