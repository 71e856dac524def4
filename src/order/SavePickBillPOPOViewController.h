#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QSizeF>
#include <QStringList>

class SavePickBillPOPODelegate;

namespace platform {
class Button;
class TableView;
class TextField;
} // namespace platform

// The saved-bills dialog shown in a popover from the bill screen. In save
// mode it puts the current bill aside under a typed name and makes the
// working bill current; in load mode it lists the saved bills and loads or
// deletes the one picked. A bill's name is only ever a value in its rows.
class SavePickBillPOPOViewController : public platform::View,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    enum Mode { Save = 0, Pick = 1 };
    static constexpr int loadQuestion = 1;
    static constexpr int deleteQuestion = 2;

    explicit SavePickBillPOPOViewController(QWidget* parent = nullptr);

    int saveOrPick() const { return m_saveOrPick; }
    void setSaveOrPick(int saveOrPick) { m_saveOrPick = saveOrPick; }
    SavePickBillPOPODelegate* savePickBillPOPODelegate() const { return m_savePickBillPOPODelegate; }
    void setSavePickBillPOPODelegate(SavePickBillPOPODelegate* delegate) {
        m_savePickBillPOPODelegate = delegate;
    }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int) {}
    // The popover's title and content size for the mode.
    QString title() const;
    QSizeF contentSize() const;

    void nemeClick();
    // The answer to one of the dialog's two questions.
    void actionSheet(int tag, int buttonIndex);

    const QStringList& fileNameArray() const { return m_fileNameArray; }
    const QString& nowFileNameString() const { return m_nowFileNameString; }
    platform::TableView* spgSelectTable() const { return m_spgSelectTable; }
    platform::TableView* spgOKTable() const { return m_spgOKTable; }
    platform::View* inputNameView() const { return m_inputNameView; }
    platform::TextField* inputNameText() const { return m_inputNameText; }
    platform::Button* okButton() const { return m_okButton; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

private:
    void ask(int tag, const QString& title, const QString& destructive, const QString& cancel);
    void done();
    static void showFailure();

    int m_saveOrPick = Save;
    SavePickBillPOPODelegate* m_savePickBillPOPODelegate = nullptr;
    QStringList m_fileNameArray;
    QString m_nowFileNameString;
    platform::TableView* m_spgSelectTable = nullptr;
    platform::TableView* m_spgOKTable = nullptr;
    platform::View* m_inputNameView = nullptr;
    platform::TextField* m_inputNameText = nullptr;
    platform::Button* m_okButton = nullptr;
};
