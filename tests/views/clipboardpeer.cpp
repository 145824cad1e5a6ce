// Another program on the same display, for the clipboard test: "get" prints the clipboard's
// text (UTF-8) and ends; "put TEXT" puts TEXT on the clipboard, prints "ready" and keeps it
// there until its standard input closes.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == QStringLiteral("get")) {
        const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        return 0;
    }
    if (arguments.size() != 3 || arguments[1] != QStringLiteral("put"))
        return 2;
    QGuiApplication::clipboard()->setText(arguments[2]);
    std::puts("ready");
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // A test that dies leaves no program behind for long.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
