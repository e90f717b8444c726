/*
 * Backs the reader's settings page. It hands the block's right-hand side to the shared file page
 * and routes the file name straight to the block's own getter and setter, so the page holds no
 * copy of the name.
 */
#include "blocks/files/ValueReaderDialog.h"

#include "blocks/files/ValueReader.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/SlotSpec.h"

#include <QLineEdit>

ValueReaderDialog::ValueReaderDialog(QWidget* view, ValueReader* block)
    : ValueFileDialog(view, block, SlotSpec::Right), block(block)
{
}

QString ValueReaderDialog::chooseFile()
{
    // The chooser starts from whatever text the line edit holds at the moment.
    return ShellServices::current().openFileName(this, QStringLiteral("Choose a file"), lineEdit()->text(), QString());
}

QString ValueReaderDialog::fileName() const
{
    return block->fileName();
}

void ValueReaderDialog::setFileName(const QString& name)
{
    block->setFileName(name);
}

NodeDialog* ValueReader::createDialog(QWidget* parent)
{
    return new ValueReaderDialog(parent, this);
}
