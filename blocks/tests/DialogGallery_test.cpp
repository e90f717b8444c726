// Renders every block kind's dialog, each of its pages, into PNG files in the build
// folder, so that the dialogs can be looked at without a display.
#include "blocks/tests/BlockDialog_helper.h"

#include "blocks/common/BlockClock.h"
#include "blocks/display/ChannelPushButton.h"
#include "blocks/display/Scope.h"
#include "blocks/display/ScopeDialog.h"
#include "platform/ManualClock.h"
#include "programs/dialogs/NodeDialog.h"
#include "programs/documents/State.h"
#include "programs/model/StateNode.h"

#include <QDir>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTranslator>

#include <QImage>
#include <QRegularExpression>
#include <cmath>

namespace {

using DialogGallery = BlockDialogTest;

// Builds the picture path from the gallery folder, the type's maintype padded to two digits, the
// type name with each run of characters other than ASCII letters and digits replaced by one
// underscore, and the page counted from 1; a type named "Value file" with maintype 5 and page
// index 1 gives "05_Value_file_page2.png".
QString fileFor(const StateNode* block, int pageIndex)
{
    QString name = block->type()->name();
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return QStringLiteral("%1/%2_%3_page%4.png")
        .arg(QStringLiteral(DRASVEL_DIALOG_GALLERY))
        .arg(block->type()->maintype(), 2, 10, QLatin1Char('0'))
        .arg(name)
        .arg(pageIndex + 1);
}

// The scope once more with every panel open, beside a screen that shows traces.
void saveScopeWithPanels(ScopeDialog* dialog, StateNode* block)
{
    // Only called for a block whose dialog is a ScopeDialog, and the static cast relies on such a
    // block being a Scope.
    auto* scope = static_cast<Scope*>(block);
    // Channel 0 gets a sine and channel 1 a ramp from -0.5 to 0.475 that repeats every 40 points,
    // 150 points each with 20 as their second field, so both traces show on the screen.
    for (int k = 0; k < 150; ++k) {
        scope->buffers[0].push({float(std::sin(k / 8.0)), 20, true});
        scope->buffers[1].push({float((k % 40) / 40.0 - 0.5), 20, true});
    }
    // A trigger mode and level on channel 1 and a position offset on channel 2, so the open panels
    // show settings other than the loaded ones.
    scope->trigger[1] = 1;
    scope->triggerLevel[1] = 1.0f;
    scope->positionY[2] = -2.0f;
    dialog->showPage(NodeDialog::CustomPage);
    for (int c = 0; c < Scope::channels; ++c)
        dialog->showChannelPanel(c, true);
    dialog->showTimePanel(true);
    dialog->resize(dialog->width(), dialog->height() + 100);
    // Reuses the first page's file name with "page1" replaced by "panels", so this picture sits
    // beside that block's first page.
    EXPECT_TRUE(dialog->grab().save(fileFor(block, 0).replace(QStringLiteral("page1"), QStringLiteral("panels"))));
}

TEST_F(DialogGallery, EveryKindEveryPage)
{
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(DRASVEL_DIALOG_GALLERY)));
    run = std::make_unique<ProgramRun>(QStringLiteral("allkinds.kdw"));
    ASSERT_TRUE(run->loaded());
    run->run(30);
    int pictures = 0;
    // Every node must be a StateNode; a block whose showDialog leaves no dialog is skipped without
    // a picture.
    for (Node* node : run->state().nodes()) {
        auto* block = dynamic_cast<StateNode*>(node);
        ASSERT_NE(block, nullptr);
        block->showDialog(&area, false);
        NodeDialog* dialog = block->dialog();
        if (!dialog)
            continue; // the constant is edited in the constants table
        // Events are processed after the move so pending layout and geometry events are handled
        // before the first grab.
        dialog->move(0, 0);
        QCoreApplication::processEvents();
        // Each page is shown by the kind found at index i and saved under page number i + 1; a
        // grab narrower than 120 pixels fails the check.
        for (int i = 0; i < dialog->pageCount(); ++i) {
            dialog->showPage(dialog->pageKindAt(i));
            const QImage picture = dialog->grab().toImage();
            EXPECT_GE(picture.width(), 120) << qPrintable(fileFor(block, i));
            EXPECT_TRUE(picture.save(fileFor(block, i))) << qPrintable(fileFor(block, i));
            ++pictures;
        }
        if (auto* scope = qobject_cast<ScopeDialog*>(dialog))
            saveScopeWithPanels(scope, block);
        dialog->close();
        // Delivers deletions deferred by closing, so each dialog is gone before the next block's
        // dialog opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // At least 54 pictures in all, the count of two pages for each of 27 kinds.
    EXPECT_GE(pictures, 27 * 2);
}

// The scope's buttons hold their texts, the longer German ones ("Kanal1 >>") as well.
TEST_F(DialogGallery, ScopeButtonsHoldTheirTextsInEnglishAndGerman)
{
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(DRASVEL_DIALOG_GALLERY)));
    // One pass untranslated and one with the German catalogue; each pass loads its own program and
    // tears it down before its translator goes.
    for (const bool german : {false, true}) {
        QTranslator catalogue;
        if (german) {
            ASSERT_TRUE(catalogue.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
            QCoreApplication::installTranslator(&catalogue);
        }
        load(kdw::node(2, 2, 0, 300));
        auto* dialog = qobject_cast<ScopeDialog*>(open(2));
        ASSERT_TRUE(dialog);
        // Opens the panel of channel index 1 so the saved picture shows a panel beside the screen.
        dialog->showChannelPanel(1, true);
        QCoreApplication::processEvents();
        const QString language = german ? QStringLiteral("de") : QStringLiteral("en");
        EXPECT_TRUE(
            dialog->grab().save(QStringLiteral(DRASVEL_DIALOG_GALLERY "/02_scope_buttons_%1.png").arg(language)));
        // The time panel button plus one button per channel, all checked alike.
        QList<QPushButton*> buttons {dialog->timePanelButton()};
        for (int c = 0; c < Scope::channels; ++c)
            buttons << dialog->channelButton(c);
        for (QPushButton* button : buttons) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The style's contents rectangle is the room a button gives its label; the text's
            // advance in the button's font must fit inside it.
            const QRect label = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            EXPECT_GE(label.width(), button->fontMetrics().horizontalAdvance(button->text()))
                << button->text().toStdString();
            // The height stays 25 pixels in both languages, so a longer text must not make a
            // button taller.
            EXPECT_EQ(button->height(), 25) << button->text().toStdString();
        }
        dialog->close();
        // The program and its dialog are destroyed and their deferred deletes delivered before the
        // translator is removed, because the catalogue is a local that ends with this loop body.
        run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::removeTranslator(&catalogue);
    }
}

// The display blocks once more while a program feeds them.
TEST_F(DialogGallery, DisplaysWithData)
{
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(DRASVEL_DIALOG_GALLERY)));
    // The manual clock stands in for the block clock, so each cycle below moves program time by
    // exactly 20 ms whatever the real time; the pointer is reset to null at the end.
    ManualClock clock;
    BlockClock::setClock(&clock);
    run = std::make_unique<ProgramRun>(QStringLiteral("display.kdw"));
    ASSERT_TRUE(run->loaded());
    QStringList lines;
    // 120 tab-separated lines of four columns: a sine, a cosine of amplitude 2, a ramp from -1 to
    // about 0.93 repeating every 30 lines, and a slow rise from 0 to 2.975.
    for (int k = 0; k < 120; ++k)
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(std::sin(k / 6.0))
                     .arg(2.0 * std::cos(k / 9.0))
                     .arg((k % 30) / 15.0 - 1.0)
                     .arg(k / 40.0);
    run->writeInput(lines);
    // Dialogs open only for blocks of maintype 2 and 21, and before any cycle runs, so they are
    // open while the data is fed in.
    for (unsigned short kind : {2, 21}) {
        for (Node* node : run->state().nodes()) {
            if (node->type()->maintype() == kind)
                static_cast<StateNode*>(node)->showDialog(&area, false);
        }
    }
    // 120 cycles of 20 ms each, 2.4 s of clock time in all.
    for (int cycle = 0; cycle < 120; ++cycle) {
        clock.advance(std::chrono::milliseconds(20));
        run->run(1);
    }
    QCoreApplication::processEvents();
    for (Node* node : run->state().nodes()) {
        auto* block = static_cast<StateNode*>(node);
        NodeDialog* dialog = block->dialog();
        if (!dialog)
            continue;
        dialog->resize(dialog->width() + 100, dialog->height() + 100);
        QCoreApplication::processEvents();
        // Saved under the first page's name with "page1" turned into "running".
        EXPECT_TRUE(dialog->grab().save(fileFor(block, 0).replace(QStringLiteral("page1"), QStringLiteral("running"))));
        dialog->close();
    }
    run.reset();
    // Cleared after the program is reset and before the local ManualClock goes out of scope.
    BlockClock::setClock(nullptr);
}

} // namespace
