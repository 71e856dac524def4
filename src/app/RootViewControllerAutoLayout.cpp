// The automatic layout of the menu book after a download that brought new or
// removed dishes, and the upload that ends it. The work is cut into small
// steps chained through the scheduler, so the overlay keeps drawing.
#include "app/RootViewController.h"
#include "comm/SocketWork.h"
#include "platform/AlertPresenter.h"
#include "store/DBHelper.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {
// The three-dish style goes by the new page's number: one above two on even
// pages, two above one on odd ones.
constexpr int threeDishes = -1;
constexpr double stepPause = 0.05;

const QString withPicture = QStringLiteral("1");
const QString withoutPicture = QStringLiteral("0");

// The first picture pages of a category, in order; each is added only while
// the dishes fill it, and the first that cannot be filled ends the sequence.
struct FirstPage {
    int mode;
    int from;
    int count;
};
constexpr FirstPage firstPages[] = {
    {0, 0, 1}, {1, 1, 2}, {threeDishes, 3, 3}, {threeDishes, 6, 3}, {4, 9, 4}, {8, 13, 6}, {5, 19, 9},
};

// The largest picture page that n new dishes fill: style and dish count.
FirstPage fillPage(int n) {
    if (n >= 9)
        return {5, 0, 9};
    if (n >= 6)
        return {8, 0, 6};
    if (n >= 4)
        return {4, 0, 4};
    if (n == 3)
        return {threeDishes, 0, 3};
    if (n == 2)
        return {1, 0, 2};
    return {0, 0, 1};
}
constexpr int listPage = 6;
constexpr int listSlots = 9;
} // namespace

void RootViewController::autoMakePages() {
    qCDebug(lcApp) << "autoMakePages";
    openLockView(QStringLiteral("正在自动配置菜谱..."), true, true);
    m_autoSetTypeIndex = 1;
    autoNext([this] { autoMakePage(1); });
}

void RootViewController::autoNext(std::function<void()> step) {
    platform::Scheduler::callAfter(this, m_autoafterDelay, std::move(step));
}

void RootViewController::autoMakePage(int n) {
    m_autoafterDelay = stepPause;
    if (DBType::count() < n) {
        autoNext([this] { uploadStart(); });
        return;
    }
    if (const std::optional<EType> type = DBType::findTypeWithIndex(n)) {
        hasImageMake123456789(type->code);
        return;
    }
    m_autoSetTypeIndex = n + 1;
    autoNext([this] { autoMakePage(m_autoSetTypeIndex); });
}

bool RootViewController::autoAddPage(const QString& typeCode, int mode, const QList<ESettingsFees>& dishes,
                                     int from, int count) {
    // The page and the places of its dishes together, so a failed step
    // leaves the layout copy as it was, without a gap in the page numbers.
    DBHelper::Transaction transaction;
    const int after = DBSettingsPage::findPageWithTypeCode(typeCode);
    if (mode == threeDishes)
        mode = (after + 1) % 2 == 0 ? 2 : 3;
    const std::optional<ESettingsPage> page =
        DBSettingsPage::addPageAfterPageCode(QString::number(after), QString::number(mode), typeCode);
    if (!page)
        return false;
    for (int slot = 1; slot <= count; ++slot) {
        if (!DBSettingsFees::updataWithCode(dishes.at(from + slot - 1).code, page->code, QString::number(slot)))
            return false;
    }
    return transaction.commit();
}

void RootViewController::hasImageMake123456789(const QString& typeCode) {
    const QList<ESettingsFees> dishes = DBSettingsFees::findNewFeesWithTypeCode(typeCode, withPicture);
    const int n = int(dishes.size());
    for (const FirstPage& page : firstPages) {
        if (n < page.from + page.count)
            break;
        if (!autoAddPage(typeCode, page.mode, dishes, page.from, page.count)) {
            autoMakeFailed();
            return;
        }
    }
    autoNext([this, typeCode] { hasImageMake(typeCode); });
}

void RootViewController::hasImageMake(const QString& typeCode) {
    const QList<ESettingsFees> dishes = DBSettingsFees::findNewFeesWithTypeCode(typeCode, withPicture);
    const int n = int(dishes.size());
    if (n == 0) {
        autoNext([this, typeCode] { notImageMake(typeCode); });
        return;
    }
    const FirstPage page = fillPage(n);
    if (!autoAddPage(typeCode, page.mode, dishes, 0, page.count) ||
        DBSettingsFees::findNewFeesWithTypeCode(typeCode, withPicture).size() >= n) {
        autoMakeFailed();
        return;
    }
    autoNext([this, typeCode] { hasImageMake(typeCode); });
}

void RootViewController::notImageMake(const QString& typeCode) {
    const QList<ESettingsFees> dishes = DBSettingsFees::findNewFeesWithTypeCode(typeCode, withoutPicture);
    const int n = int(dishes.size());
    if (n == 0) {
        ++m_autoSetTypeIndex;
        autoNext([this] { autoMakePage(m_autoSetTypeIndex); });
        return;
    }
    const int count = std::min(n, listSlots);
    if (!autoAddPage(typeCode, listPage, dishes, 0, count) ||
        DBSettingsFees::findNewFeesWithTypeCode(typeCode, withoutPicture).size() >= n) {
        autoMakeFailed();
        return;
    }
    if (n > listSlots) {
        autoNext([this, typeCode] { notImageMake(typeCode); });
        return;
    }
    ++m_autoSetTypeIndex;
    autoNext([this] { autoMakePage(m_autoSetTypeIndex); });
}

void RootViewController::autoMakeFailed() {
    qCWarning(lcApp) << "automatic layout stopped: a page could not be placed";
    closeLockView();
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                          QStringLiteral("好"));
}

void RootViewController::uploadStart() {
    upFeesSettings();
}

void RootViewController::upFeesSettings() {
    qCDebug(lcApp) << "upFeesSettings";
    openLockView(QString(), true, true);
    socketWork()->upSettings();
}

void RootViewController::autoDownLoad() {
    qCDebug(lcApp) << "autoDownLoad";
    downloadWithMode(2);
}
