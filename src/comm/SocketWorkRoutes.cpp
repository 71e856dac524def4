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

        // ---- Orders, table operations, list refreshes, layout upload ----
        // Order road (SocketWorkOrder.cpp).
        {"THKX", &SocketWork::replyDeskCheck},
        {"DC", &SocketWork::replyOrder},
        // Table operations and bill query (SocketWorkTables.cpp).
        {"KT", &SocketWork::replyOpenDesk},
        {"YDKT", &SocketWork::replySimple},
        {"HT", &SocketWork::replySimple},
        {"BT", &SocketWork::replySimple},
        {"CT", &SocketWork::replySimple},
        {"XGTT", &SocketWork::replySimple},
        {"KHYQ", &SocketWork::replySimple},
        {"DYDC", &SocketWork::replySimple},
        {"ZZCC", &SocketWork::replySimple},
        {"ZZQC", &SocketWork::replySimple},
        {"CLCC", &SocketWork::replySimple},
        {"CLQC", &SocketWork::replySimple},
        {"XGMM", &SocketWork::replySimple},
        // Its answer ends the operation too, so the user's overlay never hangs.
        {"CPCC", &SocketWork::replySimple},
        {"TC", &SocketWork::replyPickedLines},
        {"CC", &SocketWork::replyPickedLines},
        {"QC", &SocketWork::replyPickedLines},
        {"CXZD", &SocketWork::replyBillQuery},
        {"CXZD_", &SocketWork::replyBillQueryPage},
        {"ZDCX_", &SocketWork::replyTextLines},
        {"HYCX_", &SocketWork::replyTextLines},
        // List refreshes and waiter call (SocketWorkLists.cpp).
        {"BFZT", &SocketWork::replyDeskStates},
        {"BFZT_", &SocketWork::replyDeskStatesPage},
        {"GQ", &SocketWork::replySoldOut},
        {"GQ_", &SocketWork::replySoldOutPage},
        {"XL", &SocketWork::replyLimited},
        {"XL_", &SocketWork::replyLimitedPage},
        {"TEMPITEM", &SocketWork::replyTempFees},
        {"TEMPITEM_", &SocketWork::replyTempFeesPage},
        {"NEWTEMPITEM", &SocketWork::replyNewTempFees},
        {"KHFW", &SocketWork::replySimple},
        // Layout upload (SocketWorkUpload.cpp).
        {"UP_", &SocketWork::replyUploadStart},
        {"UPPG", &SocketWork::replyUploadRange},
        {"UPPP", &SocketWork::replyUploadRange},
        {"UP__", &SocketWork::replyUploadEnd},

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
