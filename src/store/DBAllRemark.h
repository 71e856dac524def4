#pragma once

#include "store/EAllRemark.h"

#include <QList>
#include <QString>
#include <optional>

// Whole-bill remark texts offered by the send dialog and the table board.
class DBAllRemark {
public:
    static void insert(const EAllRemark& remark);
    static void clear();
    static std::optional<EAllRemark> findCode(const QString& code);
    static QList<EAllRemark> findAll();
    static void testCreate();
    static void testShowAll();
};
