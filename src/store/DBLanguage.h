#pragma once

#include "store/ELanguage.h"

#include <QList>
#include <QString>

// Interface texts per language mode.
class DBLanguage {
public:
    static void create();
    static void insert(const ELanguage& row);
    static void clear();
    // The text of the item in the mode of the settings row "应用语言模式";
    // the item itself when there is none.
    static QString find(const QString& item);
    static QList<ELanguage> findAll();
    static void testShowAll();
};
