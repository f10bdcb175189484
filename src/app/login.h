#pragma once

#include "app/networkprobe.h"
#include "data/settings.h"
#include "ui/statuspanels.h"
#include "ui/window.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace talwen {

// The front door and the program's main window: connects the data module, shows whether network
// and database are reachable, checks the user name and password, marks the account as logged in,
// runs the daily category assignment on the first login of a day and then shows the main window
// until the user logs out. Closing it ends the program.
class TFLogin : public TalwenWindow {
    Q_OBJECT
public:
    static constexpr int NormalHeight = 518;
    static constexpr int AssignmentHeight = 586; // shows the progress bar below the normal area

    explicit TFLogin(QWidget* parent = nullptr);

    // How the window finds and prepares the database on its first activation. It runs on a
    // worker thread, so the window stays responsive while a local server starts or a new database
    // is created; the data module then connects with the settings it returns. Without a connector
    // the window uses the data module as it is.
    using Connector = std::function<bool(ConnectionSettings* settings, QString* error)>;
    void setConnector(Connector connector) { m_connector = std::move(connector); }
    bool connecting() const { return m_connectThread != nullptr; }
    // Blocks (the window still repaints) until a running connection attempt has ended.
    void waitForConnection();

    // The network indicator's source; tests replace it.
    void setAdapterProbe(std::function<QString()> probe) { m_probe = std::move(probe); }

    // Every few seconds: asks the server whether the connection still answers, so the database
    // indicator shows a dead server without waiting for the next statement; a lost connection is
    // reopened as soon as the server accepts connections again (probed without blocking).
    static constexpr int DatabaseCheckMs = 2000;
    void checkDatabase();
    // True while the probe for a lost server is waiting for an answer.
    bool probingServer() const { return m_serverProbe != nullptr; }

    void FormActivate() override;
    void awal();
    void Timer1Timer();
    void SpeedButton1Click(); // OK
    void SpeedButton2Click(); // Close
    void FormClose();

    // Called at logout: empty boxes, focus in the user-name box.
    void clearForNextUser();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QProgressBar* Gauge1;
    StatusPanels* StatusBar1;
    StatusPanels* StatusBar3;
    QTimer* Timer1;

signals:
    void connectAttemptEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void startConnecting();
    void showChurchName();
    void runPelkatUpdate();
    void setGaugeColour(const QColor& colour);
    static void setPanel(StatusPanels* bar, int panel, const QString& text);

    Connector m_connector;
    QThread* m_connectThread = nullptr;
    std::function<QString()> m_probe;
    NetworkProbe m_networkProbe;
    QTimer* m_databaseCheck;
    QTcpSocket* m_serverProbe = nullptr;
    bool m_loggingIn = false;
    QElapsedTimer m_paintClock;
    QColor m_gaugeColour;
};

} // namespace talwen
