#pragma once

#include <QString>

namespace talwen {

// Where the program finds its database. Built-in defaults, then the config file, then the
// TALWEN_DB_* environment variables, each overriding the one before. An empty host means the
// private local server owned by the user (see LocalServer); any host means a shared server that
// is used as it is.
struct ConnectionSettings {
    QString host;
    int port = 3306;
    QString user = QStringLiteral("talwen");
    QString password;
    QString database = QStringLiteral("talwen");

    bool isLocal() const { return host.isEmpty(); }

    static ConnectionSettings load();
    // TALWEN_CONFIG, or talwen/talwen.conf in the user's configuration directory.
    static QString configFilePath();
};

} // namespace talwen
