/*
 * Finds the configuration file and reads the database connection settings from it, with
 * environment variables taking precedence.
 */
#include "settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace talwen {

// A non-empty TALWEN_CONFIG wins; an empty one counts as unset.
QString ConnectionSettings::configFilePath() {
    const QString explicitPath = qEnvironmentVariable("TALWEN_CONFIG");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/talwen/talwen.conf");
}

ConnectionSettings ConnectionSettings::load() {
    ConnectionSettings s;

    QSettings file(configFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("database"));
    s.host = file.value(QStringLiteral("host"), s.host).toString();
    // The file's key "name" holds the database name. Keys missing from the file keep the defaults.
    s.port = file.value(QStringLiteral("port"), s.port).toInt();
    s.user = file.value(QStringLiteral("user"), s.user).toString();
    s.password = file.value(QStringLiteral("password"), s.password).toString();
    s.database = file.value(QStringLiteral("name"), s.database).toString();
    file.endGroup();

    auto env = [](const char* name, QString* target) {
        if (qEnvironmentVariableIsSet(name))
            *target = qEnvironmentVariable(name);
    };
    env("TALWEN_DB_HOST", &s.host);
    env("TALWEN_DB_USER", &s.user);
    env("TALWEN_DB_PASSWORD", &s.password);
    env("TALWEN_DB_NAME", &s.database);
    // A TALWEN_DB_PORT that does not parse as an integer is ignored, and the port read before it
    // stays.
    if (qEnvironmentVariableIsSet("TALWEN_DB_PORT")) {
        bool ok = false;
        const int port = qEnvironmentVariable("TALWEN_DB_PORT").toInt(&ok);
        if (ok)
            s.port = port;
    }
    return s;
}

} // namespace talwen
