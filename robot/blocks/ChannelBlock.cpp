/*
 * Stores a block's channel number atomically, redraws its icon to match, and reads and writes the
 * number under the block's parameter key.
 */
#include "robot/blocks/ChannelBlock.h"

ChannelBlock::ChannelBlock(State* owner, QGraphicsScene* canvas, unsigned id, const NodeType& type, const QString& key,
                           const IconRule& rule)
    : StateNode(owner, canvas, id, type), key(key), rule(rule)
{
}

void ChannelBlock::setChannel(unsigned n)
{
    m_channel.store(n);
    // Channel 0 means none and shows the plain picture; otherwise the drawn number is n plus
    // shownOffset, so with an offset of -1 channel 3 shows as 2.
    if (n == 0)
        setIcon(ChannelIcon::picture(QString::fromLatin1(rule.plain)));
    else
        setIcon(ChannelIcon::numbered(QString::fromLatin1(rule.base), n + static_cast<unsigned>(rule.shownOffset),
                                      rule.pointSize, rule.placement));
}

void ChannelBlock::setParameters(QMap<QString, QString> parameters)
{
    // A missing key or a value that is not a number leaves ok false, and the current channel and
    // icon stay as they were.
    bool ok = false;
    const unsigned n = parameters.value(key).toUInt(&ok);
    if (ok)
        setChannel(n);
}

QMap<QString, QString> ChannelBlock::parameters() const
{
    QMap<QString, QString> result;
    result.insert(key, QString::number(channel()));
    return result;
}
