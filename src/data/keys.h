#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace talwen {

class TDM;

// How the keys of one table are numbered: the counter sits at a fixed place in the key text and
// the next key carries the highest stored counter + 1, or the start value in an empty table (or
// an empty group, for member numbers, which count per family).
struct KeyRule {
    QString table;
    QString column;
    QString prefix;        // keys that take part start with this text
    int counterPos = 1;    // 1-based position of the counter in the key
    int counterLength = 5; // digits of the counter
    qint64 start = 10000;
    QString groupColumn; // optional: only rows whose groupColumn equals groupValue
    QString groupValue;
    std::function<QString(qint64 counter)> format;
    // Further tables whose column of the same name holds keys of this series that outlive the
    // records (registrations keep the numbers of deleted families and members).
    QStringList alsoIn;
};

// Highest stored counter + 1 (or the start value). Callers that insert the key use
// Transaction::nextKey, which holds the table's key lock around this and also never gives out a
// number issued before.
qint64 nextCounter(TDM* dm, const KeyRule& rule);

namespace Keys {

// "NK-10000"
KeyRule family();
// "NJ-10000.10000": the family's five digits, then the member counter of that family.
KeyRule member(const QString& nik);
// "REG-10000-05032019"
KeyRule registration(const QDate& day);
// "10000/05032019/BPT", ".../KTS", ".../NKH"
KeyRule baptism(const QDate& day);
KeyRule catechism(const QDate& day);
KeyRule marriage(const QDate& day);
// "100000/05032019/ATT"
KeyRule attestation(const QDate& day);
// "MJ-10000-1" for "Pria", "MJ-10000-2" for "Wanita"; one counter for both.
KeyRule elderTerm(const QString& sex);
// "IM-03032019-10000": prefix "IM-", "IS-", "IP-", "IY-" or "IG-", which also names the table.
KeyRule worship(const QString& prefix, const QDate& day);
// "1000000/MPAG-MRV/2019-2020/05032019"
KeyRule mpagReceipt(const QString& periode, const QDate& day);
// "10000/25032019/PBA"
KeyRule loanForm(const QDate& day);

// The date part of the keys: two-digit day, two-digit month, four-digit year.
QString ddmmyyyy(const QDate& day);

} // namespace Keys
} // namespace talwen
