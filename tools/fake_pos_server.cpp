// A POS server to point the terminal at: set the Settings-app values
// "serverip" and "serverippost" to this machine and the port below.
#include "support/fakepos/FakePosRestaurant.h"

#include "support/fakepos/FakePosMenu.h"
#include "support/fakepos/FakePosServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

// Returns 2 for a malformed option value, 1 when listening fails, and otherwise the event loop's
// result; the options are all checked before the port is opened.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("fake_pos_server");

    QCommandLineParser parser;
    parser.setApplicationDescription("A scriptable POS server speaking the terminal's wire protocol.");
    parser.addHelpOption();
    parser.addOption(
        {"listen", "Address to listen on (0.0.0.0 for every interface).", "address", "127.0.0.1"});
    parser.addOption({"port", "TCP port.", "port", "2011"});
    parser.addOption({"user", "A waiter the login accepts, as code:password:name (repeatable).", "user"});
    parser.addOption({"admin-password", "The administrator password that \"SET\" accepts.", "password"});
    parser.addOption({"large-menu", "Serve a large menu (3000 dishes, 300 pages) to the menu download."});
    parser.addOption({"late-filler",
                      "Answer each request after <ms>, writing each reply up to its end marker and its "
                      "filler 25 ms later, as a slow network delivers long replies (100 is a good value).",
                      "ms"});
    // Ends the program itself on --help or an unknown option, so the code below runs only with
    // options declared above.
    parser.process(app);

    // Declared before the restaurant built on it, so it is destroyed after it.
    FakePosServer server;
    server.setLogging(true);
    // Orders, table operations, list refreshes and the layout upload over a small sample restaurant.
    FakePosRestaurant restaurant(server);
    for (const QString& user : parser.values("user")) {
        // Empty parts are kept: "7::Ann" passes with an empty password, while a colon inside the
        // name makes four parts and is refused.
        const QStringList parts = user.split(':');
        if (parts.size() != 3) {
            qCritical().noquote() << "--user wants code:password:name, got" << user;
            return 2;
        }
        server.addUser(parts[0], parts[1], parts[2]);
    }
    if (parser.isSet("admin-password"))
        server.setAdminPassword(parser.value("admin-password"));
    if (parser.isSet("large-menu"))
        server.menu() = FakePosMenu::large();
    if (parser.isSet("late-filler")) {
        // toInt gives 0 for bad text, and 0 is also an accepted delay, so only this flag tells
        // "abc" from "0".
        bool ok = false;
        const int ms = parser.value("late-filler").toInt(&ok);
        if (!ok || ms < 0) {
            qCritical().noquote() << "--late-filler wants a number of milliseconds";
            return 2;
        }
        server.setLateFiller(ms, 25);
    }

    bool portOk = false;
    // Fails on text or a negative number; the range check below must precede the quint16 cast,
    // which would turn 65536 into 0.
    const uint port = parser.value("port").toUInt(&portOk);
    // Parses numeric addresses only, without a name lookup, so "localhost" gives a null address
    // and is refused below.
    const QHostAddress address(parser.value("listen"));
    if (!portOk || port > 65535 || address.isNull()) {
        qCritical().noquote() << "bad --listen or --port";
        return 2;
    }
    if (!server.listen(address, quint16(port))) {
        qCritical().noquote() << "cannot listen on" << address.toString() << port;
        return 1;
    }
    qInfo().noquote() << QString("fake POS server on %1:%2").arg(address.toString()).arg(server.port());
    return app.exec();
}
