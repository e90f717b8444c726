// The shell's box with buttons of its own texts: their order, the default and escape
// buttons, the answer by index, and a rendering to look at.
#include "app/core/AppShellServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QMessageBox* openBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// The texts of the box's buttons from left to right.
QStringList buttonTexts(QMessageBox* box)
{
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    return texts;
}

struct Seen
{
    QStringList texts;
    QString defaultText;
    QString escapeText;
};

// Shows the alternative question and answers it by pressing the button of that text, or
// by Escape when the text is empty.
int ask(const QString& press, Seen& seen)
{
    AppShellServices services;
    QWidget window;
    window.resize(400, 300);
    window.show();
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        if (!box)
            return;
        box->repaint();
        seen = {buttonTexts(box), box->defaultButton() ? box->defaultButton()->text() : QString(),
                box->escapeButton() ? box->escapeButton()->text() : QString()};
        box->grab().save(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR "/choice-box.png"));
        const QList<QAbstractButton*> buttons = box->buttons();
        for (QAbstractButton* button : buttons) {
            if (!press.isEmpty() && button->text() == press)
                return button->click();
        }
        box->reject();
    });
    QDir().mkpath(QStringLiteral(DRASVEL_TEST_OUTPUT_DIR));
    return services.choiceBox(&window, ShellServices::Critical, QStringLiteral("Error"),
                              QStringLiteral("Error on loading the state p.kdw:\n\nCancel or choose an "
                                             "alternative state."),
                              {QStringLiteral("Cancel"), QStringLiteral("Alternative state...")}, 0, 0);
}

TEST(ChoiceBox, ButtonsInTheOrderGivenAnsweredByIndex)
{
    struct Case
    {
        QString press;
        int answer;
    };
    // Closing the box answers with the escape button.
    const Case cases[] = {{QStringLiteral("Alternative state..."), 1}, {QStringLiteral("Cancel"), 0}, {QString(), 0}};
    for (const Case& c : cases) {
        Seen seen;
        EXPECT_EQ(ask(c.press, seen), c.answer) << c.press.toStdString();
        EXPECT_EQ(seen.texts, QStringList({QStringLiteral("Cancel"), QStringLiteral("Alternative state...")}));
        EXPECT_EQ(seen.defaultText, QStringLiteral("Cancel"));
        EXPECT_EQ(seen.escapeText, QStringLiteral("Cancel"));
    }
}

} // namespace
