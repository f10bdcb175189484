#pragma once

#include "query.h"
#include "settings.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>

namespace talwen {

// The data module: the program's single database connection (ZConnection1) and its pool of named
// queries. Windows write their statements into these queries; grids and printouts show what the
// last statement of their query returned.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // Opens ZConnection1 with the given settings (closing an open one first) and prepares the
    // session: utf8mb4, strict statements, and this connection's private working tables.
    bool connectTo(const ConnectionSettings& settings, QString* error = nullptr);
    void disconnect();
    // What ZConnection1 reports: open, and the server answered the last statement.
    bool connected() const;
    QSqlDatabase database() const;
    const ConnectionSettings& settings() const { return m_settings; }

    // Called by a query whose statement found the connection gone: the next statement reconnects.
    void connectionLost();
    // Reopens a lost connection; true when the connection is usable. Inside a transaction a lost
    // connection is never reopened: the transaction has failed, and the statements after it would
    // otherwise run one by one on a new connection.
    bool ensureConnected();
    // Asks the server whether the connection still answers (a connection killed by the server or
    // the network looks open until used), then reopens it when it was lost.
    bool checkConnection();
    // Asks the server whether the connection still answers and notes a lost one, without trying to
    // reopen it (a status display must not wait for an unreachable server).
    bool ping();
    // True while a Transaction is running on this connection.
    bool inTransaction() const { return m_transactionDepth > 0; }
    // Statements that end the open transaction on their own (TRUNCATE, schema changes other than on
    // temporary tables, explicit COMMIT ...).
    static bool commitsImplicitly(const QString& statement);

    // A named server lock held for the whole session, for example "this account is logged in". The
    // server releases it when the connection dies; after a reconnect it is taken again.
    // Returns false when another session holds it.
    bool takeSessionLock(const QString& name);
    void releaseSessionLock(const QString& name);
    // Lock names are at most 64 characters; longer names are shortened to a digest.
    QString lockName(const QString& purpose, const QString& subject) const;
    // Counts the connections opened during the run. The private working tables live and die with
    // one connection: a window that filled one notes the generation and compares it before saving.
    quint64 connectionGeneration() const { return m_generation; }
    // Statements that changed rows outside a transaction (the windows editing their working lists).
    quint64 writesOutsideTransactions() const { return m_writesOutside; }
    // The connection a save was running on when the connection was lost, and how many writes outside
    // transactions had run before that save began; both 0 when no save was lost on this connection.
    struct LostSave {
        quint64 generation = 0;
        quint64 writesBefore = 0;
    };
    LostSave lostSave() const { return m_lostSave; }
    // Counts a statement that a window runs outside a transaction when it changes rows.
    void noteStatement(const QString& statement);

    // Runs one statement that needs neither parameters nor a named query.
    void execDirect(const QString& statement);
    // First column of the first row of a statement, or a null value.
    QVariant scalar(const QString& statement, const QVariantMap& params = {});

    TQuery* query(const QString& name) const;

signals:
    // A lost connection was opened again; the private working tables are new and empty.
    void reconnected();

public:
    // Throws the DbError for a failed statement, noting a lost connection first.
    [[noreturn]] void raise(const QSqlError& error, const QString& statement);
    // Reconnects a lost connection or throws.
    void requireConnection();
    // Throws when statement may not run now: one that commits implicitly inside a transaction.
    void checkStatement(const QString& statement) const;

    // The message of a save whose connection was lost before it was complete.
    static QString lostInTransactionText();
    // The message for a text the server refused as longer than its column, naming the column.
    static QString tooLongText(const QString& serverText);

    // The user and workstation every change of this program is recorded under in the change
    // history. Each connection, also one reopened after a loss, carries them in its session; a
    // name set while connected applies to DM at once.
    static void setProgramUser(const QString& name);
    static QString programUser();
    static QString workstationName();

    // The named queries.
    TQuery *Q1, *Q2, *Q3, *Q4, *Q5, *Q6, *Q7, *Q8, *Q9;
    TQuery *QAkses, *QUser;
    TQuery *QTimer2, *QTimer3, *QTimer5, *QTimer6, *QTimer7, *QTimer8;
    TQuery *QTemp, *QTemp2, *QTemp3, *QTemp4, *QMPAGTemp;
    TQuery *QReport, *QRepIM, *QRepIS, *QRepIP, *QRepIY, *QRepIG;
    TQuery *QRandomMajelis, *QDelete;

    // Their data sources for grids.
    TDataSource *DS_Q3, *DS_Q4, *DS_Q5, *DS_Q8, *DS_QUser;
    TDataSource *DS_QTemp, *DS_QTemp2, *DS_QTemp3, *DS_QTemp4, *DS_QMPAGTemp;
    TDataSource *DS_QReport, *DS_QRepIM, *DS_QRepIS, *DS_QRepIP, *DS_QRepIY, *DS_QRepIG;
    TDataSource* DS_QRandomMajelis;

private:
    friend class Transaction;
    bool prepareSession(QString* error);
    bool applyProgramUser(QString* error);
    void closeConnection();

    QString m_connectionName;
    ConnectionSettings m_settings;
    bool m_lost = false;
    quint64 m_generation = 0;
    int m_transactionDepth = 0;
    bool m_transactionBroken = false; // the connection went while a transaction was open
    void noteBrokenTransaction();
    quint64 m_writesOutside = 0;
    quint64 m_writesAtTransactionStart = 0;
    LostSave m_lostSave;
    QStringList m_keyLocks;     // named server locks held until the running transaction ends
    QStringList m_sessionLocks; // named server locks held as long as the session
};

// The data module of the running program (set up by the program entry, or by a test).
extern TDM* DM;

} // namespace talwen
