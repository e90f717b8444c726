/*
 * Keeps a 5 by 6 grid of colours for the preview, set cell by cell through drawNextSquare, and
 * paints the valid ones as blocks starting one block in from the frame's corner.
 */
#include "app/game/ShowNextPiece.h"

#include <QPainter>

ShowNextPiece::ShowNextPiece(QWidget* parent) : QFrame(parent), m_cells(5 * 6)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void ShowNextPiece::drawNextSquare(int x, int y, QColor* colour)
{
    // Cells outside the 5 by 6 grid are dropped.
    if (x < 0 || x >= 5 || y < 0 || y >= 6)
        return;
    // A null colour stores an invalid colour, which paintEvent skips.
    m_cells[y * 5 + x] = colour ? *colour : QColor();
    QWidget::update();
}

void ShowNextPiece::resizeEvent(QResizeEvent* event)
{
    // e.g. a 78 by 94 frame gives blocks of 15 by 15.
    m_blockWidth = (width() - 3) / 5;
    m_blockHeight = (height() - 3) / 6;
    m_xOrigin = m_blockWidth;
    m_yOrigin = m_blockHeight;
    QFrame::resizeEvent(event);
}

void ShowNextPiece::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_xOrigin < 0)
        return;
    QPainter painter(this);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 5; ++x) {
            const QColor c = m_cells.at(y * 5 + x);
            if (c.isValid())
                painter.fillRect(m_xOrigin + x * m_blockWidth, m_yOrigin + y * m_blockHeight, m_blockWidth - 1,
                                 m_blockHeight - 1, c);
        }
    }
}
