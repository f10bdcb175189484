#pragma once

#include "data/dm.h"
#include "data/settings.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>

namespace talwen::test {

// A fresh database with the full schema on the run's test server, connected through its own data
// module, which also becomes the global DM. Dropped again when the object goes.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    TDM* dm() const { return m_dm.get(); }
    const ConnectionSettings& settings() const { return m_settings; }
    // A second data module on the same database, as another workstation would have.
    std::unique_ptr<TDM> connectAnother() const;

    // The test server's settings for a database name (the database need not exist).
    static ConnectionSettings serverSettings(const QString& database);

    // Runs a statement on this database (setup of a test); throws DbError on failure.
    void exec(const QString& statement) const;
    // The same with its ? placeholders bound to the values in order (blobs, dates, NULLs).
    void exec(const QString& statement, const QVariantList& values) const;
    QVariant scalar(const QString& statement) const;
    // The first row of a query with bound values; an empty record when there is none.
    QSqlRecord row(const QString& statement, const QVariantList& values) const;
    int count(const QString& table) const;

private:
    ConnectionSettings m_settings;
    std::unique_ptr<TDM> m_dm;
};

} // namespace talwen::test
