#pragma once

#include "order/PackageAddItemsCellDelegate.h"
#include "order/PackageComposition.h"
#include "order/PackageDefaultItemsCellDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>

class PaketSelectedSource;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class TableView;
} // namespace platform

// The set-meal composer: a dimmed screen with a 600 x 700 box in its middle
// where one set meal is composed from its slots and add items over its
// portions, and saved to the current bill (add mode) or saved over the line
// it was opened for (alter mode). It reports to its source, which removes it.
class PackageMainView : public platform::View,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public PackageDefaultItemsCellDelegate,
                        public PackageAddItemsCellDelegate {
    Q_OBJECT
public:
    PackageMainView(const QRectF& frame, QWidget* parent = nullptr);

    void setPaketSelectedSource(PaketSelectedSource* source) { m_paketSelectedSource = source; }
    PaketSelectedSource* paketSelectedSource() const { return m_paketSelectedSource; }
    // 1 adds a new line; any other value alters the selected line. Set before building.
    void setAddOrAlert(int addOrAlert) { m_addOrAlert = addOrAlert; }
    int addOrAlert() const { return m_addOrAlert; }
    // Loads the set meal and builds the box; a set meal or line that is
    // missing closes the composer at once.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // After the owner gave the new frame: the box goes back to the middle.
    void reSetFrameWithInterfaceOrientation(int orientation);
    int interfaceOrientation() const { return m_interfaceOrientation; }

    void calculateSum();
    void topMinusButtonClick();
    void topPlusButtonClick();
    void backButtonClick();
    void doneButtonClick();
    void deleteButtonClick();
    void showReplaceView();
    // The replacement panel's entry for the item at this position of the slot.
    void replaceItemClick(int position);
    void alphaButtonClick();

    // TableViewDataSource, TableViewDelegate.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;

    void packageDefaultItemsCellDelegatePartButtonClick(int slot) override;
    void packageAddItemsCellDelegateSelectedAddItem(const EPackageContent& item) override;
    void packageAddItemsCellDelegateNoSelectedAddItem(const EPackageContent& item) override;
    void packageAddItemsCellDelegateAddItem(const EPackageContent& item) override;
    void packageAddItemsCellDelegateMinusItem(const EPackageContent& item) override;

    const PackageComposition& composition() const { return m_composition; }
    platform::View* backView() const { return m_backView; }
    platform::TableView* packageTableView() const { return m_packageTableView; }
    platform::Label* titleLabel() const { return m_titleLabel; }
    platform::Label* totalAmountLabel() const { return m_totalAmountLabel; }
    platform::Label* dishesAmountLabel() const { return m_dishesAmountLabel; }
    platform::Label* totalSumLabel() const { return m_totalSumLabel; }
    platform::Button* backButton() const { return m_backButton; }
    platform::Button* minusButton() const { return m_minusButton; }
    platform::Button* plusButton() const { return m_plusButton; }
    platform::Button* deleteButton() const { return m_deleteButton; }
    platform::Button* doneButton() const { return m_doneButton; }
    // The replacement panel while it is open, and its entries in list order.
    platform::Button* alphaButton() const;
    QList<platform::Button*> replaceEntries() const;

    static constexpr QSizeF boxSize{600, 700};

private:
    void buildBox();
    void centreBox();
    int addItemIndex(const EPackageContent& item) const;
    // The add rows' items: the composition's own records.
    QList<EPackageContent*> addItemsOfRow(int first, int count);
    // Shows the slot's chosen item again in its row as it stands; false when
    // the list has no such row.
    bool refreshSlotRow(int slot);
    platform::Button* replaceEntry(const EPackageContent& item, int position, int k, QWidget* parent);

    PaketSelectedSource* m_paketSelectedSource = nullptr;
    int m_addOrAlert = 1;
    int m_interfaceOrientation = 1;
    PackageComposition m_composition;
    int m_partIndex = -1;

    platform::View* m_backView = nullptr;
    platform::TableView* m_packageTableView = nullptr;
    platform::Label* m_titleLabel = nullptr;
    platform::Label* m_totalAmountLabel = nullptr;
    platform::Label* m_dishesAmountLabel = nullptr;
    platform::Label* m_totalSumLabel = nullptr;
    platform::Button* m_backButton = nullptr;
    platform::Button* m_minusButton = nullptr;
    platform::Button* m_plusButton = nullptr;
    platform::Button* m_deleteButton = nullptr;
    platform::Button* m_doneButton = nullptr;
    QPointer<platform::Button> m_alphaButton;
    QList<QPointer<platform::Button>> m_replaceEntries;
};
