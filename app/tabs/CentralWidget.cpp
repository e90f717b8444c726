/*
 * The main window's document area: a tab bar above a stack of pages, one per shown document, plus
 * an empty page for when nothing is selected. showState registers a document's page on first use,
 * then has the tab bar add or select its tab. The tab bar's selection signal switches the stack
 * and is passed on. m_pageOf maps each document to its page, and the tab bar is hidden whenever
 * that map becomes empty.
 */
#include "app/tabs/CentralWidget.h"

#include "app/tabs/ClockTabBar.h"
#include "app/tabs/ClosePushButton.h"
#include "app/tabs/TabBar.h"
#include "programs/documents/StateBase.h"

#include <QMap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
void setBackground(QWidget* widget, const QColor& colour)
{
    // Without auto-fill, the palette's window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}
} // namespace

CentralWidget::CentralWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_tabBar(new TabBar(this))
    , m_pages(new QStackedWidget(this))
    , m_emptyPage(new QWidget(m_pages))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    setBackground(this, Qt::gray);
    m_layout->addWidget(m_tabBar);
    m_layout->addWidget(m_pages, 1);
    m_pages->addWidget(m_emptyPage);
    m_tabBar->hide();
    // Close clicks are passed on unchanged for the main window to handle.
    connect(m_tabBar, &TabBar::selectionChanged, this, &CentralWidget::selectionChanged_Slot);
    connect(m_tabBar, &TabBar::closeClicked, this, &CentralWidget::closeClicked_Slot);
}

ClockTabBar* CentralWidget::tabBar() const
{
    return m_tabBar->tabs();
}

ClosePushButton* CentralWidget::closeButton() const
{
    return m_tabBar->closeButton();
}

QWidget* CentralWidget::tabBarArea() const
{
    return m_tabBar;
}

StateBase* CentralWidget::currentState() const
{
    return tabBar()->currentState();
}

QWidget* CentralWidget::pageOf(StateBase* state) const
{
    return m_pageOf.value(state, nullptr);
}

void CentralWidget::showState(StateBase* state)
{
    if (!m_pageOf.contains(state)) {
        // A document without its program window yet gets an empty page.
        QWidget* page = state->widget();
        if (!page)
            page = new QWidget;
        setBackground(page, QColor(255, 255, 255));
        m_pages->addWidget(page);
        m_pageOf.insert(state, page);
    }
    m_tabBar->show();
    tabBar()->showState(state);
}

void CentralWidget::removeState(StateBase* state)
{
    QWidget* page = m_pageOf.take(state);
    if (page) {
        // A page that is the document's own widget is only unparented, so deleting the stack later
        // cannot delete it too.
        m_pages->removeWidget(page);
        // The document deletes its own window; an empty page is ours.
        if (page != state->widget())
            delete page;
        else
            page->setParent(nullptr);
    }
    tabBar()->removeState(state);
    // The tab bar is hidden only when no document still has a page.
    if (m_pageOf.isEmpty())
        m_tabBar->hide();
}

void CentralWidget::updateCaption(StateBase* state)
{
    tabBar()->updateCaption(state);
}

void CentralWidget::updateClock(StateBase* state)
{
    tabBar()->updateClock(state);
}

void CentralWidget::selectionChanged_Slot(StateBase* state)
{
    // A document without a registered page falls back to the empty page.
    m_pages->setCurrentWidget(state ? m_pageOf.value(state, m_emptyPage) : m_emptyPage);
    Q_EMIT selectionChanged(state);
}

void CentralWidget::closeClicked_Slot(StateBase* state)
{
    Q_EMIT closeClicked(state);
}
