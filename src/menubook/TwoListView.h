#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/EBigType.h"
#include "store/EType.h"

#include <QColor>
#include <QList>
#include <QString>

class TwoListSource;

namespace platform {
class TableView;
}

// The two-level category tree: the big categories as section headers and,
// under the one open header, its categories as rows. A header tap opens that
// section alone and chooses its first category; a row tap chooses its
// category. After every choice the owner hears selectNode and reads
// twoListString (the category's code, "0" for a big category without any)
// and oneListString (the big category's code).
//
// The owner sets the presets and colours, then builds the tree once; the
// categories are read only then, every later layout and choice works from
// memory.
class TwoListView : public platform::View,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit TwoListView(QWidget* parent = nullptr);
    TwoListView(const QRectF& frame, QWidget* parent);

    TwoListSource* twoListSource() const { return m_twoListSource; }
    void setTwoListSource(TwoListSource* source) { m_twoListSource = source; }
    // Before building: the code of the category to choose first ("0": the
    // first category of the first big category). From the first choice on:
    // the chosen big category's code.
    QString oneListString() const { return m_oneListString; }
    void setOneListString(const QString& text) { m_oneListString = text; }
    QString twoListString() const { return m_twoListString; }
    void setTwoListString(const QString& text) { m_twoListString = text; }
    QColor backgroupColor() const { return m_backgroupColor; }
    void setBackgroupColor(const QColor& color) { m_backgroupColor = color; }
    QColor selectedBackColor() const { return m_selectedBackColor; }
    void setSelectedBackColor(const QColor& color) { m_selectedBackColor = color; }

    // Reads the categories, makes the first choice from oneListString (no
    // selectNode) and lays out.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // The list takes the tree's bounds and reloads from memory.
    void reSetFrameWithInterfaceOrientation(int orientation);

    // The rows the section shows: none while it is closed.
    int numberCountOfSection(int section) const;
    // The chosen row as 1000 × (section + 1) + row; −1 before any choice.
    int selecttype() const { return m_selecttype; }
    // The open section; −1 when none is.
    int openSection() const;
    platform::TableView* twoLiseTable() const { return m_twoLiseTable; }

    // A header's button (its tag is the section).
    void btnClick(int section);

    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return 40; }
    qreal heightForHeaderInSection(platform::TableView*, int) override { return 50; }
    QWidget* viewForHeaderInSection(platform::TableView*, int section) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

private:
    // The category code of a row, "0" past the section's end.
    QString typeCodeAt(int section, int row) const;

    TwoListSource* m_twoListSource = nullptr;
    platform::TableView* m_twoLiseTable = nullptr;
    QList<EBigType> m_typeArray;
    QList<QList<EType>> m_dataArray;
    QList<int> m_flagArray;
    int m_selecttype = -1;
    QString m_oneListString;
    QString m_twoListString;
    QColor m_backgroupColor = Qt::transparent;
    QColor m_selectedBackColor = Qt::transparent;
};
