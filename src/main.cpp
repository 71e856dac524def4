// The ordering terminal: the application object, the command line and the
// application delegate.
#include "app/AppDelegate.h"
#include "platform/Device.h"
#include "platform/Paths.h"
#include "platform/View.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The data folders (~/.local/share/Pelican/OrderingTerminal, ~/.config/…) follow these names.
    QApplication::setOrganizationName(QStringLiteral("Pelican"));
    QApplication::setApplicationName(QStringLiteral("OrderingTerminal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Restaurant ordering terminal"));
    parser.addHelpOption();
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
    parser.process(app);

    const QString start = parser.value(orientation).toLower();
    if (start != QLatin1String("portrait") && start != QLatin1String("landscape")) {
        std::fprintf(stderr, "--orientation takes portrait or landscape\n");
        return 2;
    }
    if (parser.isSet(dataDir)) {
        const QString root = QDir(parser.value(dataDir)).absolutePath();
        platform::Paths::setDocumentsDir(root + QStringLiteral("/Documents"));
        platform::Paths::setConfigDir(root + QStringLiteral("/config"));
    }

    AppDelegate delegate;
    delegate.didFinishLaunching(start == QLatin1String("landscape") ? 3 : 1);

    // Turning the tablet: Ctrl+R switches between portrait and landscape.
    auto* rotate = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), delegate.window());
    rotate->setContext(Qt::ApplicationShortcut);
    QObject::connect(rotate, &QShortcut::activated, [] { platform::Device::instance().toggleOrientation(); });

    return app.exec();
}
