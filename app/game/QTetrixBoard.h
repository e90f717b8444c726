/*
 * Declares the game board widget, which is both a QFrame and the game rules, overriding the rules'
 * callbacks to repaint and to pass score, level, removed lines and preview cells on as signals.
 */
#pragma once

#include "app/game/GenericTetrix.h"

#include <QFrame>

class QTimer;

// The game board: draws the rules' squares, runs the falling timer and takes the keys.
class QTetrixBoard : public QFrame, public GenericTetrix
{
    Q_OBJECT

public:
    explicit QTetrixBoard(QWidget* parent = nullptr);

    void drawSquare(int x, int y, const QColor& colour) override;
    void gameOver() override;
    void newGame() override;
    void drawNextSquare(int x, int y, const QColor& colour) override;
    void pieceLanded(int dropHeight) override;
    void updateRemoved(int removed) override;
    void updateScore(int score) override;
    void updateLevel(int level) override;

    bool isGameOver() const { return m_gameOver; }
    bool isPaused() const { return m_paused; }
    bool isWaiting() const { return m_waiting; }
    int timerInterval() const { return m_interval; }

public Q_SLOTS:
    void timeout();
    void updateNext();
    void key(QKeyEvent* event);
    void start();
    void pause();

Q_SIGNALS:
    void gameOverSignal();
    // The colour points to a copy that lives only while the signal is being emitted.
    void drawNextSquareSignal(int x, int y, QColor* colour);
    void updateRemovedSignal(int removed);
    void updateScoreSignal(int score);
    void updateLevelSignal(int level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTimer* m_timer;
    int m_blockWidth = 20;
    int m_blockHeight = 20;
    // -1 until the first resize sets the block size; paintEvent draws nothing before then.
    int m_xOffset = -1;
    int m_yOffset = -1;
    int m_interval = 500;
    // Starts true, so keys are ignored and Pause does nothing until the first start.
    bool m_gameOver = true;
    bool m_paused = false;
    // Set after lines are cleared; the next timer tick then brings the next piece.
    bool m_waiting = false;
    bool m_inNewGame = false;
};
