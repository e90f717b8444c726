// Numbers typed key by key, as a user of the German interface types them, into every
// place that takes a decimal number: the constants table, the input-scaling table, the
// vector constant and the transfer function. The block, the running program and the
// saved file get the number; the file keeps writing it with a point.
#include "blocks/tests/BlockDialog_helper.h"

#include "blocks/maths/TransferFunctionDialog.h"
#include "blocks/signals/Const.h"
#include "blocks/vectors/VectorConstDialog.h"
#include "programs/dialogs/NodeDialog.h"
#include "programs/dialogs/ScaleWidget.h"
#include "programs/documents/State.h"
#include "programs/editor/ConstView.h"
#include "programs/model/DataSlot.h"
#include "programs/model/SlotSpec.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

namespace {

// SetUp makes every test start with the German translation installed. TearDown removes it again so
// that later tests see the English interface.
class TypedNumber : public BlockDialogTest
{
protected:
    void SetUp() override
    {
        BlockDialogTest::SetUp();
        ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
        speakGerman(true);
    }

    void TearDown() override
    {
        speakGerman(false);
        BlockDialogTest::TearDown();
    }

    void speakGerman(bool on)
    {
        // Here "German interface" means the translator is installed. This is set apart from
        // QLocale's default, which the first test sets on its own.
        if (on)
            QCoreApplication::installTranslator(&german);
        else
            QCoreApplication::removeTranslator(&german);
    }

    // Key by key into the cell's editor, which the first key opens, then Return.
    static void typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
    {
        // Key events go to the focus widget, so the table's window must be active before any key
        // is sent.
        QApplication::setActiveWindow(table->window());
        table->setFocus();
        table->setCurrentCell(row, column);
        for (const QChar key : text)
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : table, QString(key));
        // Return commits the editor's text to the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor hands its text over in a queued call.
        QCoreApplication::processEvents();
    }

    // Replaces the field's text key by key.
    static void typeIntoField(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        // Ctrl+A selects the old text so that the typed keys replace it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    QString savedText()
    {
        // Saves the whole program, then reads the file back as UTF-8 text for a search on its
        // param lines.
        EXPECT_TRUE(run->saveAs(QStringLiteral("typed.kdw")));
        QFile file(run->scratchPath(QStringLiteral("typed.kdw")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    QTranslator german;
};

TEST_F(TypedNumber, AConstantTakesTheGermanCommaAndThePointAlsoWhileItsProgramRuns)
{
    struct Case
    {
        bool germanInterface;
        QString typed;
        float value;
        QString shown; // in the cell afterwards
        QString saved;
    };
    // A German interface accepts both the comma and the point. Text with both ("1.234,5"), or with
    // no number at all, gives 0 and the cell shows "0.0". An English interface rejects the comma.
    const Case cases[] = {
        {true, "2,5", 2.5f, "2,5", "2.5"},
        {true, "2.5", 2.5f, "2.5", "2.5"},
        // The point stays a decimal point: never a thousands separator.
        {true, "1.234", 1.234f, "1.234", "1.234"},
        {true, "1,5e3", 1500.0f, "1,5e3", "1500"},
        {true, "-2,5", -2.5f, "-2,5", "-2.5"},
        {true, "1.234,5", 0.0f, "0.0", "0"},
        {true, "zwei", 0.0f, "0.0", "0"},
        // An English interface reads what it shows, whatever the desktop's language.
        {false, "2.5", 2.5f, "2.5", "2.5"},
        {false, "2,5", 0.0f, "0.0", "0"},
    };
    // The constant starts at 7, and each case resets it to 7. This way a rejected entry shows up
    // as 0 rather than as the old value left standing.
    load(kdw::node(2, ConstKind, 0, 60, {{QStringLiteral("value"), QStringLiteral("7")}}));
    QWidget* window = run->state().createView(nullptr);
    ASSERT_TRUE(window);
    window->resize(900, 700);
    window->show();
    run->state().viewAdded();
    ConstView* table = run->state().constView();
    ASSERT_TRUE(table);
    auto* constant = dynamic_cast<Const*>(block(ConstKind));
    ASSERT_TRUE(constant);
    const int row = int(table->consts().indexOf(constant));
    ASSERT_GE(row, 0);
    // The program runs while numbers are typed, so the value must also reach the running output
    // slot.
    run->start();
    const QLocale desktop;
    // The default locale is German for every case, so the English-interface cases show that
    // parsing follows the interface, not the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases) {
        speakGerman(c.germanInterface);
        constant->setValue(7.0f);
        typeIntoCell(table, row, 1, c.typed);
        // One cycle carries the new value to the constant's output slot, which is checked below.
        run->run(1);
        EXPECT_EQ(table->item(row, 1)->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(constant->value(), c.value) << c.typed.toStdString();
        EXPECT_EQ(constant->slot(SlotSpec::Right, 0)->toValueSlot()->value(), c.value) << c.typed.toStdString();
        EXPECT_TRUE(savedText().contains(QStringLiteral("<param name=\"value\">%1</param>").arg(c.saved)))
            << c.typed.toStdString();
    }
    QLocale::setDefault(desktop);
    speakGerman(true);
    run->stop();
    delete window;
}

TEST_F(TypedNumber, AScalingParameterTakesTheGermanComma)
{
    load(kdw::reader(1) + kdw::writer(1) + kdw::net(1, 1, 0, 9, 0));
    NodeDialog* dialog = open(WriterKind);
    ASSERT_TRUE(dialog);
    dialog->showPage(NodeDialog::ScalePage);
    auto* page = qobject_cast<ScaleWidget*>(dialog->pageWidget(NodeDialog::ScalePage));
    ASSERT_TRUE(page);
    auto* formulas = qobject_cast<QComboBox*>(page->cellWidget(0, ScaleWidget::FunctionColumn));
    ASSERT_TRUE(formulas);
    // setCurrentIndex does not emit activated, so the signal is sent by hand for the page to
    // switch to the a*x+b formula.
    formulas->setCurrentIndex(2); // y=a*x+b
    emit formulas->activated(2);
    typeIntoCell(page, 0, ScaleWidget::FirstParameterColumn, QStringLiteral("2,5"));
    typeIntoCell(page, 0, ScaleWidget::FirstParameterColumn + 1, QStringLiteral("-0,5"));
    auto* input = dynamic_cast<DataSlot*>(block(WriterKind)->slot(SlotSpec::Left, 0));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->parameter(0), 2.5f);
    EXPECT_EQ(input->parameter(1), -0.5f);
    // 2.5 × 2 − 0.5 = 4.5.
    EXPECT_EQ(runOver({"2"}), QStringList {"4.5"});
    const QString saved = savedText();
    EXPECT_TRUE(saved.contains(QStringLiteral("func=\"2\" a=\"2.5\" b=\"-0.5\""))) << saved.toStdString();
}

TEST_F(TypedNumber, AVectorConstantTakesTheGermanComma)
{
    // The vector constant (x, y, system 0) feeds a vector-to-values block whose two outputs go to
    // the writer's two inputs.
    load(kdw::node(2, VectorConstKind, 0, 300, {{"x", "1"}, {"y", "0"}, {"system", "0"}})
         + kdw::node(3, Vector2ValueKind, 0, 600) + kdw::writer(2) + kdw::net(1, 2, 0, 3, 0) + kdw::net(2, 3, 0, 9, 0)
         + kdw::net(3, 3, 1, 9, 1));
    auto* dialog = open<VectorConstDialog>(VectorConstKind);
    ASSERT_TRUE(dialog);
    typeIntoField(dialog->field0(), QStringLiteral("-1,5e3"));
    typeIntoField(dialog->field1(), QStringLiteral("2,5"));
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    // After Apply, each field shows its number again with a point, and -1,5e3 becomes -1500.
    EXPECT_EQ(dialog->field0()->text(), QStringLiteral("-1500"));
    EXPECT_EQ(dialog->field1()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(runOver({"0"}), QStringList {"-1500\t2.5"});
    const QString saved = savedText();
    EXPECT_TRUE(saved.contains(QStringLiteral("<param name=\"x\">-1500</param>"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("<param name=\"y\">2.5</param>"))) << saved.toStdString();
}

TEST_F(TypedNumber, ATransferPointTakesTheGermanComma)
{
    load(kdw::reader(1) + kdw::node(2, TransferKind, 0, 300) + kdw::writer(1) + kdw::net(1, 1, 0, 2, 0)
         + kdw::net(2, 2, 0, 9, 0));
    auto* dialog = open<TransferFunctionDialog>(TransferKind);
    ASSERT_TRUE(dialog);
    // Selector value 2 picks the new curve's second point, (1, 1), which is saved under the key
    // y1.
    dialog->pointSelector()->setValue(2);
    typeIntoField(dialog->yField(), QStringLiteral("2,5"));
    QTest::mouseClick(dialog->pointApplyButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->yField()->text(), QStringLiteral("2.5"));
    // (0.5 + 1) × (2.5 + 1) / 2 − 1
    EXPECT_EQ(runOver({"0.5"}), QStringList {"1.625"});
    const QString saved = savedText();
    EXPECT_TRUE(saved.contains(QStringLiteral("<param name=\"y1\">2.5</param>"))) << saved.toStdString();
}

} // namespace
