/*
 * Splits a message at "|" and lets the first field choose how the rest is checked and stored.
 */
#include "app/PeerCommand.h"

#include "platform/PeerLink.h"

#include <QStringList>

std::optional<PeerCommand> PeerCommand::parse(const QByteArray& data) {
    // Checked on the raw bytes, since fromUtf8 replaces invalid sequences instead of failing.
    if (!platform::PeerLink::acceptMessage(data, nullptr))
        return std::nullopt;
    const QStringList fields = QString::fromUtf8(data).split(QLatin1Char('|'));
    if (fields.size() < 2 || fields.at(1).isEmpty())
        return std::nullopt;
    PeerCommand command;
    if (fields.at(0) == QLatin1String("goto")) {
        const QString& number = fields.at(1);
        // Digits only: no sign, no blanks, no "backtype".
        for (QChar c : number)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        bool ok = false;
        const int page = number.toInt(&ok);
        // "9999999999" passes the digit loop but overflows int and clears ok; "000" converts to 0.
        if (!ok || page <= 0)
            return std::nullopt;
        command.kind = Kind::Goto;
        command.page = page;
        return command;
    }
    if (fields.at(0) == QLatin1String("jump")) {
        command.kind = Kind::Jump;
        command.code = fields.at(1);
        // "jump|A1|" sets third to an empty string, "jump|A1" leaves it unset; later fields are
        // ignored.
        if (fields.size() > 2)
            command.third = fields.at(2);
        return command;
    }
    return std::nullopt;
}
