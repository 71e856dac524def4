#include "store/SettingsPageCleanup.h"

#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"

int SettingsPageCleanup::requiredDishes(int mode) {
    switch (mode) {
    case 0:
    case 6:
        return 1;
    case 1:
        return 2;
    case 2:
    case 3:
        return 3;
    case 4:
        return 4;
    case 5:
        return 9;
    case 8:
        return 6;
    default:
        return 0;
    }
}

bool SettingsPageCleanup::isFinished(const ESettingsPage& page) {
    const int mode = BaseHelper::intValue(page.mode);
    if (mode == 7) {
        for (const char* pattern : {"p%1.mp4", "p%1.jpg", "ph%1.jpg"}) {
            if (BaseHelper::existsImageWithName(QString::fromLatin1(pattern).arg(page.imageName)))
                return true;
        }
        return false;
    }
    return DBSettingsFees::countWithPageCode(page.code) >= requiredDishes(mode);
}

bool SettingsPageCleanup::hasDishes(const ESettingsPage& page) {
    return DBSettingsFees::countWithPageCode(page.code) >= 1;
}

bool SettingsPageCleanup::dropPage(const ESettingsPage& page) {
    const QList<ESettingsPage> before = DBSettingsPage::findAll();
    const int last = before.isEmpty() ? 0 : BaseHelper::intValue(before.last().sortno);
    if (!DBSettingsPage::removePageWithPageCode(page.code))
        return false;
    // Inside a caller's transaction the pictures wait for its commit, and
    // stay as they are when it is undone.
    DBHelper::afterCommit([code = page.code, first = BaseHelper::intValue(page.sortno), last] {
        BaseHelper::deleteFileWithName(QString("sp%1.jpg").arg(code));
        for (int n = first; n < last; ++n)
            BaseHelper::reNameFileWithAName(QString("sp%1.jpg").arg(n + 1), QString("sp%1.jpg").arg(n));
    });
    return true;
}

int SettingsPageCleanup::dropPages(const std::function<bool(const ESettingsPage&)>& keep) {
    int dropped = 0;
    // Read the pages again after every drop: the pages behind a dropped one
    // have moved up to its place and are judged there.
    qsizetype position = 0;
    for (;;) {
        const QList<ESettingsPage> pages = DBSettingsPage::findAll();
        if (position >= pages.size())
            break;
        const ESettingsPage& page = pages.at(position);
        if (!keep(page) && dropPage(page))
            ++dropped;
        else
            ++position; // kept, or refused by the database: move on
    }
    return dropped;
}
