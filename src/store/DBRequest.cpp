#include "store/DBRequest.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<ERequest> kTable{
    .table = "TabRequest",
    .columns = {{"Code", &ERequest::code},
                {"Request", &ERequest::Request},
                {"Shortening", &ERequest::Shortening},
                {"RequestType", &ERequest::RequestType},
                {"Sortno", &ERequest::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabRequest clear",
};

} // namespace

void DBRequest::insert(const ERequest& row) {
    kTable.insert(row);
}

void DBRequest::clear() {
    kTable.clear();
}

std::optional<ERequest> DBRequest::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<ERequest> DBRequest::findAll() {
    return kTable.findAll();
}

QList<ERequest> DBRequest::findWithType(const QString& requestType) {
    return kTable.list("SELECT * FROM TabRequest WHERE RequestType=? ORDER BY Sortno, rowid", {requestType});
}

int DBRequest::countWithType(const QString& requestType) {
    return int(
        DBHelper::scalar("SELECT COUNT(*) as acount FROM TabRequest WHERE RequestType=? ", {requestType}));
}

void DBRequest::testCreate() {}

void DBRequest::testShowAll() {
    kTable.showAll("Request count :  %1");
}
