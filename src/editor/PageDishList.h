#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/ESettingsFees.h"

#include <QList>
#include <functional>

namespace platform {
class Button;
class TableView;
class TextField;
} // namespace platform

// The dish list of the page editor's slot panel: the unplaced dishes of a
// category (and the unplaced set meals, which belong to every category),
// narrowed by a search text that matches code, name or short name. Outside
// list pages only dishes with a picture are offered.
class PageDishList : public platform::View,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 45;

    PageDishList(const QRectF& frame, const QString& typeCode, bool listPage, QWidget* parent);

    // The back button was touched.
    std::function<void()> onBack;
    // A row was chosen.
    std::function<void(const ESettingsFees&)> onChoose;

    // The search text changed: the list is read again and shown.
    void searchBarTextDidChange(const QString& text);

    platform::TextField* feesSearch() const { return m_feesSearch; }
    platform::TableView* selectFeesTableView() const { return m_selectFeesTableView; }
    platform::Button* selectFeesBackButton() const { return m_selectFeesBackButton; }
    const QList<ESettingsFees>& selectFeesArray() const { return m_selectFeesArray; }

    // A row's text under the settings row "语言模式" (mode): "1" or a dish
    // without a second-language name gives code and name, "2" code and the
    // second-language name; any other mode shows nothing for a dish that has one.
    static QString rowText(const ESettingsFees& fees, const QString& languageMode);

    // TableViewDataSource
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(const QString& text);

    QString m_typeCode;
    bool m_listPage = false;
    QString m_languageMode;
    platform::Button* m_selectFeesBackButton = nullptr;
    platform::View* m_searchBar = nullptr;
    platform::TextField* m_feesSearch = nullptr;
    platform::TableView* m_selectFeesTableView = nullptr;
    QList<ESettingsFees> m_selectFeesArray;
};
