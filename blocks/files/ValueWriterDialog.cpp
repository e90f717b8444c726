/*
 * Backs the writer's settings page. It hands the block's left-hand side to the shared file page
 * and routes the file name straight to the block, so an entered name is used when start next opens
 * the file.
 */
#include "blocks/files/ValueWriterDialog.h"

#include "blocks/files/ValueWriter.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/SlotSpec.h"

#include <QLineEdit>

ValueWriterDialog::ValueWriterDialog(QWidget* view, ValueWriter* block)
    : ValueFileDialog(view, block, SlotSpec::Left), block(block)
{
}

QString ValueWriterDialog::chooseFile()
{
    // The chooser starts from the text that is now in the line edit.
    return ShellServices::current().saveFileName(this, QStringLiteral("Choose a file"), lineEdit()->text(), QString());
}

QString ValueWriterDialog::fileName() const
{
    return block->fileName();
}

void ValueWriterDialog::setFileName(const QString& name)
{
    block->setFileName(name);
}

NodeDialog* ValueWriter::createDialog(QWidget* parent)
{
    return new ValueWriterDialog(parent, this);
}
