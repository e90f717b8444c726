/*
 * Fixture that loads a program holding one recording block into its own StateManager and shows a
 * 2000 by 2000 area widget for the block's dialog. Mouse helpers build events at widget-local
 * points and deliver them synchronously with QCoreApplication::sendEvent.
 */
#include "programs/tests/dialog_helper.h"

#include "programs/dialogs/NodeDialog.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"

#include <QCoreApplication>
#include <QMouseEvent>

void DialogTest::SetUp()
{
    // Registration must come before loading, so the recorder kind has a factory when the model is
    // parsed.
    registerTestBlocks();
    area.resize(2000, 2000);
    area.show();
    manager = new StateManager;
    program = loadProgram(
        *manager, workspace::model(workspace::node(1, RecordingBlock::kind, 60, 60, QStringLiteral("Recorder"))));
    ASSERT_NE(program, nullptr);
    program->viewAdded();
    block = static_cast<RecordingBlock*>(program->nodes().first());
}

void DialogTest::TearDown()
{
    if (program) {
        manager->remove(program);
        delete program;
    }
    delete manager;
    settle();
}

NodeDialog* DialogTest::openDialog()
{
    block->showDialog(&area, false);
    return block->dialog();
}

void DialogTest::settle()
{
    // DeferredDelete is flushed explicitly because processEvents alone does not run deletions
    // scheduled outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void DialogTest::press(QWidget* widget, const QPoint& at, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}

void DialogTest::moveMouse(QWidget* widget, const QPoint& at, Qt::MouseButtons buttons)
{
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

void DialogTest::release(QWidget* widget, const QPoint& at)
{
    // Release always reports the left button, with no buttons left held.
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
