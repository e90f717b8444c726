/*
 * Tests the falling-block game's rules through a subclass that draws nothing and only records
 * game-over and level notifications, along with the seeded random generator. Each game test calls
 * newGame first, lays out cells with setBoard, forces the coming piece with setNextPieceType and
 * calls newPiece, then moves or drops that piece and checks the score, cleared lines, level or
 * position.
 */
#include "app/game/GenericTetrix.h"
#include "app/game/TetrixRandom.h"

#include <gtest/gtest.h>

namespace {
// The rules without a screen: counts the notifications.
class PlainTetrix : public GenericTetrix
{
public:
    void drawSquare(int, int, const QColor&) override { }
    void gameOver() override { ++gameOvers; }
    void updateLevel(int level) override { lastLevel = level; }
    void pieceLanded(int) override { } // the test places each next piece itself
    int gameOvers = 0;
    int lastLevel = 0;
};
} // namespace

// The expected states fit the test's name: seeding with 0.12345 is expected to give 0.13355, each
// even decimal raised by one. Seeding twice with 0.2 must then give the same twenty values, each
// in 0 to 6.
TEST(TetrixRandom, seedMakesEveryDecimalOddAndTheSequenceRepeats)
{
    TetrixRandom::seed(0.12345);
    EXPECT_NEAR(TetrixRandom::state(), 0.13355, 1e-12);
    TetrixRandom::seed(-3.5);
    EXPECT_NEAR(TetrixRandom::state(), 0.51111, 1e-12);
    TetrixRandom::seed(0.2);
    QList<int> first;
    for (int i = 0; i < 20; ++i)
        first.append(TetrixRandom::next(7));
    TetrixRandom::seed(0.2);
    for (int i = 0; i < 20; ++i) {
        const int value = TetrixRandom::next(7);
        EXPECT_EQ(value, first.at(i));
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 7);
    }
}

TEST(GenericTetrix, aHardDropOfFifteenLinesScoresTwentyTwo)
{
    PlainTetrix game;
    game.newGame();
    game.setBoard(6, 4, 1);
    game.setBoard(7, 4, 1);
    game.setNextPieceType(5); // the square enters at line 21, column 6
    game.newPiece();
    ASSERT_EQ(game.currentLine(), 21);
    game.dropDown();
    EXPECT_EQ(game.score(), 15 + 7);
}

TEST(GenericTetrix, clearingTwoLinesWithOnePieceAddsTwenty)
{
    PlainTetrix game;
    game.newGame();
    for (int line = 0; line < 2; ++line) {
        for (int x = 0; x < 10; ++x) {
            if (x != 6 && x != 7)
                game.setBoard(x, line, 3);
        }
    }
    game.setNextPieceType(5);
    game.newPiece();
    game.dropDown();
    EXPECT_EQ(game.linesRemoved(), 2);
    EXPECT_EQ(game.score(), 20 + 7 + 20);
    for (int line = 0; line < 2; ++line) {
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(game.board(x, line), 0) << x << "," << line;
    }
}

// The board is emptied before every piece so each square falls the whole height. The level reads 1
// at each of the 25 entries, because landed stays below 25 inside the loop. It reads 2 only after
// the 25th drop, and lastLevel shows that updateLevel reported the change.
TEST(GenericTetrix, levelRisesWithTheTwentyFifthPiece)
{
    PlainTetrix game;
    game.newGame();
    for (int landed = 0; landed < 25; ++landed) {
        for (int line = 0; line < game.boardHeight(); ++line) {
            for (int x = 0; x < game.boardWidth(); ++x)
                game.setBoard(x, line, 0);
        }
        game.setNextPieceType(5);
        game.newPiece();
        EXPECT_EQ(game.level(), 1 + (landed >= 25));
        game.dropDown();
    }
    EXPECT_EQ(game.piecesDropped(), 25);
    EXPECT_EQ(game.level(), 2);
    EXPECT_EQ(game.lastLevel, 2);
}

TEST(GenericTetrix, squareNeverRotatesAndBlockedMovesAreRefused)
{
    PlainTetrix game;
    game.newGame();
    game.setNextPieceType(5);
    game.newPiece();
    const FallingPiece before = game.currentPiece();
    game.rotateLeft();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.currentPiece().cell(i), before.cell(i));
    // Twenty moves are more than the width allows, so the square ends against the right wall, and
    // one more move must leave its column unchanged.
    for (int i = 0; i < 20; ++i)
        game.moveRight();
    const int rightmost = game.currentColumn();
    game.moveRight();
    EXPECT_EQ(game.currentColumn(), rightmost);
    EXPECT_EQ(rightmost + game.currentPiece().maxX(), game.boardWidth() - 1);
}

TEST(GenericTetrix, aPieceThatCannotEnterEndsTheGame)
{
    PlainTetrix game;
    game.newGame();
    // A full top row leaves no room to enter, so newPiece must report game over exactly once and
    // leave currentLine at -1.
    for (int x = 0; x < 10; ++x)
        game.setBoard(x, game.boardHeight() - 1, 1);
    game.newPiece();
    EXPECT_EQ(game.gameOvers, 1);
    EXPECT_EQ(game.currentLine(), -1);
}
