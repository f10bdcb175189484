#include "app/login.h"
#include "app/menu.h"
#include "app/termination.h"
#include "data/dm.h"
#include "data/localserver.h"
#include "ui/registry.h"

#include <QApplication>
#include <QIcon>

using namespace talwen;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TALWEN"));
    // Ties the windows to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("talwen"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("talwen")));

    TDM dm;
    DM = &dm;

    TFLogin* login = single<TFLogin>();
    // Finding the database may start the private local server or create the schema of a new
    // database; the login window does that in the background and shows the outcome in its status
    // bar. An unreachable database does not stop the program.
    login->setConnector([](ConnectionSettings* settings, QString* error) {
        if (!resolveConnection(settings, error))
            return false;
        TDM preparation;
        const bool ok = preparation.connectTo(*settings, error);
        preparation.disconnect();
        return ok;
    });
    // The desktop session ending (or a plain kill) logs out like the main window's close.
    onTermination([] {
        single<TFMenu>()->endSession();
        QCoreApplication::exit(0);
    });
    login->showModal();
    DM = nullptr;
    return 0;
}
