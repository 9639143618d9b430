// From launch to the first window on the screen: the program to its log-in window, beside a bare
// Qt window, each started afresh many times, with no desktop session bus and with one. Run it on
// an X display (xvfb-run -a build/bench/hk_launch_bench). It also tells whether the program
// started a helper process (a session bus of its own through dbus-launch) while it started.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

struct Launch
{
    qint64 ms = -1;
    bool helper = false;
};

// Starts `program` and waits until it logs that its first window is shown; then ends it.
Launch launch(const QString &program, const QProcessEnvironment &env, const QString &marker)
{
    QFile::remove(marker);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    Launch result;
    QByteArray err;
    while (clock.elapsed() < 20000) {
        if (!p.waitForReadyRead(20000 - int(clock.elapsed())))
            break;
        err += p.readAllStandardError();
        if (err.contains(" shown")) {
            result.ms = clock.elapsed();
            break;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    result.helper = QFile::exists(marker);
    if (result.ms < 0)
        std::fprintf(stderr, "%s did not show a window:\n%s\n", qPrintable(program), err.constData());
    return result;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = dir + QStringLiteral("/hk_bare_window");
    const QString program = QStringLiteral(HK_PROGRAM);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "Run on an X display: xvfb-run -a %s\n", argv[0]);
        return 2;
    }

    // A home of its own, with the program's data folder made by a first start, and a
    // dbus-launch that only notes that it was asked for.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("bin"));
    const QString marker = home.filePath(QStringLiteral("dbus-launch-was-run"));
    {
        QFile fake(home.filePath(QStringLiteral("bin/dbus-launch")));
        fake.open(QIODevice::WriteOnly);
        QTextStream(&fake) << "#!/bin/sh\ntouch '" << marker << "'\nexit 1\n";
        fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner);
    }
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("HOME"), home.path());
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    base.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    base.insert(QStringLiteral("PATH"), home.filePath(QStringLiteral("bin")) + QLatin1Char(':') + base.value(QStringLiteral("PATH")));
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("hk.startup.debug=true"));
    base.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    launch(program, base, marker);

    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!bus.waitForReadyRead(5000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 2;
    }
    QProcessEnvironment withBus = base;
    withBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(bus.readLine().trimmed()));

    std::printf("%-22s %10s %10s %8s %s\n", "", "bare (ms)", "program", "ratio", "helper started");
    for (const auto &[name, env] : {std::pair{"no session bus", base}, std::pair{"a session bus", withBus}}) {
        QList<qint64> bareTimes, programTimes;
        bool helper = false;
        // Alternating, so that a busy moment of the machine falls on both.
        for (int i = 0; i < rounds; ++i) {
            bareTimes << launch(bare, env, marker).ms;
            const Launch l = launch(program, env, marker);
            programTimes << l.ms;
            helper = helper || l.helper;
        }
        const qint64 b = median(bareTimes);
        const qint64 p = median(programTimes);
        std::printf("%-22s %10lld %10lld %8.2f %s\n", name, static_cast<long long>(b), static_cast<long long>(p),
                    b > 0 ? double(p) / double(b) : 0.0, helper ? "yes" : "no");
    }
    bus.kill();
    bus.waitForFinished();
    return 0;
}
