#include "comm/SocketWork.h"

// The one table from a reply's code to the step that handles it. Each family
// of operations adds its codes here and its handlers in its own source file.
// A matching reply whose code is not listed ends the operation as a
// communication failure.
const QHash<QString, SocketWork::ReplyHandler>& SocketWork::replyRoutes() {
    static const QHash<QString, ReplyHandler> routes = {
        // Handshake, login and administrator password (SocketWork.cpp).
        {"HI", &SocketWork::replyHandshake},
        {"DL", &SocketWork::replyLogin},
        {"SET", &SocketWork::replyLogin},
        // The closing request of the menu download: its answer only stops the watchdog.
        {"TB__", &SocketWork::replyAcknowledged},
        // Menu download steps (SocketWorkDownload.cpp).
        {"TB_", &SocketWork::replySyncStep},
        {"TBMC", &SocketWork::replySyncStep},
        {"TBGS", &SocketWork::replySyncStep},
        {"TBQY", &SocketWork::replySyncStep},
        {"TBCTZT", &SocketWork::replySyncStep},
        {"TBCT", &SocketWork::replySyncStep},
        {"TBZDBZ", &SocketWork::replySyncStep},
        {"TBKWLB", &SocketWork::replySyncStep},
        {"TBKW", &SocketWork::replySyncStep},
        {"TBZFLB", &SocketWork::replySyncStep},
        {"TBZF", &SocketWork::replySyncStep},
        {"TBYQLB", &SocketWork::replySyncStep},
        {"TBYQ", &SocketWork::replySyncStep},
        {"TBQC", &SocketWork::replySyncStep},
        {"TBYY", &SocketWork::replySyncStep},
        {"TBLB", &SocketWork::replySyncStep},
        {"TBDL", &SocketWork::replySyncStep},
        {"TBPG", &SocketWork::replySyncStep},
        {"TBPP", &SocketWork::replySyncStep},
        {"TBTCMX", &SocketWork::replySyncStep},
        {"TBCALL", &SocketWork::replySyncStep},
    };
    return routes;
}
