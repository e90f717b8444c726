/*
 * Adapts the game rules to a frame widget: the rules' square callbacks just schedule a repaint,
 * and paintEvent draws the landed cells and the falling piece from the rules' state. One timer
 * drives both the fall, one line per tick, and a short pause after lines are cleared, during which
 * m_waiting holds back the next piece until the following tick. Level changes restart the timer at
 * 1000/(level+1) ms.
 */
#include "app/game/QTetrixBoard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

QTetrixBoard::QTetrixBoard(QWidget* parent) : QFrame(parent), m_timer(new QTimer(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_timer, &QTimer::timeout, this, &QTetrixBoard::timeout);
}

void QTetrixBoard::drawSquare(int, int, const QColor&)
{
    // Painting happens in paintEvent from the board contents.
    update();
}

void QTetrixBoard::drawNextSquare(int x, int y, const QColor& colour)
{
    // The signal carries a pointer to this local copy, which lives only while the signal is being
    // emitted.
    QColor copy = colour;
    Q_EMIT drawNextSquareSignal(x, y, &copy);
}

void QTetrixBoard::gameOver()
{
    m_timer->stop();
    m_gameOver = true;
    Q_EMIT gameOverSignal();
}

void QTetrixBoard::newGame()
{
    // m_inNewGame keeps updateRemoved from starting the cleared-board pause while newGame resets
    // the count to zero.
    m_inNewGame = true;
    m_waiting = false;
    GenericTetrix::newGame();
    m_inNewGame = false;
}

void QTetrixBoard::pieceLanded(int dropHeight)
{
    // In landPiece updateRemoved runs before this, so after a clear the next piece is left to
    // timeout; otherwise the base makes it now.
    if (!m_waiting)
        GenericTetrix::pieceLanded(dropHeight);
}

void QTetrixBoard::updateRemoved(int removed)
{
    if (!m_inNewGame) {
        // The next piece comes at the next tick, after a short look at the cleared board.
        m_timer->start(500);
        m_waiting = true;
    }
    Q_EMIT updateRemovedSignal(removed);
}

void QTetrixBoard::updateScore(int score)
{
    Q_EMIT updateScoreSignal(score);
}

void QTetrixBoard::updateLevel(int level)
{
    m_timer->stop();
    // e.g. level 1 gives 500 ms per line and level 3 gives 250 ms.
    m_interval = 1000 / (level + 1);
    m_timer->start(m_interval);
    Q_EMIT updateLevelSignal(level);
}

void QTetrixBoard::timeout()
{
    // The pause after a clear ends here: the new piece appears and the timer goes back to the fall
    // interval.
    if (m_waiting) {
        m_timer->stop();
        m_waiting = false;
        newPiece();
        m_timer->start(m_interval);
        return;
    }
    oneLineDown();
}

void QTetrixBoard::updateNext()
{
    showNext();
}

void QTetrixBoard::key(QKeyEvent* event)
{
    // Keys are ignored while the game is over, paused or waiting, so they pass on to the parent.
    if (m_gameOver || m_paused || m_waiting) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveLeft(); break;
    case Qt::Key_Right: moveRight(); break;
    case Qt::Key_Up: rotateLeft(); break;
    case Qt::Key_Down: rotateRight(); break;
    case Qt::Key_Space: dropDown(); break;
    case Qt::Key_D: oneLineDown(); break;
    default: event->ignore(); return;
    }
    event->accept();
}

void QTetrixBoard::start()
{
    // New Game does nothing while the game is paused.
    if (m_paused)
        return;
    m_gameOver = false;
    newGame();
}

void QTetrixBoard::pause()
{
    if (m_gameOver)
        return;
    m_paused = !m_paused;
    if (m_paused)
        m_timer->stop();
    else
        m_timer->start(m_interval);
    update();
}

void QTetrixBoard::resizeEvent(QResizeEvent* event)
{
    // Block size fits the board into the frame less 3 pixels; e.g. 153 wide over 10 columns and
    // 333 high over 22 lines both give 15.
    m_blockWidth = (width() - 3) / boardWidth();
    m_blockHeight = (height() - 3) / boardHeight();
    m_xOffset = 1;
    m_yOffset = 1;
    QFrame::resizeEvent(event);
}

void QTetrixBoard::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The offsets stay -1 until the first resize, so nothing is drawn before a block size exists.
    if (m_xOffset < 0)
        return;
    QPainter painter(this);
    if (m_paused) {
        painter.drawText(contentsRect(), Qt::AlignCenter, tr("Press \"Pause\""));
        return;
    }
    auto square = [&](int x, int line, const QColor& c) {
        const int px = m_xOffset + x * m_blockWidth;
        const int py = m_yOffset + (boardHeight() - 1 - line) * m_blockHeight;
        const int w = m_blockWidth;
        const int h = m_blockHeight;
        // A lighter top and left edge and a darker bottom and right edge give each block a raised
        // look.
        painter.setPen(c.lighter(150));
        painter.drawLine(px, py + h - 1, px, py);
        painter.drawLine(px, py, px + w - 1, py);
        painter.setPen(c.darker(200));
        painter.drawLine(px + 1, py + h - 1, px + w - 1, py + h - 1);
        painter.drawLine(px + w - 1, py + h - 1, px + w - 1, py + 1);
        painter.fillRect(px + 1, py + 1, w - 2, h - 2, c);
    };
    for (int line = 0; line < boardHeight(); ++line) {
        for (int x = 0; x < boardWidth(); ++x) {
            if (board(x, line) != 0)
                square(x, line, FallingPiece::colour(board(x, line)));
        }
    }
    if (currentLine() >= 0) {
        for (int i = 0; i < 4; ++i)
            square(currentColumn() + currentPiece().cell(i).x(), currentLine() - currentPiece().cell(i).y(),
                   FallingPiece::colour(currentPiece().type()));
    }
}
