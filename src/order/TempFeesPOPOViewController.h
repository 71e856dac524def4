#pragma once

#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "store/EChooseFees.h"
#include "store/ETemFees.h"
#include "store/EType.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

class TempFeesPOPODelegate;

namespace platform {
class Popover;
} // namespace platform

// The temporary-dish dialog shown in a popover from the bill screen. In pick
// mode the waiter chooses a template, sets the amount and a remark and adds
// the line to the current bill (add) or rewrites the selected temporary line
// (alter). In new-dish mode the waiter defines a dish that the server is to
// make; the dialog hands it to its delegate and waits, locked, meanwhile.
// Each step is a panel shown in place; the popover's height, title and bar
// buttons follow the panel shown.
class TempFeesPOPOViewController : public platform::View,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit TempFeesPOPOViewController(QWidget* parent = nullptr);
    ~TempFeesPOPOViewController() override;

    enum Mode { Add = 0, Alter = 1 };
    int addOrAlert() const { return m_addOrAlert; }
    void setAddOrAlert(int addOrAlert) { m_addOrAlert = addOrAlert; }
    TempFeesPOPODelegate* tempFeesPOPODelegate() const { return m_tempFeesPOPODelegate; }
    void setTempFeesPOPODelegate(TempFeesPOPODelegate* delegate) { m_tempFeesPOPODelegate = delegate; }

    // Loads the line and the categories and builds the line form.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int) {}
    // The popover the dialog is shown in: its title, height and bar buttons
    // follow the dialog from now on.
    void setPopover(platform::Popover* popover);
    // While a new dish is made on the server: no bar button, no touch.
    void lockView(bool locked);
    bool isLocked() const { return m_locked; }

    static constexpr qreal width = 300;
    static constexpr qreal formHeight = 295;
    static constexpr qreal panelHeight = 200;
    static constexpr qreal newDishHeight = 185;
    static constexpr qreal categoryListHeight = 300;
    QString title() const { return m_title; }
    QSizeF contentSize() const { return {width, m_contentHeight}; }
    // The bar buttons as they stand: "新建" or "取消" on the left; "保存" on
    // the right in new-dish mode only.
    QString leftBarButtonTitle() const;
    bool hasRightBarButton() const { return m_createOrCancel == 1; }

    // State.
    const EChooseFees& echooseFees() const { return m_echooseFees; }
    const QString& strRemark() const { return m_strRemark; }
    const QList<EType>& smallTypeArray() const { return m_smallTypeArray; }
    const QList<ETemFees>& fessNameArray() const { return m_fessNameArray; }
    const QString& strNewTempName() const { return m_strNewTempName; }
    const QString& strNewTempPrice() const { return m_strNewTempPrice; }
    const QString& strNewTempTypeCode() const { return m_strNewTempTypeCode; }
    const QString& strNewTempType() const { return m_strNewTempType; }
    const QString& strNewTempUnit() const { return m_strNewTempUnit; }
    int createOrCancel() const { return m_createOrCancel; }

    // Views; the template list and the new-dish views are null until made.
    platform::TableView* Provisionalhome() const { return m_Provisionalhome; }
    platform::TableView* okclick() const { return m_okclick; }
    platform::TableView* fessNameTableView() const { return m_fessNameTableView; }
    platform::View* shuliangView() const { return m_shuliangView; }
    platform::TextField* inputShuLiang() const { return m_inputShuLiang; }
    platform::Button* jiayiButton() const { return m_jiayiButton; }
    platform::Button* jianyiButton() const { return m_jianyiButton; }
    platform::Button* shuliangButton() const { return m_shuliangButton; }
    platform::View* shouxiebeizhu() const { return m_shouxiebeizhu; }
    platform::TextField* inputBeiZhu() const { return m_inputBeiZhu; }
    platform::Button* beizhuButton() const { return m_beizhuButton; }
    platform::Button* selectButton() const { return m_selectButton; }
    platform::TableView* tempNewView() const { return m_tempNewView; }
    platform::View* fessName() const { return m_fessName; }
    platform::TextField* inputFeesName() const { return m_inputFeesName; }
    platform::Button* feesNameButton() const { return m_feesNameButton; }
    platform::View* danjiaView() const { return m_danjiaView; }
    platform::TextField* inputDanJia() const { return m_inputDanJia; }
    platform::Button* danJiaButton() const { return m_danJiaButton; }
    platform::View* fessUnit() const { return m_fessUnit; }
    platform::TextField* inputUnit() const { return m_inputUnit; }
    platform::Button* feesUnitButton() const { return m_feesUnitButton; }
    platform::TableView* printType() const { return m_printType; }

    // Actions.
    void leftBarButtonclick();
    void rightBarButtonclick();
    void selectTempName();
    void jiayiclick();
    void jianyiclick();
    void shuliangok();
    void beizhuok();
    void feesnameok();
    void danjiameok();
    void feesunitok();
    // Every field gives up the keyboard.
    void guanbijianpan();

    // TableViewDataSource and TableViewDelegate, for all five tables.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

private:
    void buildViews();
    platform::View* panel(platform::TextField*& field, platform::Button*& button,
                          void (TempFeesPOPOViewController::*ok)());
    platform::TextField* textField(QWidget* parent, const QRectF& frame);
    QWidget* formCell(int row);
    QWidget* newDishCell(int row);
    QWidget* centredCell(const QString& text);
    void chooseTemplate(const ETemFees& fees);
    void confirmLine();
    // The line form again, as after a panel's confirm.
    void showForm();
    // The new-dish form again, as after one of its panels.
    void showNewDishForm();
    void dropNewDishViews();
    // Title and height, passed on to the popover.
    void setNavigation(const QString& title, qreal height);
    void applyBarButtons();

    TempFeesPOPODelegate* m_tempFeesPOPODelegate = nullptr;
    int m_addOrAlert = Add;
    EChooseFees m_echooseFees;
    QString m_strRemark;
    QList<EType> m_smallTypeArray;
    QList<ETemFees> m_fessNameArray;
    QString m_strNewTempName;
    QString m_strNewTempPrice;
    QString m_strNewTempTypeCode;
    QString m_strNewTempType;
    QString m_strNewTempUnit;
    int m_createOrCancel = 0;
    bool m_locked = false;
    QString m_title;
    qreal m_contentHeight = formHeight;
    QPointer<platform::Popover> m_popover;

    platform::TableView* m_Provisionalhome = nullptr;
    platform::TableView* m_okclick = nullptr;
    QPointer<platform::TableView> m_fessNameTableView;
    platform::View* m_shuliangView = nullptr;
    platform::TextField* m_inputShuLiang = nullptr;
    platform::Button* m_jiayiButton = nullptr;
    platform::Button* m_jianyiButton = nullptr;
    platform::Button* m_shuliangButton = nullptr;
    platform::View* m_shouxiebeizhu = nullptr;
    platform::TextField* m_inputBeiZhu = nullptr;
    platform::Button* m_beizhuButton = nullptr;
    QPointer<platform::Button> m_selectButton;
    QPointer<platform::TableView> m_tempNewView;
    QPointer<platform::View> m_fessName;
    QPointer<platform::TextField> m_inputFeesName;
    QPointer<platform::Button> m_feesNameButton;
    QPointer<platform::View> m_danjiaView;
    QPointer<platform::TextField> m_inputDanJia;
    QPointer<platform::Button> m_danJiaButton;
    QPointer<platform::View> m_fessUnit;
    QPointer<platform::TextField> m_inputUnit;
    QPointer<platform::Button> m_feesUnitButton;
    QPointer<platform::TableView> m_printType;
};
