#include "store/DBRequestType.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<ERequestType> kTable{
    .table = "TabRequestType",
    .columns = {{"Code", &ERequestType::code},
                {"RequestType", &ERequestType::RequestType},
                {"Shortening", &ERequestType::Shortening},
                {"SingleFlg", &ERequestType::SingleFlg},
                {"Sortno", &ERequestType::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabRequestType clear",
};

} // namespace

void DBRequestType::insert(const ERequestType& row) {
    kTable.insert(row);
}

void DBRequestType::clear() {
    kTable.clear();
}

std::optional<ERequestType> DBRequestType::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<ERequestType> DBRequestType::findAll() {
    return kTable.findAll();
}

void DBRequestType::testCreate() {}

void DBRequestType::testShowAll() {
    kTable.showAll("RequestType count :  %1");
}
