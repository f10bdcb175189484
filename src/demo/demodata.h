#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace talwen {
class TDM;
}

namespace talwen::demo {

// What `talwen-admin demo-data` is asked for.
struct Options {
    int families = 300;
    int years = 2;
    std::uint64_t seed = 1;
    bool force = false; // replace what the database already holds
};

// Empty when the options can be used, otherwise the message for the user.
QString validate(const Options& options);

struct Result {
    QDate today;                                  // the server's date the congregation was made for
    std::vector<std::pair<QString, qint64>> rows; // rows written per table
};

// Fills a database with a demo congregation: families and members, officers, sacraments and
// attestations, worship records with offerings, contributions and loans, all numbered as the
// program numbers them, so its windows go on numbering after the demo. Everything is written in
// one transaction: on any error, and when it refuses because the database is not empty, the
// database is left as it was.
class Generator {
public:
    explicit Generator(TDM* dm);
    void setProgress(std::function<void(const QString&)> progress) { m_progress = std::move(progress); }

    // False with *error when refused or failed.
    bool run(const Options& options, Result* result, QString* error);

    // The tables the demo fills; the database must hold none of their rows unless forced.
    static const QStringList& contentTables();

private:
    TDM* m_dm;
    std::function<void(const QString&)> m_progress;
};

} // namespace talwen::demo
