/*
 * Application-wide event filter that keeps flags for the held mouse buttons, Shift, Ctrl, Delete
 * and Escape, plus double-click marks that outlast the click by doubleClickMarkTime. A single-shot
 * timer and a replaceable millisecond clock clear those marks. Ctrl+1 … Ctrl+9 becomes the
 * changeProgram signal and is swallowed; every other event passes on untouched. After each change
 * refresh() moves the DemoWidget next to the cursor and shows or hides it.
 */
#include "app/widgets/KeyFilter.h"

#include "app/core/Settings.h"
#include "app/widgets/DemoWidget.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <chrono>

// The default clock is steady_clock in milliseconds; setClock replaces it. The overlay is a
// top-level widget with no parent, so the destructor deletes it; the timer is a child of this
// object.
KeyFilter::KeyFilter(QObject* parent)
    : QObject(parent)
    , m_clock([] {
        using namespace std::chrono;
        return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    })
    , m_overlay(new DemoWidget(this))
    , m_timer(new QTimer(this))
{
    // Installed on the application object so events for every object pass through here; removed in
    // the destructor before the overlay is deleted.
    qApp->installEventFilter(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &KeyFilter::timerTimeout);
}

KeyFilter::~KeyFilter()
{
    qApp->removeEventFilter(this);
    delete m_overlay;
}

bool KeyFilter::anyFlagSet() const
{
    return m_leftDown || m_leftDouble || m_rightDown || m_rightDouble || m_shift || m_escape || m_delete || m_ctrl;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The overlay's own events would only move it again.
    if (watched == m_overlay)
        return false;
    switch (event->type()) {
    // The mark is set first, then the held buttons are read again from the same event.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        doubleClick(mouse->button());
        mouseButtons(mouse->buttons(), mouse->modifiers());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        mouseButtons(mouse->buttons(), mouse->modifiers());
        break;
    }
    case QEvent::KeyPress:
    // key() decides whether the event is consumed.
    case QEvent::KeyRelease: return key(event);
    // Keeps the overlay following the cursor during a drag as well.
    case QEvent::DragMove: refresh(); break;
    default: break;
    }
    return false;
}

// Button and modifier flags are overwritten from the event's own state each time, not toggled.
void KeyFilter::mouseButtons(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    m_leftDown = buttons.testFlag(Qt::LeftButton);
    m_rightDown = buttons.testFlag(Qt::RightButton);
    m_shift = modifiers.testFlag(Qt::ShiftModifier);
    m_ctrl = modifiers.testFlag(Qt::ControlModifier);
    refresh();
}

// A double click with one button clears the other button's mark. Each new double click restarts
// both the stored time and the timer.
void KeyFilter::doubleClick(Qt::MouseButton button)
{
    m_leftDouble = button == Qt::LeftButton;
    m_rightDouble = button == Qt::RightButton;
    m_doubleClickTime = m_clock();
    m_timer->start(doubleClickMarkTime);
}

bool KeyFilter::key(QEvent* event)
{
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const int code = keyEvent->key();
    // For the Shift or Ctrl key itself, its own press or release decides the flag, not the
    // modifiers reported with it; any other key takes the flag from the modifiers.
    m_shift = code == Qt::Key_Shift ? press : keyEvent->modifiers().testFlag(Qt::ShiftModifier);
    m_ctrl = code == Qt::Key_Control ? press : keyEvent->modifiers().testFlag(Qt::ControlModifier);
    if (code == Qt::Key_Delete)
        m_delete = press;
    if (code == Qt::Key_Escape)
        m_escape = press;
    // Key_1..Key_9 follow Key_0, so Ctrl+3 emits 3. The event is consumed and the overlay is not
    // refreshed.
    if (code >= Qt::Key_1 && code <= Qt::Key_9 && m_ctrl) {
        Q_EMIT changeProgram(code - Qt::Key_0);
        return true;
    }
    refresh();
    return false;
}

// For example, if the timer fires 990 ms after the double click, it runs again for the remaining
// 10 ms and only then clears both marks.
void KeyFilter::timerTimeout()
{
    // A timer may fire a little early: then it waits out the rest.
    const qint64 passed = m_clock() - m_doubleClickTime;
    if (passed >= doubleClickMarkTime) {
        m_leftDouble = false;
        m_rightDouble = false;
    } else {
        m_timer->start(int(doubleClickMarkTime - passed));
    }
    refresh();
}

void KeyFilter::refresh()
{
    // Moved on every call, even while hidden: 15 pixels right of the cursor and 15 above it.
    m_overlay->move(QCursor::pos() + QPoint(15, -15));
    if (!anyFlagSet()) {
        m_overlay->hide();
        return;
    }
    // Outside demo mode the flags are still kept, but the overlay is never shown.
    if (demoMode) {
        // Sized before showing: a widget of no size would never get its paint event.
        m_overlay->resize(m_overlay->tileCount() * DemoWidget::cellWidth, DemoWidget::cellHeight);
        m_overlay->update();
        m_overlay->show();
    }
}
