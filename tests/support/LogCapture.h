#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Collects every log line written while it lives, with the debug lines of the
// given categories switched on.
class LogCapture {
public:
    explicit LogCapture(const QString& debugCategories = "terminal.pos") {
        lines().clear();
        QLoggingCategory::setFilterRules(debugCategories + ".debug=true");
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message; });
    }
    ~LogCapture() { stop(); }

    // Stops collecting; the lines stay readable.
    void stop() {
        if (!m_previous)
            return;
        qInstallMessageHandler(m_previous);
        m_previous = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    static QStringList& lines() {
        static QStringList collected;
        return collected;
    }

private:
    QtMessageHandler m_previous = nullptr;
};
