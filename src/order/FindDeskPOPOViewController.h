#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/EDesk.h"

#include <QList>
#include <QSizeF>

class FindDeskPOPOSource;

namespace platform {
class Button;
class TableView;
class TextField;
} // namespace platform

// A small popover form that asks for a table number, typed or picked from
// the list of every table, and hands it to its source to look up. The list
// button swaps the form for the list; a pick fills the field and brings the
// form back.
class FindDeskPOPOViewController : public platform::View,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal contentWidth = 245;
    static constexpr qreal formHeight = 140;
    static constexpr qreal listHeight = 450;

    explicit FindDeskPOPOViewController(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral(" 选择餐台 "); }
    // Every orientation is allowed.
    static int supportedInterfaceOrientations() { return 0b11110; }
    // 245 × 140 with the form, 245 × 450 with the list.
    QSizeF contentSize() const;

    FindDeskPOPOSource* findDeskPOPOSource() const { return m_findDeskPOPOSource; }
    void setFindDeskPOPOSource(FindDeskPOPOSource* source) { m_findDeskPOPOSource = source; }

    const QList<EDesk>& deskArray() const { return m_deskArray; }
    platform::View* rootView() const { return m_rootView; }
    platform::TableView* deskTableView() const { return m_deskTableView; }
    platform::TextField* inputDeskTextField() const { return m_inputDeskTextField; }
    platform::Button* selectDeskButton() const { return m_selectDeskButton; }
    platform::Button* findDeskButton() const { return m_findDeskButton; }

    void selectDeskButtonClick();
    void findDeskButtonClick();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

Q_SIGNALS:
    // The popover is to take the new size.
    void contentSizeChanged(QSizeF size);

private:
    FindDeskPOPOSource* m_findDeskPOPOSource = nullptr;
    QList<EDesk> m_deskArray;
    platform::View* m_rootView;
    platform::TableView* m_deskTableView;
    platform::TextField* m_inputDeskTextField;
    platform::Button* m_selectDeskButton;
    platform::Button* m_findDeskButton;
};
