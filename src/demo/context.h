#pragma once

#include "congregation.h"
#include "officers.h"
#include "photos.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <map>

namespace talwen {
class TDM;
}

namespace talwen::demo {

// Everything one run of the generator shares between its parts.
struct Context {
    TDM* dm = nullptr;
    Span span;
    Rng root{1};
    Congregation c;
    Officers o;
    PhotoPool photos;
    std::vector<QString> portraitLiterals;        // hex literals of the pool's portraits
    QString pinHash;                              // the elders' PIN, hashed once
    QString passwordHash;                         // the demo users' password, hashed once
    std::vector<std::pair<QString, qint64>> rows; // rows written per table, in writing order
    std::function<void(const QString&)> progress;

    const Member& member(int i) const { return c.members[static_cast<std::size_t>(i)]; }
    const Family& familyOf(int member) const {
        return c.families[static_cast<std::size_t>(c.members[static_cast<std::size_t>(member)].family)];
    }
    int sectorOf(int member) const { return familyOf(member).sector; }
    // The photo column of a member's own row: the portrait, or the session's copy of the
    // default photo.
    QString memberPhoto(int member) const;
    void counted(const QString& table, qint64 n) { rows.emplace_back(table, n); }
    void say(const QString& text) const {
        if (progress)
            progress(text);
    }
};

// Session variables holding the default photos once they are stored, so that thousands of rows
// can copy them on the server instead of sending the bytes again.
inline const QString kDefaultPhotoVar = QStringLiteral("@talwen_demo_foto");
inline const QString kDefaultCoupleVar = QStringLiteral("@talwen_demo_foto_nikah");

// The demo's user accounts (all with the same demo password).
inline const QString kDemoPassword = QStringLiteral("demo");
// The PIN of every elder term of the demo.
inline const QString kDemoPin = QStringLiteral("12345");

// Who serves on a day: indexes into the officer lists.
std::vector<int> pastorsOn(const Officers& o, const QDate& day);
std::vector<int> vicarsOn(const Officers& o, const QDate& day);
std::vector<int> studentsOn(const Officers& o, const QDate& day);
std::vector<int> termsOn(const Officers& o, const QDate& day);
// A pastor serving on the day (the presiding one when no other serves).
const Pastor& pastorOn(const Officers& o, const QDate& day, Rng& rng);

// A person who is not a member (parents from elsewhere, witnesses, guests): an upper-case name.
QString outsiderName(Rng& rng, bool man);

void writeSetup(Context& ctx);
void writePeople(Context& ctx);
void writeOfficers(Context& ctx);
void writeSacraments(Context& ctx);
void writeAttestations(Context& ctx);
void writeWorship(Context& ctx);
void writeContributions(Context& ctx);
void writeLending(Context& ctx);

// The demo users' names and categories, and which menus each category may open.
struct DemoUser {
    QString username;
    QString category;
};
const std::vector<DemoUser>& demoUsers();

} // namespace talwen::demo
