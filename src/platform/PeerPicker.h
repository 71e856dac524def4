#pragma once

#include "platform/PeerLink.h"
#include "platform/View.h"

#include <functional>

namespace platform {

class Button;
class Label;
class ScrollView;
class Spinner;

// The list of nearby terminals to pair with, laid over its parent without
// blocking it. Device names are shown as plain text, as the terminals
// announce them. The owner answers the choice and closes the picker.
class PeerPicker : public View {
public:
    explicit PeerPicker(QWidget* parent);

    void setPeers(const QList<PeerInfo>& peers);
    // A line under the title: searching, connecting, a failure. While the
    // picker is busy (it searches from the start) a spinner turns beside it.
    void setStatus(const QString& text, bool busy = true);
    QString status() const;
    Spinner* spinner() const { return m_spinner; }
    // The row buttons, one per terminal, in list order.
    QList<Button*> rows() const { return m_rows; }
    Button* cancelButton() const { return m_cancel; }
    QWidget* panel() const { return m_panel; }
    // The rows scroll in here when there are more than fit.
    ScrollView* list() const { return m_list; }

    std::function<void(const PeerInfo&)> chosen;
    std::function<void()> cancelled;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The picker covers its parent as the parent turns.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layout();

    View* m_panel;
    Label* m_title;
    Label* m_status;
    Spinner* m_spinner;
    Button* m_cancel;
    ScrollView* m_list;
    QList<Button*> m_rows;
    QList<PeerInfo> m_peers;
};

} // namespace platform
