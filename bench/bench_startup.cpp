// Start-up and idle cost of the program on a display (run it under a virtual one):
//  - start to login window on screen, against a bare Qt program that shows one empty window;
//  - CPU of the idle main window after a login, program and server together over 60 seconds,
//    against the bare window and the same server over the same seconds.
//
//   export TALWEN_SERVER_DIR=/tmp/talwen-bench TALWEN_DB_NAME=talwen_bench
//   build/src/cli/talwen-admin server start
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_startup [build/src/app/talwen] [seconds]
//
// Windows are found with xdotool; the login is typed as the administrator admin/admin.
#include "figure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <unistd.h>

namespace {

const QString kBareTitle = QStringLiteral("bench bare window");
const QString kLoginTitle = QStringLiteral("Akses TALWEN 8.20");
const QString kMenuTitle = QStringLiteral("Sistem Informasi Manajemen Marvosta");

bool visible(const QString& title) {
    QProcess x;
    x.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    x.waitForFinished();
    return !x.readAllStandardOutput().trimmed().isEmpty();
}

void xdotool(const QStringList& args) {
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// Milliseconds from starting the program until a window of that title is on screen.
double startUntil(QProcess& process, const QString& program, const QStringList& args, const QString& title) {
    QElapsedTimer t;
    t.start();
    process.start(program, args);
    while (!visible(title)) {
        if (t.elapsed() > 20000 || process.state() == QProcess::NotRunning)
            return -1;
        QThread::msleep(2);
    }
    return t.nsecsElapsed() / 1e6;
}

// CPU time (user + system) of a process so far, in seconds.
double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    // After the name: state is field 3, utime 14 and stime 15 of the whole line.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

qint64 serverPid() {
    QFile pid(qEnvironmentVariable("TALWEN_SERVER_DIR") + QStringLiteral("/mariadbd.pid"));
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--bare") {
        QApplication app(argc, argv);
        QWidget w;
        w.setWindowTitle(kBareTitle);
        w.resize(400, 300);
        w.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    const QString talwen =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/src/app/talwen");
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 60;
    if (qEnvironmentVariable("DISPLAY").isEmpty()) {
        std::fprintf(stderr, "run under a display, e.g. xvfb-run -a\n");
        return 2;
    }

    QProcess bare;
    const double bareStart =
        startUntil(bare, QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")}, kBareTitle);
    QProcess program;
    const double loginStart = startUntil(program, talwen, {}, kLoginTitle);
    if (loginStart < 0) {
        std::fprintf(stderr, "the login window did not show: %s\n",
                     program.readAllStandardError().constData());
        return 1;
    }
    bench::figure("start_to_login_window", loginStart / 1000, "s", "start_to_bare_qt_window",
                  bareStart / 1000, "s");

    // Log in as the administrator and wait for the main window.
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kLoginTitle,
             QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("admin")});
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("admin")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QElapsedTimer t;
    t.start();
    while (!visible(kMenuTitle) && t.elapsed() < 20000)
        QThread::msleep(50);
    if (!visible(kMenuTitle)) {
        std::fprintf(stderr, "the main window did not show after the login\n");
        program.kill();
        bare.kill();
        return 1;
    }
    QThread::sleep(5); // let the first chart ticks settle

    const qint64 server = serverPid();
    const double program0 = cpuSeconds(program.processId());
    const double bare0 = cpuSeconds(bare.processId());
    const double server0 = cpuSeconds(server);
    QThread::sleep(seconds);
    const double programCpu = cpuSeconds(program.processId()) - program0;
    const double bareCpu = cpuSeconds(bare.processId()) - bare0;
    const double serverCpu = cpuSeconds(server) - server0;
    std::printf("over %d s: program %.2f s CPU, server %.2f s CPU, bare window %.2f s CPU\n", seconds,
                programCpu, serverCpu, bareCpu);
    bench::figure("idle_main_window_cpu_with_server", 100 * (programCpu + serverCpu) / seconds,
                  "% of one core", "bare_window_cpu_with_server", 100 * (bareCpu + serverCpu) / seconds,
                  "% of one core");
    program.kill();
    bare.kill();
    program.waitForFinished();
    bare.waitForFinished();
    return 0;
}
