/*
 * Builds the channel choice page: a combo box starting with " --- " and followed by entries from
 * an Entries callback. The list index and the block's channel therefore coincide, and 0 means
 * none. The factory functions differ only in label text, first label number and entry count. Each
 * user pick is written straight into the block.
 */
#include "robot/blocks/dialogs/ChannelPage.h"

#include "kelmariscom/KelmarisCom.h"
#include "robot/blocks/ChannelBlock.h"
#include "robot/link/ComCenter.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

// Fixed counts; the input, analogue and distance lists ask robotLink for theirs when the page is
// built.
constexpr int digitalOutputs = 8;
constexpr int relays = 2;

// "%1" filled with first .. first + count - 1.
QStringList numbered(const char* text, int first, unsigned count)
{
    QStringList entries;
    for (unsigned i = 0; i < count; ++i)
        entries << QObject::tr(text).arg(first + static_cast<int>(i));
    return entries;
}

} // namespace

ChannelPage::ChannelPage(ChannelBlock& block, const Entries& entries, QWidget* parent)
    : QWidget(parent), block(block), box(new QComboBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(box);
    layout->addStretch();
    box->addItem(QStringLiteral(" --- "));
    // entries runs only here, so the list does not follow later changes in robotLink's counts.
    box->addItems(entries());
    // Channel n selects entry n.
    box->setCurrentIndex(static_cast<int>(block.channel()));
    // activated fires only on user choices, so the setCurrentIndex above does not mark the block
    // modified.
    connect(box, &QComboBox::activated, this, &ChannelPage::channelChanged_Slot);
}

void ChannelPage::channelChanged_Slot(int index)
{
    block.setModified();
    block.setChannel(static_cast<unsigned>(index));
}

ChannelPage* ChannelPage::forDigitalOutput(ChannelBlock& block, QWidget* parent)
{
    return new ChannelPage(
        block, [] { return numbered(QT_TRANSLATE_NOOP("QObject", "DO %1"), 0, digitalOutputs); }, parent);
}

ChannelPage* ChannelPage::forDigitalInput(ChannelBlock& block, QWidget* parent)
{
    return new ChannelPage(
        block, [] { return numbered(QT_TRANSLATE_NOOP("QObject", "DI %1"), 0, robotLink().numDigitalInput()); },
        parent);
}

ChannelPage* ChannelPage::forADC(ChannelBlock& block, QWidget* parent)
{
    return new ChannelPage(
        block, [] { return numbered(QT_TRANSLATE_NOOP("QObject", "AIN %1"), 0, robotLink().numADC()); }, parent);
}

ChannelPage* ChannelPage::forDistance(ChannelBlock& block, QWidget* parent)
{
    // Distance labels start at 1, so index n shows "Distance n". The other lists start at 0, so
    // channel n shows label n-1.
    return new ChannelPage(
        block,
        [] { return numbered(QT_TRANSLATE_NOOP("QObject", "Distance %1"), 1, robotLink().numDistanceSensors()); },
        parent);
}

ChannelPage* ChannelPage::forRelay(ChannelBlock& block, QWidget* parent)
{
    return new ChannelPage(
        block, [] { return numbered(QT_TRANSLATE_NOOP("QObject", "Rel %1"), 0, relays); }, parent);
}
