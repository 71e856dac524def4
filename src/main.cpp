// The ordering terminal: the application object, the command line and the
// application delegate.
#include "app/AppDelegate.h"
#include "platform/Device.h"
#include "platform/Paths.h"
#include "platform/View.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <cstdio>

namespace {

// The options of Qt's own that QApplication takes off the command line
// (-platform offscreen and the like), so that the first reading accepts them.
void addQtOptions(QCommandLineParser& parser) {
    // These options take a value: in "-platform offscreen" the second word belongs to the option
    // and is not read as an argument of its own.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowtitle", "qwindowicon", "display", "geometry", "style", "stylesheet",
                             "session", "name", "title", "visual"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // These are plain switches; declared with a value they would swallow the word after them.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

// The command line is read in full before any window exists. A bad one returns 2, help and version
// return 0, and otherwise the result is that of the event loop.
int main(int argc, char** argv) {
    // The data folders (~/.local/share/Pelican/OrderingTerminal, ~/.config/…) follow these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Pelican"));
    QCoreApplication::setApplicationName(QStringLiteral("OrderingTerminal"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERMINAL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Restaurant ordering terminal"));
    // Qt's own options are written with one dash. In the parser's default mode "-platform" would
    // be taken apart into the short options p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption orientation(
        QStringLiteral("orientation"),
        QStringLiteral("Starting orientation: portrait (768x1004) or landscape (1024x748)."),
        QStringLiteral("portrait|landscape"), QStringLiteral("portrait"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep the database, pictures and settings under <dir>/Documents and "
                       "<dir>/config instead of the user's folders."),
        QStringLiteral("dir"));
    parser.addOption(orientation);
    parser.addOption(dataDir);
    addQtOptions(parser);

    // Read before the window system is reached: --help, --version and a
    // mistyped option need no display.
    QStringList arguments;
    // QCoreApplication::arguments() needs an application object, which does not exist yet, so argv
    // is converted by hand.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!parser.parse(arguments)) {
        // The help text takes the program's name from the application object. The core one is
        // enough for that and needs no display.
        QCoreApplication core(argc, argv);
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        QCoreApplication core(argc, argv);
        // Help wins when both options are given.
        if (parser.isSet(help))
            std::fputs(qPrintable(parser.helpText()), stdout);
        else
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    // Lower-cased first, so "Landscape" is accepted too; without the option the parser supplies
    // "portrait".
    const QString start = parser.value(orientation).toLower();
    if (start != QLatin1String("portrait") && start != QLatin1String("landscape")) {
        std::fprintf(stderr, "--orientation takes portrait or landscape\n");
        return 2;
    }

    // QApplication takes Qt's own options out of argc and argv, which the parser has already read.
    QApplication app(argc, argv);
    if (parser.isSet(dataDir)) {
        // A relative folder counts from the current directory: "demo" given in /srv puts the
        // documents in /srv/demo/Documents. Both folders are set before the delegate is created,
        // so its launch already finds them.
        const QString root = QDir(parser.value(dataDir)).absolutePath();
        platform::Paths::setDocumentsDir(root + QStringLiteral("/Documents"));
        platform::Paths::setConfigDir(root + QStringLiteral("/config"));
    }

    // Declared after the application object and so destroyed before it, since widgets must not
    // outlive QApplication.
    AppDelegate delegate;
    delegate.didFinishLaunching(start == QLatin1String("landscape") ? 3 : 1);

    // Turning the tablet: Ctrl+R switches between portrait and landscape.
    auto* rotate = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), delegate.window());
    // The default context would react only while the shortcut's own parent window is active.
    rotate->setContext(Qt::ApplicationShortcut);
    QObject::connect(rotate, &QShortcut::activated, [] { platform::Device::instance().toggleOrientation(); });

    return app.exec();
}
