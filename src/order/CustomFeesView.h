#pragma once

#include "order/DigitalKeyboard.h"
#include "order/DigitalKeyboardDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/EChooseFees.h"
#include "store/EFees.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CustomFeesSource;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class SegmentedControl;
class TableView;
class TextView;
} // namespace platform

// The dish customisation screen: a dimmed screen with a 600 x 560 panel in
// which the lines of one dish on the current bill are edited, up to three of
// them as tabs. For the selected line the waiter picks the unit option and
// types portions and pieces; the panels behind the tab bar hold the cooking
// methods, serving mode, tastes and requests. The dish's lines are written
// as a whole, in order, whenever another line is chosen, a line is added or
// removed, or the screen is saved.
//
// The code is split: the lines, the unit options and the saving here and in
// CustomFeesView.cpp, the view tree and its placement in CustomFeesViewLayout.cpp.
class CustomFeesView : public platform::View,
                       public DigitalKeyboardDelegate,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    // The screen itself dims everything below it.
    CustomFeesView(const QRectF& frame, QWidget* parent = nullptr);
    ~CustomFeesView() override;

    void setCustomFeesSource(CustomFeesSource* source) { m_customFeesSource = source; }
    CustomFeesSource* customFeesSource() const { return m_customFeesSource; }

    // Picks the dish and its lines from the settings rows, builds the views
    // and shows the selected line. A dish that is gone closes the screen.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // After the owner gave the new frame: places the panel and an open keypad.
    void reSetFrameWithInterfaceOrientation(int orientation);
    int interfaceOrientation() const { return m_interfaceOrientation; }

    void loadData();
    void reloadTopView();
    void reloadView();
    void addFeesButtonClick();
    // A tab of the strip (tag 10000 + line index).
    void selectChoose(QWidget* tab);
    // A tab's delete spot (tag 20000 + line index).
    void delclickfees1(QWidget* spot);
    void changefees();
    void changezhishu();
    void digitalKeyboardClose() override;
    void toggleControls(int segment);
    // Writes the selected line and rewrites all lines of the dish; false
    // (the stored lines untouched, the alert shown) when the rewrite failed.
    bool saveNowFees();
    void closeClick();
    void deleteAllFees();
    // One of the five buttons of the tab bar (tags 2100 to 2104).
    void buttonClick(QWidget* button);

    // One choice: a cooking method, taste, request or serving mode, and
    // whether it is chosen (exactly 1).
    struct ChoiceItem {
        QString code;
        QString name;
        QString makeFee;
        QString relateQtyFlg;
        int flag = 0;
    };
    // A group of choices with the names of its chosen ones, as the commits left them.
    struct ChoiceCategory {
        QString code;
        QString name;
        QString singleFlg;
        QList<ChoiceItem> items;
        QString chosenNames;
        QStringList chosenCodes; // of the chosen names, in the same order
    };
    // A cooking method found by the search, with the flags its pairs had.
    struct SearchEntry {
        ChoiceItem item;
        QList<int> flags;
    };
    enum ChoiceTag { zuofaBackTag = 97821, kouweiBackTag = 97822, yaoqiuBackTag = 97823, zuofaFindBackTag = 97829 };

    // The commits of the choice panels and the texts a save takes from them
    // (CustomFeesViewChoices.cpp).
    void saveZuofa();
    void saveKouwei();
    void saveYaoqiu();
    void saveZuofaFind();
    void backButtonClick(QWidget* button);
    bool zuofaFindIsOpen() const { return !m_zuofaFindTableView.isNull(); }
    QString servingModeText() const;
    QString manufactureText() const;
    QString tempMakeText() const;
    QString tasteText() const;
    QString requestText() const;
    // The chosen methods' make fees at the shown portions, as stored.
    QString makeFee() const;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    const QList<ChoiceCategory>& zuofaArray() const { return m_zuofaArray; }
    const QList<ChoiceCategory>& kouweiArray() const { return m_kouweiArray; }
    const QList<ChoiceCategory>& yaoqiuArray() const { return m_yaoqiuArray; }
    const QList<ChoiceItem>& qicaifangshiArray() const { return m_qicaifangshiArray; }
    const QList<SearchEntry>& zuofaFindArray() const { return m_zuofaFindArray; }
    // The open item lists, the search list and their back buttons; null while closed.
    platform::TableView* zuofaTableView() const { return m_zuofaTableView; }
    platform::TableView* kouweiTableView() const { return m_kouweiTableView; }
    platform::TableView* yaoqiuTableView() const { return m_yaoqiuTableView; }
    platform::TableView* zuofaFindTableView() const { return m_zuofaFindTableView; }
    platform::Button* backButton(int tag) const;
    // Rebuilds the synopsis, the line remark, the make-fee and total labels.
    void showSynopsisText();

    // TableViewDataSource, TableViewDelegate: the lists of the choice panels.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;

    const EFees& efees() const { return m_efees; }
    const QList<EChooseFees>& topArray() const { return m_topArray; }
    int topIndex() const { return m_topIndex; }
    bool isNewIndex() const { return m_isNewIndex; }
    const QStringList& priceunitArray() const { return m_priceunitArray; }
    int priceUnitIndex() const { return m_priceUnitIndex; }
    int buttonIndex() const { return m_buttonIndex; }
    const QString& remarkString() const { return m_remarkString; }
    DigitalKeyboard* digitalKeyboard() const { return m_digitalKeyboard; }

    platform::View* showView() const { return m_showView; }
    platform::ScrollView* topView() const { return m_topView; }
    platform::ImageView* topImageView() const { return m_topImageView; }
    platform::Button* addFeesButton() const { return m_addFeesButton; }
    // The tab of line k and its delete spot and label, while the strip shows it.
    platform::Button* tabButton(int k) const;
    platform::Button* tabDeleteSpot(int k) const;
    platform::Label* tabLabel(int k) const;
    platform::Label* feesNameLabel() const { return m_feesNameLabel; }
    platform::Label* feesJineLabel() const { return m_feesJineLabel; }
    platform::Label* feesPriceLabel() const { return m_feesPriceLabel; }
    platform::Label* feesAmountLabel() const { return m_feesAmountLabel; }
    platform::Label* feesZhishuLabel() const { return m_feesZhishuLabel; }
    platform::Label* feesAddPriceLabel() const { return m_feesAddPriceLabel; }
    platform::TextView* feesSynopsisTextView() const { return m_feesSynopsisTextView; }
    platform::Button* deleteAllButton() const { return m_deleteAllButton; }
    platform::Button* closeButton() const { return m_closeButton; }
    platform::ImageView* feesImageView() const { return m_feesImageView; }
    // The framed "暂无图片" label while the dish has no picture file.
    platform::Label* noPictureLabel() const { return m_noPictureLabel; }
    platform::ImageView* tabBarImageView() const { return m_tabBarImageView; }
    platform::Button* tabBarButton(int i) const;
    // Panels 0 to 4 (tags 2200 to 2204).
    platform::View* panel(int i) const;
    platform::Button* changeFeesButton() const { return m_changeFeesButton; }
    platform::Label* yidianfenshuLabel() const { return m_yidianfenshuLabel; }
    platform::Label* yidianfenshushuziLabel() const { return m_yidianfenshushuziLabel; }
    platform::Button* changezhishuButton() const { return m_changezhishuButton; }
    platform::Label* yidianzhishuLabel() const { return m_yidianzhishuLabel; }
    platform::Label* yidianzhishushuziLabel() const { return m_yidianzhishushuziLabel; }
    // Present only for a dish with two or more unit options.
    platform::SegmentedControl* mySegmentedControl() const { return m_mySegmentedControl; }
    platform::TextView* zuofaTextView() const { return m_zuofaTextView; }
    platform::TextView* zuofaFindTextView() const { return m_zuofaFindTextView; }
    platform::TableView* zuofaleibieTableView() const { return m_zuofaleibieTableView; }
    platform::TableView* qicaifangshiTableView() const { return m_qicaifangshiTableView; }
    platform::TableView* kouweileibieTableView() const { return m_kouweileibieTableView; }
    platform::TableView* yaoqiuleibieTableView() const { return m_yaoqiuleibieTableView; }

    static constexpr QSizeF panelSize{600, 560};

private:
    // CustomFeesView.cpp
    bool validIndex() const { return m_topIndex >= 0 && m_topIndex < m_topArray.size(); }
    EChooseFees selectedLine() const;
    EChooseFees newLine() const;
    QList<EChooseFees> storedLines() const;
    // Deletes the dish's lines and inserts these in order; on success the
    // lines carry their new Codes and the selected line's Code is the
    // selected bill line when one was selected.
    bool writeLines(QList<EChooseFees>& lines, int selected);
    // The chosen unit option; the dish's own first unit when it has none.
    QString optionPrice() const;
    QString optionUnit() const;
    QString optionCorrespondCode() const;
    QString portionsValue() const;
    QString piecesValue() const;
    void showTotal(const QString& portions);
    void showMakeFee();
    void endEditing();
    void openKeypad(int what, bool isZero, const QString& value);
    void close();

    // CustomFeesViewChoices.cpp
    void buildChoiceLists();
    void loadChoices(const EChooseFees& line);
    void connectTextBoxes();
    void zuofaFindChanged();
    platform::TableView* openList(QPointer<platform::TableView>& list, QPointer<platform::Button>& back,
                                  platform::View* panel, const QRectF& frame, int tag);
    void closeList(QPointer<platform::TableView>& list, QPointer<platform::Button>& back);
    void showCategories(platform::TableView* categories, QPointer<platform::TableView>& list,
                        QPointer<platform::Button>& back);
    void tapCategory(int panel, int row);
    void setManufactureFlag(const QString& code, int flag);
    QList<const ChoiceItem*> chosenManufactures() const;
    QWidget* categoryCell(platform::TableView* tableView, const QString& identifier,
                          const ChoiceCategory& category);
    QWidget* choiceCell(platform::TableView* tableView, const QString& identifier, const ChoiceItem& item,
                        bool single, bool withFee, int flag);

    // CustomFeesViewLayout.cpp
    void buildViews();
    void buildPicture();
    void buildTabBar();
    void buildPanels();
    void buildAmountPanel(platform::View* panel);
    void buildChoicePanels();
    void placePanel();

    int m_interfaceOrientation = 1;
    CustomFeesSource* m_customFeesSource = nullptr;
    EFees m_efees;
    QString m_billName;
    QList<EChooseFees> m_topArray;
    int m_topIndex = 0;
    bool m_isNewIndex = false;
    QStringList m_priceArray;
    QStringList m_unitArray;
    QStringList m_CorrespondCodeArray;
    QStringList m_priceunitArray;
    int m_priceUnitIndex = 0;
    int m_shuliangOrZhishu = 0;
    QPointer<DigitalKeyboard> m_digitalKeyboard;
    QString m_remarkString;
    int m_buttonIndex = 0;

    platform::View* m_showView = nullptr;
    platform::ImageView* m_topImageView = nullptr;
    platform::ScrollView* m_topView = nullptr;
    platform::Button* m_addFeesButton = nullptr;
    platform::Label* m_feesNameLabel = nullptr;
    platform::Label* m_feesJineLabel = nullptr;
    platform::Label* m_feesPriceLabel = nullptr;
    platform::Label* m_feesAmountLabel = nullptr;
    platform::Label* m_feesZhishuLabel = nullptr;
    platform::Label* m_feesAddPriceLabel = nullptr;
    platform::TextView* m_feesSynopsisTextView = nullptr;
    platform::Button* m_deleteAllButton = nullptr;
    platform::Button* m_closeButton = nullptr;
    platform::ImageView* m_feesImageView = nullptr;
    platform::Label* m_noPictureLabel = nullptr;
    platform::ImageView* m_tabBarImageView = nullptr;
    QList<platform::View*> m_panels;
    platform::Button* m_changeFeesButton = nullptr;
    platform::Label* m_yidianfenshuLabel = nullptr;
    platform::Label* m_yidianfenshushuziLabel = nullptr;
    platform::Button* m_changezhishuButton = nullptr;
    platform::Label* m_yidianzhishuLabel = nullptr;
    platform::Label* m_yidianzhishushuziLabel = nullptr;
    platform::SegmentedControl* m_mySegmentedControl = nullptr;
    platform::TextView* m_zuofaTextView = nullptr;
    platform::TextView* m_zuofaFindTextView = nullptr;
    platform::TableView* m_zuofaleibieTableView = nullptr;
    platform::TableView* m_qicaifangshiTableView = nullptr;
    platform::TableView* m_kouweileibieTableView = nullptr;
    platform::TableView* m_yaoqiuleibieTableView = nullptr;

    QList<ChoiceCategory> m_zuofaArray;
    QList<ChoiceCategory> m_kouweiArray;
    QList<ChoiceCategory> m_yaoqiuArray;
    QList<ChoiceItem> m_qicaifangshiArray;
    QList<SearchEntry> m_zuofaFindArray;
    int m_nowzuofaleibieIndex = 0;
    int m_nowkouweileibieIndex = 0;
    int m_nowyaoqiuleibieIndex = 0;
    QPointer<platform::TableView> m_zuofaTableView;
    QPointer<platform::TableView> m_kouweiTableView;
    QPointer<platform::TableView> m_yaoqiuTableView;
    QPointer<platform::TableView> m_zuofaFindTableView;
    QPointer<platform::Button> m_zuofaBackButton;
    QPointer<platform::Button> m_kouweiBackButton;
    QPointer<platform::Button> m_yaoqiuBackButton;
    QPointer<platform::Button> m_zuofaFindBackButton;
};
