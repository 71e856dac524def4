#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/EInquireChooseFees.h"

#include <QList>
#include <QPointer>
#include <array>

class OperationSource;
namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
class TextField;
} // namespace platform

// The older full-screen panel of table operations: a menu of operations and,
// for each, a small form whose values are typed or picked from a list that
// slides in from the right and can be searched. The form checks its values,
// hands the operation to its source and shows the answer: the lines of a
// bill or member query in a list, anything else in an alert that leads back
// to the menu.
//
// Tags: menu buttons 1000 to 1013 (the tag is the form's mode), fields 101 to
// 104, pick buttons 110 (category or dish for field 2), 111 (reason for field
// 4), 112 (table for field 1) and 113 (table for field 2), "  返  回  " 220
// and "  确  定  " 221.
class OperationView : public platform::View,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int menuMode = 9;
    static constexpr int firstOperation = 1000;
    static constexpr int lastOperation = 1013;
    static constexpr int firstFieldTag = 101;
    static constexpr int pickReasonTag = 111;
    static constexpr int pickItemTag = 110;
    static constexpr int pickDeskTag = 112;
    static constexpr int pickDesk1Tag = 113;
    static constexpr int backTag = 220;
    static constexpr int okTag = 221;
    // The alert of an answer; dismissing it leads back to the menu.
    static constexpr int answerAlertTag = 22222;
    static constexpr qreal rowHeight = 68;
    static constexpr qreal sideWidth = 368;
    static constexpr double slideSeconds = 0.5;
    static constexpr double pickCloseDelay = 0.01;
    static constexpr double hideDelay = 0.6;

    explicit OperationView(const QRectF& frame, QWidget* parent = nullptr);

    OperationSource* operationSource() const { return m_operationSource; }
    void setOperationSource(OperationSource* source) { m_operationSource = source; }

    // Builds every view once and shows the menu.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Lays the current mode out; a form starts afresh (fields and picks emptied).
    void reSetFrameWithInterfaceOrientation(int orientation);

    // A menu button: its form opens.
    void rootClick(platform::Button* button);
    // A pick button: the pick list slides in.
    void selectClick(platform::Button* button);
    // "  返  回  " or "  确  定  ".
    void okOrBackClick(platform::Button* button);
    // The header's close button.
    void backView();
    // The pick list's search text changed.
    void searchBarTextDidChange(const QString& text);
    // The pick list slides out; fffff hides its layer afterwards.
    void selectBackClick();
    void fffff();
    // The end of an operation the panel asked for.
    void fullDataWithSender(const QString& sender, bool succes, const QString& message);
    // An alert of the panel was answered.
    void alertView(int tag, int buttonIndex);

    int mode() const { return m_mode; }
    int modesub() const { return m_modesub; }
    int interfaceOrientation() const { return m_interfaceOrientation; }
    QString deskCode() const { return m_deskCode; }
    QString deskCode1() const { return m_deskCode1; }
    QString typeCode() const { return m_typeCode; }
    QString feesCode() const { return m_feesCode; }
    QString feesUnit() const { return m_feesUnit; }
    QString feesWhy() const { return m_feesWhy; }
    const QList<EInquireChooseFees>& showBillArray() const { return m_showBillArray; }
    int selectFeesCount() const { return int(m_selectFeesArray.size()); }

    platform::View* ttooppview() const { return m_ttooppview; }
    platform::Button* closeFullButton() const { return m_closeFullButton; }
    platform::Label* cLabel() const { return m_cLabel; }
    platform::Button* menuButton(int tag) const;
    platform::Label* showLabel() const { return m_showLabel; }
    // 1 to 4.
    platform::Label* label(int n) const { return m_labels.at(n - 1); }
    platform::TextField* textField(int n) const { return m_textFields.at(n - 1); }
    // 110 to 113.
    platform::Button* pickButton(int tag) const { return m_pickButtons.at(tag - pickItemTag); }
    platform::Button* backButton() const { return m_backButton; }
    platform::Button* okButton() const { return m_okButton; }
    platform::TableView* showBillTableView() const { return m_showBillTableView; }
    platform::View* selectbackView() const { return m_selectbackView; }
    platform::Button* selectbackButton() const { return m_selectbackButton; }
    platform::View* selectshowView() const { return m_selectshowView; }
    platform::TextField* selectfeesSearch() const { return m_selectfeesSearch; }
    platform::TableView* selectFeesTableView() const { return m_selectFeesTableView; }

    // TableViewDataSource, TableViewDelegate: the pick list and the answer list.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

private:
    // One row of the pick list: a table, category, dish or return reason.
    struct PickRow {
        QString code;
        QString name;  // the table's, category's or dish's name, the reason text
        QString oName; // a dish's second-language name
        QString unit;  // a dish's unit
    };
    enum class PickKind { None, Desk, Type, Fees, Whys };

    void layoutMenu(const QRectF& area);
    void layoutForm(const QRectF& area);
    // The pick list for the current form and pick button, found with the text.
    PickKind pickKind() const;
    void fillPickList(const QString& text);
    // What a row shows after its code: for a dish its display name.
    QString pickText(const PickRow& row) const;
    // The row is written into its field and the layer closes.
    void pick(int index);
    void backToMenu();
    // The value sent for a table field: the picked code when the text holds "[".
    QString deskValue(int field) const;
    // The first failing test of the form's values, its message and the field
    // that takes the keyboard again (0: none); an empty message when all pass.
    struct Refusal {
        QString message;
        int field = 0;
    };
    Refusal check() const;
    void confirm();
    void resignFields();
    void showAnswerAlert(const QString& message);

    OperationSource* m_operationSource = nullptr;
    int m_interfaceOrientation = 1;
    int m_mode = menuMode;
    int m_modesub = 0;
    QString m_deskCode;
    QString m_deskCode1;
    QString m_typeCode;
    QString m_feesCode;
    QString m_feesUnit = QStringLiteral("例");
    QString m_feesWhy;
    PickKind m_pickKind = PickKind::None;
    QList<PickRow> m_selectFeesArray;
    QList<EInquireChooseFees> m_showBillArray;

    platform::View* m_ttooppview = nullptr;
    platform::ImageView* m_ttooppimageview = nullptr;
    platform::Button* m_closeFullButton = nullptr;
    platform::ImageView* m_cImageView = nullptr;
    platform::Label* m_cLabel = nullptr;
    QList<platform::Button*> m_menuButtons;
    platform::Label* m_showLabel = nullptr;
    std::array<platform::Label*, 4> m_labels{};
    std::array<platform::TextField*, 4> m_textFields{};
    std::array<platform::Button*, 4> m_pickButtons{};
    platform::Button* m_backButton = nullptr;
    platform::Button* m_okButton = nullptr;
    platform::TableView* m_showBillTableView = nullptr;
    platform::View* m_showBillBorder = nullptr;
    platform::View* m_selectbackView = nullptr;
    platform::Button* m_selectbackButton = nullptr;
    platform::View* m_selectshowView = nullptr;
    platform::View* m_searchBar = nullptr;
    platform::TextField* m_selectfeesSearch = nullptr;
    platform::TableView* m_selectFeesTableView = nullptr;
    // Set while the program empties the search text: no search then.
    bool m_clearingSearch = false;
};
